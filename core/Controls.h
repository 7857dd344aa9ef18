#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace zunk {

// The window's controls as the rules use them. The window numbers the
// controls of each kind from 1 (Label1..Label5); these names say which is
// which.

// Bird n is the picture ImageN.
enum BirdImage : int { Image1 = 1, Image2, Image3 };
constexpr BirdImage Birds[] = {Image1, Image2, Image3};

namespace Label {
enum : int {
    Missed = 1,  // Label1: "LOOSE! = " and the birds that escaped
    Hits,  // Label2: "HIT = " and the clicks on birds
    Verdict,  // Label3: the final score and what it says of the hunt
    Clock,  // Label4: the time left
    Score,  // Label5: "SCORES=" and the score
};
}  // namespace Label

namespace Timer {
enum : int {
    Flight = 1,  // Timer1: one flight step every FlightStepMs
    Clock,  // Timer2: one tick of the game clock every ClockTickMs
};
}  // namespace Timer

// The level choice: RadioButton1..RadioButton3.
namespace Level {
enum : int { Novice = 1, Hunter, Sniper };
}  // namespace Level
constexpr int Levels[] = {Level::Novice, Level::Hunter, Level::Sniper};

// The item of that number among items numbered from 1. A number outside
// them is a fault of the caller: it throws rather than reaching another item.
template <class T, std::size_t N> T& ByNumber(std::array<T, N>& items, int number, const char* kind)
{
    if (number < 1 || static_cast<std::size_t>(number) > N)
        throw std::out_of_range(kind + std::to_string(number) + " does not exist");
    return items[static_cast<std::size_t>(number - 1)];
}

}  // namespace zunk
