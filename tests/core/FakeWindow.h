#pragma once

#include "GameWindow.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zunk::test {

// Stands in for the window. Holds what the rules may read, as the window is
// built, and records every operation as text ("Image1.Left=589",
// "Label1=LOOSE! = 0", "Random(200)", reads end in "?") so a test can check
// the exact order a handler works in. Set-up calls made by the test itself
// (Resize, Place, ClickRadio, ...) are not recorded.
class FakeWindow : public GameWindow {
public:
    // One scripted draw: the bound the rules must ask for and the value they get.
    struct Draw {
        int32_t n;
        int32_t value;
    };

    FakeWindow() = default;
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    ~FakeWindow() override
    {
        // A draw left over means a respawn the test counted on never came.
        if (!script_.empty())
            ADD_FAILURE() << script_.size() << " scripted draw(s) unused, next Random(" << script_.front().n
                          << ")";
    }

    // --- Set-up -------------------------------------------------------------

    // Draws come from this queue; a draw not in it, or with another bound, fails
    // the test. This is the default, with an empty queue: no draw is expected.
    void Script(std::initializer_list<Draw> draws)
    {
        useGenerator_ = false;
        script_.insert(script_.end(), draws);
    }

    // Draws come from the game's own generator; Randomize reseeds it with this
    // seed instead of the clock, so a game replays.
    void UseGenerator(uint32_t seed)
    {
        useGenerator_ = true;
        seed_ = seed;
        rng_.Seed(seed);
    }

    // Loading this file throws, as a missing or broken frame file does.
    void FailLoading(const std::string& fileName) { failing_.insert(fileName); }
    void StopFailing() { failing_.clear(); }

    void Resize(int32_t width, int32_t height)
    {
        width_ = width;
        height_ = height;
    }

    void Place(int image, int32_t left, int32_t top)
    {
        images_.at(Index(image)).left = left;
        images_.at(Index(image)).top = top;
    }

    // The player picks a level.
    void ClickRadio(int radio) { Check(radio); }
    void UncheckAllRadios() { checked_ = {}; }

    // --- Record -------------------------------------------------------------

    const std::vector<std::string>& Log() const { return log_; }

    // The log without the reads.
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const std::string& op : log_)
            if (op.back() != '?')
                writes.push_back(op);
        return writes;
    }

    // Writes since the last call (or ClearLog), then forgets them.
    std::vector<std::string> TakeWrites()
    {
        std::vector<std::string> writes = Writes();
        log_.clear();
        return writes;
    }

    void ClearLog() { log_.clear(); }

    // --- What the window shows -----------------------------------------------

    int32_t Left(int image) const { return images_.at(Index(image)).left; }
    int32_t Top(int image) const { return images_.at(Index(image)).top; }
    const std::string& Picture(int image) const { return images_.at(Index(image)).picture; }
    const std::string& Label(int label) const { return labels_.at(Index(label)); }
    bool RadioVisible(int radio) const { return visible_.at(Index(radio)); }
    bool RadioChecked(int radio) const { return checked_.at(Index(radio)); }
    bool TimerEnabled(int timer) const { return timers_.at(Index(timer)); }
    bool Closed() const { return closed_; }

    // The pictures the window is built with, before any frame file is loaded.
    static constexpr const char* StoredPicture = "(stored)";

    // --- GameWindow -----------------------------------------------------------

    int32_t ClientWidth() override
    {
        Record("ClientWidth?");
        return width_;
    }

    int32_t ClientHeight() override
    {
        Record("ClientHeight?");
        return height_;
    }

    int32_t ImageLeft(int image) override
    {
        Record("Image" + Num(image) + ".Left?");
        return images_.at(Index(image)).left;
    }

    int32_t ImageTop(int image) override
    {
        Record("Image" + Num(image) + ".Top?");
        return images_.at(Index(image)).top;
    }

    void SetImageLeft(int image, int32_t left) override
    {
        Record("Image" + Num(image) + ".Left=" + Num(left));
        images_.at(Index(image)).left = left;
    }

    void SetImageTop(int image, int32_t top) override
    {
        Record("Image" + Num(image) + ".Top=" + Num(top));
        images_.at(Index(image)).top = top;
    }

    void LoadImagePicture(int image, const std::string& fileName) override
    {
        Record("Load Image" + Num(image) + " " + fileName);
        Bird& bird = images_.at(Index(image));
        if (failing_.count(fileName) != 0)
            throw std::runtime_error("Cannot open file \"" + fileName + "\"");
        bird.picture = fileName;
    }

    void SetLabelCaption(int label, const std::string& caption) override
    {
        Record("Label" + Num(label) + "=" + caption);
        labels_.at(Index(label)) = caption;
    }

    void SetRadioButtonVisible(int radio, bool visible) override
    {
        Record("RadioButton" + Num(radio) + ".Visible=" + Num(visible));
        visible_.at(Index(radio)) = visible;
    }

    bool RadioButtonChecked(int radio) override
    {
        Record("RadioButton" + Num(radio) + ".Checked?");
        return checked_.at(Index(radio));
    }

    void CheckRadioButton(int radio) override
    {
        Record("RadioButton" + Num(radio) + ".Checked=1");
        Check(radio);
    }

    // Recorded even when the timer already has the value: the real timer
    // ignores such a set, and tests need to see it was asked for.
    void SetTimerEnabled(int timer, bool enabled) override
    {
        Record("Timer" + Num(timer) + ".Enabled=" + Num(enabled));
        timers_.at(Index(timer)) = enabled;
    }

    void Close() override
    {
        Record("Close");
        closed_ = true;
    }

    void Randomize() override
    {
        Record("Randomize");
        if (useGenerator_)
            rng_.Seed(seed_);
    }

    int32_t Random(int32_t n) override
    {
        Record("Random(" + Num(n) + ")");
        if (useGenerator_)
            return rng_.Below(n);
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected Random(" << n << ")";
            return 0;
        }
        const Draw draw = script_.front();
        script_.pop_front();
        EXPECT_EQ(draw.n, n) << "draw asked with another bound";
        // Guards the script itself: the window never returns such a value.
        EXPECT_TRUE(n <= 0 ? draw.value == 0 : draw.value >= 0 && draw.value < n)
            << "scripted value " << draw.value << " impossible below " << n;
        return draw.value;
    }

private:
    struct Bird {
        int32_t left;
        int32_t top;
        std::string picture;
    };

    // Out-of-range control numbers throw through at().
    static std::size_t Index(int number) { return static_cast<std::size_t>(number - 1); }
    static std::string Num(int64_t n) { return std::to_string(n); }

    void Record(std::string op) { log_.push_back(std::move(op)); }

    void Check(int radio)
    {
        checked_ = {};
        checked_.at(Index(radio)) = true;
    }

    int32_t width_ = 689;
    int32_t height_ = 478;
    std::array<Bird, 3> images_ {
        {{592, 72, StoredPicture}, {584, 120, StoredPicture}, {616, 176, StoredPicture}}};
    std::array<std::string, 5> labels_ {"LOOSE!", "HIT", " ", "0:00", "SCORES=0"};
    std::array<bool, 3> visible_ {true, true, true};
    std::array<bool, 3> checked_ {};
    // The window definition leaves both timers enabled; FormCreate stops them.
    std::array<bool, 2> timers_ {true, true};
    bool closed_ = false;

    std::vector<std::string> log_;
    std::set<std::string> failing_;

    bool useGenerator_ = false;
    uint32_t seed_ = 0;
    RandomGenerator rng_;
    std::deque<Draw> script_;
};

}  // namespace zunk::test
