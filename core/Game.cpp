#include "Game.h"

namespace zunk {

namespace {

// Birds, radio buttons: each of the three, in order.
constexpr int Each[] = {1, 2, 3};
constexpr char GoodHunt[] = "Хорошая охота! Ваши очки = ";
// Two spaces after the first word: the bad verdict lines up with the good one.
constexpr char BadHunt[] = "Плохая  охота! Ваши очки = ";

std::string Dec(int32_t n) { return std::to_string(n); }

}  // namespace

void Game::FormCreate()
{
    w_.Randomize();
    w_.CheckRadioButton(2);
    w_.SetTimerEnabled(1, false);
    w_.SetTimerEnabled(2, false);
}

void Game::Button1Click()
{
    GameState& s = State;
    ShowLevelChoice(false);
    s.Score = 0;
    w_.SetLabelCaption(3, "");
    SetTimers(true);
    s.Frame = 0;
    s.Score = 0;
    s.Missed = 0;
    s.Hits = 0;
    for (int bird : Each)
        w_.SetImageLeft(bird, w_.ClientWidth() - 100);
    s.Shot1 = s.Shot2 = s.Shot3 = 0;
    s.Seconds = 0;
    s.Paused = 0;
    // Tested one after the other: with none checked the old level stays.
    if (w_.RadioButtonChecked(1))
        s.BaseSpeed = 6;
    if (w_.RadioButtonChecked(2))
        s.BaseSpeed = 8;
    if (w_.RadioButtonChecked(3))
        s.BaseSpeed = 12;
    s.Speed1 = s.BaseSpeed + 1;
    s.Speed2 = s.BaseSpeed + 2;
    s.Speed3 = s.BaseSpeed - 2;
}

void Game::Button2Click()
{
    // Tests only the flag, never the timers: PAUSE in Idle pauses too.
    if (State.Paused == 0) {
        ShowLevelChoice(true);
        w_.CheckRadioButton(2);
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
    w_.SetLabelCaption(1, "LOOSE! = " + Dec(s.Missed));
    w_.SetLabelCaption(2, "HIT = " + Dec(s.Hits));

    for (int bird : Each) {
        if (w_.ImageLeft(bird) < 3 * s.BaseSpeed) {
            w_.SetImageLeft(bird, w_.ClientWidth() - 100);
            w_.SetImageTop(bird, 30 + w_.Random(200));
            s.Speed(bird) = NewSpeed();
            ++s.Missed;
        }
    }
    for (int bird : Each) {
        if (s.Shot(bird) == 1)
            w_.SetImageTop(bird, w_.ImageTop(bird) + FallPerStep);
        else
            w_.SetImageLeft(bird, w_.ImageLeft(bird) - s.Speed(bird));
    }
    s.Frame = s.Frame >= 4 ? 1 : s.Frame + 1;
    for (int bird : Each)
        w_.LoadImagePicture(bird, FrameFileName(bird, s.Frame, s.Shot(bird) == 1));
    for (int bird : Each) {
        if (w_.ClientHeight() - 70 < w_.ImageTop(bird)) {
            w_.SetImageTop(bird, 30 + w_.Random(200));
            w_.SetImageLeft(bird, w_.ClientWidth() - 100);
            s.Shot(bird) = 0;
            s.Speed(bird) = NewSpeed();
        }
    }
}

void Game::Timer2Timer()
{
    GameState& s = State;
    ++s.Seconds;
    const int32_t left = GameSeconds - s.Seconds;
    w_.SetLabelCaption(4, (left > 9 ? "0:" : "0:0") + Dec(left));
    if (s.Seconds <= GameSeconds - 1)
        return;
    ShowLevelChoice(true);
    w_.CheckRadioButton(2);
    w_.SetTimerEnabled(2, false);
    const int32_t final = s.Score - MissPenalty * s.Missed;
    w_.SetLabelCaption(3, (final > 0 ? GoodHunt : BadHunt) + Dec(final) + "  ");
    w_.SetTimerEnabled(1, false);
}

void Game::Shoot(int bird)
{
    GameState& s = State;
    s.Score += s.Speed(bird);
    w_.SetLabelCaption(5, "SCORES=" + Dec(s.Score));
    s.Shot(bird) = 1;
    ++s.Hits;
}

// New birds start at the level's speed and get faster with every hit, up to
// three times the base; a draw past that falls back between two and three.
int32_t Game::NewSpeed()
{
    const int32_t base = State.BaseSpeed;
    int32_t speed = base + w_.Random(State.Hits + 1);
    if (speed > 3 * base)
        speed = 2 * base + w_.Random(base);
    return speed;
}

std::string Game::FrameFileName(int bird, int32_t frame, bool falling)
{
    const int32_t number = falling ? frame : bird == 1 ? frame : bird == 2 ? 5 - frame : frame + 1;
    // Appended to one string: GCC 12 at -O3 takes `"b" + std::string` for an overlapping copy.
    std::string name(1, falling ? 'd' : 'b');
    name += Dec(number);
    name += ".jpg";
    return name;
}

void Game::ShowLevelChoice(bool visible)
{
    for (int radio : Each)
        w_.SetRadioButtonVisible(radio, visible);
}

void Game::SetTimers(bool enabled)
{
    w_.SetTimerEnabled(1, enabled);
    w_.SetTimerEnabled(2, enabled);
}

}  // namespace zunk
