#pragma once

#include "Controls.h"
#include "GameState.h"
#include "GameWindow.h"

#include <string>

namespace zunk {

// The rules: the window's handlers, each a short straight-line procedure
// over the state and the window. Nothing here catches: a failing window
// operation ends the handler and what it wrote before stays.
class Game {
public:
    explicit Game(GameWindow& window) : w_(window) {}

    GameState State;

    void FormCreate();
    void Button1Click();  // START
    void Button2Click();  // PAUSE
    void Button3Click();  // EXIT
    void Timer1Timer();  // flight step, every FlightStepMs
    void Timer2Timer();  // game clock, every ClockTickMs
    void Image1Click() { Shoot(Image1); }
    void Image2Click() { Shoot(Image2); }
    void Image3Click() { Shoot(Image3); }

    static std::string FrameFileName(int bird, int32_t frame, bool falling);
    // The countdown's text for that many seconds left.
    static std::string ClockText(int32_t secondsLeft);

private:
    void Shoot(int bird);
    int32_t NewSpeed();
    void ShowLevelChoice(bool visible);
    void SetTimers(bool enabled);

    GameWindow& w_;
};

}  // namespace zunk
