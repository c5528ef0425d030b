#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/keys.h"

// The game's rules that are numbers: when the story opens each part of the game, what the
// improvements cost and in which order they come, what a raid brings, the objectives' goals.
// This is their one table: the game's code takes every such number from here, and the tools read
// this same file (tools/game_rules.py), so a number changed here changes the game, the balance
// table and the tests that loop over it, and nothing else needs to follow.
//
// The tools' reader takes one definition a line, `inline constexpr TYPE kName = VALUE;` or
// `inline constexpr std::array<TYPE, N> kName{VALUE, ...};`, where a value is a whole number, a
// decimal number, a text in double quotes, or a store key (`keys::kName`).
namespace bay::rules {

// The levels whose menu visit raises a story message: the first level on every visit, the
// improvements and the adventures until their message has been read.
inline constexpr int kFirstLevel = 1;
inline constexpr int kImprovementsLevel = 11;
inline constexpr int kAdventuresLevel = 15;

// Improvements: IDs 0 to 9 are the ship's, bought in that order, 10 to 15 the crew members, hired
// in any order and offered in the order of kCrew.
inline constexpr int kShipImprovementCount = 10;
inline constexpr int kCrewSize = 6;
inline constexpr std::array<std::int32_t, 16> kImprovementPrices{250, 270, 250, 250, 250, 170, 260, 260,
                                                                 260, 210, 350, 350, 350, 500, 600, 250};
inline constexpr std::array<std::string_view, 6> kCrew{keys::kLookout,   keys::kCutthroat,     keys::kThug,
                                                       keys::kBoatswain, keys::kQuartermaster, keys::kParrot};
// The ship count that readies the ship for raids.
inline constexpr int kRaidsShipImprovements = 6;

// Raids: the coins of a raid are drawn from kLootMin up to, not including, kLootMaxExclusive; the
// cutthroat and the thug each add this share of them; the ship rests this many hours between
// raids, fewer with a boatswain.
inline constexpr int kLootMin = 15;
inline constexpr int kLootMaxExclusive = 46;
inline constexpr float kCrewLootShare = 0.1f;
inline constexpr int kRestHours = 24;
inline constexpr int kRestHoursWithBoatswain = 12;

// Adventures: how many a day.
inline constexpr int kAdventuresPerDay = 3;

// The objectives' goals: levels won, ship improvements, crew members.
inline constexpr int kLevelsGoal = 10;
inline constexpr int kShipGoal = 6;
inline constexpr int kCrewGoal = 4;

static_assert(kImprovementPrices.size() == kShipImprovementCount + kCrewSize);
static_assert(kCrew.size() == kCrewSize);

}  // namespace bay::rules
