#include "Game.h"

#include "Tuning.h"

namespace zunk {

namespace {

constexpr char GoodHunt[] = "Хорошая охота! Ваши очки = ";
// Two spaces after the first word: the bad verdict lines up with the good one.
constexpr char BadHunt[] = "Плохая  охота! Ваши очки = ";

std::string Dec(int32_t n) { return std::to_string(n); }

// The flight picture a bird shows at a frame: bird 1 flaps forwards, bird 2
// backwards, bird 3 ahead of bird 1.
int32_t FlightPicture(int bird, int32_t frame)
{
    if (bird == Image1)
        return frame;
    if (bird == Image2)
        return MirrorFrame - frame;
    return frame + Bird3FrameLead;
}

}  // namespace

void Game::FormCreate()
{
    w_.Randomize();
    w_.CheckRadioButton(Level::Hunter);
    w_.SetTimerEnabled(Timer::Flight, false);
    w_.SetTimerEnabled(Timer::Clock, false);
}

void Game::Button1Click()
{
    GameState& s = State;
    ShowLevelChoice(false);
    s.Score = 0;
    w_.SetLabelCaption(Label::Verdict, "");
    SetTimers(true);
    s.Frame = 0;
    s.Missed = 0;
    s.Hits = 0;
    for (int bird : Birds)
        w_.SetImageLeft(bird, w_.ClientWidth() - ReentryFromRight);
    s.Shot1 = s.Shot2 = s.Shot3 = 0;
    s.Seconds = 0;
    s.Paused = 0;
    // Tested one after the other: with none checked the old level stays.
    if (w_.RadioButtonChecked(Level::Novice))
        s.BaseSpeed = NoviceSpeed;
    if (w_.RadioButtonChecked(Level::Hunter))
        s.BaseSpeed = HunterSpeed;
    if (w_.RadioButtonChecked(Level::Sniper))
        s.BaseSpeed = SniperSpeed;
    s.Speed1 = s.BaseSpeed + Bird1StartOffset;
    s.Speed2 = s.BaseSpeed + Bird2StartOffset;
    s.Speed3 = s.BaseSpeed + Bird3StartOffset;
}

void Game::Button2Click()
{
    // Tests only the flag, never the timers: PAUSE in Idle pauses too.
    if (State.Paused == 0) {
        ShowLevelChoice(true);
        w_.CheckRadioButton(Level::Hunter);
        SetTimers(false);
        State.Paused = 1;
    } else {
        ShowLevelChoice(false);
        SetTimers(true);
        State.Paused = 0;
    }
}

void Game::Button3Click() { w_.Close(); }

void Game::Timer1Timer()
{
    GameState& s = State;
    w_.SetLabelCaption(Label::Missed, "LOOSE! = " + Dec(s.Missed));
    w_.SetLabelCaption(Label::Hits, "HIT = " + Dec(s.Hits));

    for (int bird : Birds) {
        if (w_.ImageLeft(bird) < EscapeFactor * s.BaseSpeed) {
            w_.SetImageLeft(bird, w_.ClientWidth() - ReentryFromRight);
            w_.SetImageTop(bird, ReentryTop + w_.Random(ReentryHeights));
            s.Speed(bird) = NewSpeed();
            ++s.Missed;
        }
    }
    for (int bird : Birds) {
        if (s.Shot(bird) == 1)
            w_.SetImageTop(bird, w_.ImageTop(bird) + FallPerStep);
        else
            w_.SetImageLeft(bird, w_.ImageLeft(bird) - s.Speed(bird));
    }
    s.Frame = s.Frame >= LastFrame ? FirstFrame : s.Frame + 1;
    for (int bird : Birds)
        w_.LoadImagePicture(bird, FrameFileName(bird, s.Frame, s.Shot(bird) == 1));
    for (int bird : Birds) {
        if (w_.ClientHeight() - GroundMargin < w_.ImageTop(bird)) {
            w_.SetImageTop(bird, ReentryTop + w_.Random(ReentryHeights));
            w_.SetImageLeft(bird, w_.ClientWidth() - ReentryFromRight);
            s.Shot(bird) = 0;
            s.Speed(bird) = NewSpeed();
        }
    }
}

void Game::Timer2Timer()
{
    GameState& s = State;
    ++s.Seconds;
    w_.SetLabelCaption(Label::Clock, ClockText(GameSeconds - s.Seconds));
    if (s.Seconds < GameSeconds)
        return;
    ShowLevelChoice(true);
    w_.CheckRadioButton(Level::Hunter);
    w_.SetTimerEnabled(Timer::Clock, false);
    const int32_t finalScore = s.Score - MissPenalty * s.Missed;
    w_.SetLabelCaption(Label::Verdict, (finalScore > 0 ? GoodHunt : BadHunt) + Dec(finalScore) + "  ");
    w_.SetTimerEnabled(Timer::Flight, false);
}

// A click scores in every state, as the rules have it: before the first
// START (at speed 0), during a pause, after the end of a game, and on a bird
// already falling, which scores its speed again.
void Game::Shoot(int bird)
{
    GameState& s = State;
    s.Score += s.Speed(bird);
    w_.SetLabelCaption(Label::Score, "SCORES=" + Dec(s.Score));
    s.Shot(bird) = 1;
    ++s.Hits;
}

// New birds start at the level's speed and get faster with every hit, up to
// three times the base; a draw past that falls back between two and three.
int32_t Game::NewSpeed()
{
    const int32_t base = State.BaseSpeed;
    int32_t speed = base + w_.Random(State.Hits + 1);
    if (speed > SpeedCapFactor * base)
        speed = FallbackFactor * base + w_.Random(base);
    return speed;
}

std::string Game::FrameFileName(int bird, int32_t frame, bool falling)
{
    const int32_t number = falling ? frame : FlightPicture(bird, frame);
    // Appended to one string rather than `"b" + std::string`: GCC 12 at -O3
    // warns of an overlapping copy there (-Wrestrict), a known false positive
    // of that compiler which -Werror would turn into a failed build.
    std::string name(1, falling ? 'd' : 'b');
    name += Dec(number);
    name += ".jpg";
    return name;
}

std::string Game::ClockText(int32_t secondsLeft)
{
    // Past the end (a finished game resumed by PAUSE twice) the rules keep the
    // clock's old form, "0:0" and the negative count: "0:0-1".
    if (secondsLeft < 0)
        return "0:0" + Dec(secondsLeft);
    const int32_t seconds = secondsLeft % SecondsPerMinute;
    return Dec(secondsLeft / SecondsPerMinute) + (seconds < TwoDigits ? ":0" : ":") + Dec(seconds);
}

void Game::ShowLevelChoice(bool visible)
{
    for (int radio : Levels)
        w_.SetRadioButtonVisible(radio, visible);
}

void Game::SetTimers(bool enabled)
{
    w_.SetTimerEnabled(Timer::Flight, enabled);
    w_.SetTimerEnabled(Timer::Clock, enabled);
}

}  // namespace zunk
