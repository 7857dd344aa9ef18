#pragma once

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
    void Timer1Timer();  // flight step, every 100 ms
    void Timer2Timer();  // game clock, every second
    void Image1Click() { Shoot(1); }
    void Image2Click() { Shoot(2); }
    void Image3Click() { Shoot(3); }

    static constexpr int GameSeconds = 60;
    static constexpr int FallPerStep = 12;
    static constexpr int MissPenalty = 10;

    static std::string FrameFileName(int bird, int32_t frame, bool falling);

private:
    void Shoot(int bird);
    int32_t NewSpeed();
    void ShowLevelChoice(bool visible);
    void SetTimers(bool enabled);

    GameWindow& w_;
};

}  // namespace zunk
