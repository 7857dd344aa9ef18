// The same stretch of play with the decoded-file cache and without it, while
// the frame files change under the game: the window must show the same
// pixels and report the same failures at the same steps.

#include "DecodedPictureCache.h"
#include "Guard.h"
#include "JpegDecompressor.h"
#include "JpegFixtures.h"
#include "QtCanvas.h"
#include "QtWidgets.h"
#include "TJPEGImage.h"
#include "TPicture.h"
#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <jerror.h>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Frame(const std::string& name)
{
    std::ifstream in(std::string(ZUNK_FRAMES_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The same file with its first quantisation table's DC step raised: every
// block comes out darker or lighter, and not a byte is added or lost.
Bytes WithOtherDcStep(Bytes jpeg)
{
    const std::size_t table = FindSegment(jpeg, 0xDB);
    unsigned char& step = jpeg.at(table + 5);
    step = static_cast<unsigned char>(step < 128 ? step * 2 : step / 2);
    return jpeg;
}

// The frame header written again before the end marker: the rows decode,
// then the decoder refuses the file, keeping them.
Bytes WithSecondFrameHeader(Bytes jpeg)
{
    const std::size_t header = FindSegment(jpeg, 0xC0);
    const std::size_t length = 2 + (std::size_t {jpeg.at(header + 2)} << 8 | jpeg.at(header + 3));
    const Bytes copy(jpeg.begin() + static_cast<std::ptrdiff_t>(header),
        jpeg.begin() + static_cast<std::ptrdiff_t>(header + length));
    jpeg.insert(jpeg.end() - 2, copy.begin(), copy.end());
    return jpeg;
}

Bitmap Decoded(const Bytes& jpeg)
{
    TJPEGImage picture;
    picture.LoadFromBytes(jpeg);
    Bitmap canvas = Canvas();
    DrawOn(canvas, picture, Rect {0, 0, picture.Width(), picture.Height()});
    return canvas;
}

// Writes a frame file as an editor would replace it, keeping its time: the
// cache must tell it by its contents alone.
void Rewrite(const ScopedWorkDir& dir, const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path path = dir.Path() / name;
    const auto time = std::filesystem::last_write_time(path);
    dir.Write(name, Text(bytes));
    std::filesystem::last_write_time(path, time);
}

// What the player sees after one step and its repaint.
struct Seen {
    QImage window;
    std::vector<std::string> reports;
};

// Before step n (from 1) the script may change files or shoot.
using Script = std::map<int, std::function<void(const ScopedWorkDir&, TForm1&)>>;

struct Played {
    std::vector<Seen> steps;
    long decodes = 0;
    long cacheHits = 0;
    std::size_t capacity = 0;  // as the game's window set it
};

// START, then each step as the flight timer runs it (its failure reported as
// the timer reports it) and the repaint the event loop delivers after it,
// with the cache as the game sizes it or switched off. The clock is stopped
// and no bird lands or escapes, so nothing random is drawn and both plays
// follow the same course.
Played Play(bool cached, int steps, const Script& script)
{
    DecodedPictureCache& cache = TPicture::FileCache();
    const std::size_t capacityBefore = cache.Capacity();
    cache.Clear();
    ScopedWorkDir dir;
    dir.Write("b5.jpg", Text(Frame("b1.jpg")));  // two names, the same bytes
    ReportRecorder recorder;
    Played played;
    {
        auto form = ShowGameWindow();
        played.capacity = cache.Capacity();
        if (!cached)
            cache.SetCapacity(0);
        form->Button1->Click();
        form->Timer1->SetEnabled(false);
        form->Timer2->SetEnabled(false);
        QCoreApplication::processEvents();
        recorder.Reports.clear();
        const long decodes = TJPEGImage::DecodeCount();
        const long hits = cache.Hits();
        for (int step = 1; step <= steps; ++step) {
            if (const auto change = script.find(step); change != script.end())
                change->second(dir, *form);
            Guarded([&] { form->Timer1Timer(form->Timer1); });
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();  // failures queued by the paint
            Seen seen {FormWindowOf(*form)->grab().toImage(), {}};
            for (const auto& report : recorder.Reports)
                seen.reports.push_back(report.second);
            recorder.Reports.clear();
            played.steps.push_back(std::move(seen));
        }
        played.decodes = TJPEGImage::DecodeCount() - decodes;
        played.cacheHits = cache.Hits() - hits;
    }
    cache.Clear();
    cache.SetCapacity(capacityBefore);
    return played;
}

TEST(CachedPlay, DrawsWhatDecodingEveryStepDraws)
{
    const Bytes b2 = Frame("b2.jpg");
    const Bytes darker = WithOtherDcStep(b2);
    ASSERT_EQ(darker.size(), b2.size());
    ASSERT_FALSE(SamePixels(Decoded(darker), Decoded(b2))) << "the changed b2.jpg must look different";
    const Bytes refusedAfterItsRows = WithSecondFrameHeader(Frame("d3.jpg"));
    const Bytes overCeiling
        = WithClaimedSize(Frame("b4.jpg"), 1024, static_cast<int>(JpegDecompressor::MaxPixels / 1024) + 1);

    // Step n shows frame f = (n - 1) % 4 + 1: bird 1 b<f> (d<f> once shot),
    // bird 2 b<5 - f>, bird 3 b<f + 1>; so b5.jpg, which holds b1.jpg's bytes,
    // is drawn beside b1.jpg at every fourth step.
    const Script script = {
        {3, [](const ScopedWorkDir&, TForm1& form) { form.Image1Click(form.Image1); }},  // falls: d1..d4
        {5, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "b2.jpg", darker); }},
        {6,
            [&](const ScopedWorkDir& dir, TForm1&) {
                Rewrite(dir, "b3.jpg", Bytes {'n', 'o', '\r', '\n'});
            }},
        {9, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "b2.jpg", b2); }},
        {11, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "b3.jpg", Frame("b3.jpg")); }},
        {13, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "b4.jpg", overCeiling); }},
        {14, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "d3.jpg", refusedAfterItsRows); }},
        {15, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "d2.jpg", Bytes {}); }},
        {17, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "b4.jpg", Frame("b4.jpg")); }},
        {19, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "d2.jpg", Frame("d2.jpg")); }},
        {21, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "d3.jpg", Frame("d3.jpg")); }},
        {21, [&](const ScopedWorkDir& dir, TForm1&) { Rewrite(dir, "b2.jpg", darker); }},
    };
    constexpr int Steps = 24;
    const Played decoded = Play(false, Steps, script);
    const Played cached = Play(true, Steps, script);

    ASSERT_EQ(decoded.steps.size(), std::size_t {Steps});
    ASSERT_EQ(cached.steps.size(), std::size_t {Steps});
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        EXPECT_TRUE(cached.steps[step].window == decoded.steps[step].window);
        EXPECT_EQ(cached.steps[step].reports, decoded.steps[step].reports);
    }

    // The script did what it says: each bad file was reported while it
    // stayed, from the step that loads it or the repaint that decodes it...
    std::map<std::string, int> reported;
    for (const Seen& seen : decoded.steps) {
        for (const std::string& report : seen.reports)
            ++reported[report];
    }
    const std::string JpegError = "JPEG error #";
    EXPECT_EQ(reported[JpegError + std::to_string(JERR_NO_SOI) + "."], 2)
        << "b3.jpg loaded at steps 6 and 10";
    EXPECT_EQ(reported[JpegError + std::to_string(JERR_OUT_OF_MEMORY) + "."], 2)
        << "b4.jpg drawn after 13 and 15";
    EXPECT_EQ(reported[JpegError + std::to_string(JERR_INPUT_EMPTY) + "."], 1) << "d2.jpg drawn after 18";
    EXPECT_EQ(reported[JpegError + std::to_string(JERR_SOF_DUPLICATE) + "."], 2)
        << "d3.jpg drawn after 15 and 19";
    EXPECT_EQ(reported.size(), 4u);
    // ... and the cache, which the game sizes for one entry a frame file it
    // ships, was drawn from while the files stayed the same.
    std::size_t frameFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZUNK_FRAMES_DIR))
        frameFiles += entry.path().extension() == ".jpg";
    EXPECT_EQ(cached.capacity, frameFiles);
    EXPECT_EQ(decoded.cacheHits, 0);
    EXPECT_GT(cached.cacheHits, Steps);
    EXPECT_LT(cached.decodes, decoded.decodes / 2);
}

}  // namespace
