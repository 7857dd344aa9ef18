/*
 * Stands in for a real toolkit: the factories at the end give each control a peer that records,
 * and the FakeOf and FakeTimerOf lookups lead a test from a control back to its peer. Focus is one
 * pointer held by the form's peer, so windowed controls need a parent before they are asked about
 * it. Nothing here runs on real time: timers tick in Advance, and posted calls wait for RunLoop or
 * DrainPosts.
 */
#include "FakeWidgetSet.h"

#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TRadioButton.h"
#include "TTimer.h"

#include <map>
#include <stdexcept>

namespace {

FakeFormPeer& FormOf(const TControl& control) { return FakeOf(*control.Parent()); }

// Built on first use, so it is there for whichever timer comes first. It owns neither side; the
// peers enter and remove themselves.
std::map<const TTimer*, FakeTimerPeer*>& Timers()
{
    static std::map<const TTimer*, FakeTimerPeer*> timers;
    return timers;
}

}  // namespace

bool FakeWinControlPeer::Focused() const { return FormOf(control_).focus == &control_; }

void FakeWinControlPeer::SetFocus() { FormOf(control_).focus = &control_; }

bool FakeRadioButtonPeer::Focused() const { return FormOf(button_).focus == &button_; }

void FakeRadioButtonPeer::SetFocus() { FormOf(button_).focus = &button_; }

// Checking a checked button again tells the control nothing. Otherwise the whole group is settled
// before Toggled, so code that reads it from there finds exactly one button checked.
void FakeRadioButtonPeer::Check()
{
    if (checked)
        return;
    for (TControl* control : button_.Parent()->Controls()) {
        if (auto* other = dynamic_cast<TRadioButton*>(control))
            FakeOf<FakeRadioButtonPeer>(*other).checked = false;
    }
    checked = true;
    button_.Toggled();
}

void FakeRadioButtonPeer::Choose()
{
    Check();
    SetFocus();
}

// Three bytes in a font of height -11 measure 21 by 14.
TextExtent FakeLabelPeer::Measure(const TFont& face, const std::string& text) const
{
    measured.push_back(text);
    return {CharWidth * static_cast<int>(text.size()), LineHeight(face)};
}

FakeTimerPeer::FakeTimerPeer(TTimer& timer) : timer_(timer) { Timers()[&timer] = this; }

FakeTimerPeer::~FakeTimerPeer() { Timers().erase(&timer_); }

bool FakeTimerPeer::Start(int interval)
{
    // A refused start is not counted and leaves a running count as it was.
    if (refuse)
        return false;
    ++starts;
    active_ = true;
    interval_ = interval;
    remaining_ = interval;
    return true;
}

// With an interval of 100, Advance(250) ticks twice and leaves 50 to go.
void FakeTimerPeer::Advance(int milliseconds)
{
    // A platform's timer of no interval would tick without end.
    if (active_ && interval_ <= 0)
        throw std::logic_error("a timer counts with no interval");
    while (active_ && milliseconds >= remaining_) {
        milliseconds -= remaining_;
        // Renewed before the tick, so that a Start made from within it is not overwritten; a Stop
        // there ends the loop.
        remaining_ = interval_;
        timer_.Tick();
    }
    if (active_)
        remaining_ -= milliseconds;
}

FakeTimerPeer& FakeTimerOf(const TTimer& timer)
{
    const auto found = Timers().find(&timer);
    if (found == Timers().end())
        throw std::logic_error("a timer the fake did not make");
    return *found->second;
}

// Gives the first code passed to EndLoop, or -1 when the queue ran dry without one.
int FakeApplicationPeer::RunLoop()
{
    loopRunning = true;
    while (endedWith.empty() && !posted.empty()) {
        auto call = std::move(posted.front());
        // Taken off the queue before it runs, so a call that drains the queue itself does not meet
        // itself again.
        posted.pop_front();
        call();
    }
    loopRunning = false;
    return endedWith.empty() ? -1 : endedWith.front();
}

void FakeApplicationPeer::ShowErrorBox(
    const std::string& caption, const std::string& text, std::function<void()> closed)
{
    boxes.push_back({caption, text});
    // In this mode whileBoxOpen is not run; the callback waits in closeBox.
    if (closesLater) {
        closeBox = std::move(closed);
        return;
    }
    // A box opened over the open one is recorded, not run through again.
    if (whileBoxOpen && !boxOpen_) {
        boxOpen_ = true;
        whileBoxOpen();
        boxOpen_ = false;
    }
    closed();
}

// Unlike RunLoop, goes on even after EndLoop.
void FakeApplicationPeer::DrainPosts()
{
    while (!posted.empty()) {
        auto call = std::move(posted.front());
        posted.pop_front();
        call();
    }
}

FakeFormPeer& FakeOf(const TForm& form) { return dynamic_cast<FakeFormPeer&>(form.Peer()); }

FakeApplicationPeer& FakeOf(const TApplication& application)
{
    return dynamic_cast<FakeApplicationPeer&>(application.Peer());
}

std::unique_ptr<ApplicationPeer> NewApplicationPeer(TApplication&, int&, char**)
{
    return std::make_unique<FakeApplicationPeer>();
}

std::unique_ptr<FormPeer> NewFormPeer(TForm&) { return std::make_unique<FakeFormPeer>(); }

std::unique_ptr<WinControlPeer> NewButtonPeer(TButton& button)
{
    return std::make_unique<FakeWinControlPeer>(button);
}

std::unique_ptr<RadioButtonPeer> NewRadioButtonPeer(TRadioButton& button)
{
    return std::make_unique<FakeRadioButtonPeer>(button);
}

std::unique_ptr<LabelPeer> NewLabelPeer(TLabel&) { return std::make_unique<FakeLabelPeer>(); }

std::unique_ptr<ImagePeer> NewImagePeer(TImage&) { return std::make_unique<FakeImagePeer>(); }

std::unique_ptr<TimerPeer> NewTimerPeer(TTimer& timer) { return std::make_unique<FakeTimerPeer>(timer); }

// Nothing to substitute: Measure looks at a font's height, not its face.
void SubstituteMissingFace(const std::string&, const std::vector<std::string>&) {}

void SubstituteMissingFace(const std::string&, const std::string&) {}
