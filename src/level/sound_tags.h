/*
 * Gives each sound source one compile-time name, so that the components which look a source up
 * with FindSound share a single spelling instead of repeating literals.
 */
#pragma once

#include <string_view>

// Tags of the game screen's sound sources.
namespace bay::tags {

inline constexpr std::string_view kClick = "Click";
inline constexpr std::string_view kConfetti = "Confetti";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kCorrect = "Correct";
inline constexpr std::string_view kWrong = "Wrong";
inline constexpr std::string_view kHint = "Hint";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kCard = "Card";

}  // namespace bay::tags
