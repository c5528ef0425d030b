#pragma once

#include <string_view>

// Tags of the sound sources both screens carry; components find their sounds by them.
namespace bay::tags {

inline constexpr std::string_view kCard = "Card";  // cards, and the menu's letter sound
inline constexpr std::string_view kClick = "Click";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kConfetti = "Confetti";
inline constexpr std::string_view kCorrect = "Correct";
inline constexpr std::string_view kDoubloons = "Doubloons";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kHint = "Hint";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kWrong = "Wrong";

}  // namespace bay::tags
