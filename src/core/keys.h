#pragma once

#include <array>
#include <string_view>

// Every key of the progress store, in one place. The texts are the save format: never change one.
namespace bay::keys {

inline constexpr std::string_view kAdventureDate = "Adventure Date";  // text: next refill of adventures
inline constexpr std::string_view kAdventures = "Adventures";         // int: adventures left today (0..3)
inline constexpr std::string_view kBoatswain = "Boatswain";           // presence: crew member hired
inline constexpr std::string_view kCoins = "Coins";                   // int: the player's doubloons
inline constexpr std::string_view kCutthroat = "Cutthroat";           // presence: crew member hired
inline constexpr std::string_view kDamage = "Damage";             // int: ship damage after a raid, percent
inline constexpr std::string_view kExtraHearts = "Extra Hearts";  // int: hearts that come with raid loot
inline constexpr std::string_view kExtraHints = "Extra Hints";    // int: hints that come with raid loot
inline constexpr std::string_view kExtraLevel = "Extra Level";    // int: level an adventure replays
inline constexpr std::string_view kHearts = "Hearts";             // int: lives
inline constexpr std::string_view kHints = "Hints";               // int: hints
inline constexpr std::string_view kLanguage = "Language";         // text: "en_US" or "ru_RU"
inline constexpr std::string_view kLevel = "Level";               // int: next regular level
inline constexpr std::string_view kLevelMessages =
    "Level Messages";                                    // int: level of the last story message shown
inline constexpr std::string_view kLookout = "Lookout";  // presence: crew member hired
inline constexpr std::string_view kLoot = "Loot";        // int: coins the current raid brings
inline constexpr std::string_view kMusicEnabled = "MusicEnabled";           // int: 1 on, 0 off
inline constexpr std::string_view kMusicVolume = "MusicVolume";             // float: linear, 1.0 full
inline constexpr std::string_view kParrot = "Parrot";                       // presence: crew member hired
inline constexpr std::string_view kQuartermaster = "Quartermaster";         // presence: crew member hired
inline constexpr std::string_view kRaidDate = "Raid Date";                  // text: start of the last raid
inline constexpr std::string_view kScore = "Score";                         // int: kept, not used
inline constexpr std::string_view kShipImprovements = "Ship Improvements";  // int: 0..10
inline constexpr std::string_view kShowMessage5 =
    "Show Message 5";  // presence: never written; raises the indicator
inline constexpr std::string_view kShowMessage6 = "Show Message 6";  // presence: story message 6 waits
inline constexpr std::string_view kShowMessage7 = "Show Message 7";  // presence: story message 7 waits
inline constexpr std::string_view kSoundsEnabled = "SoundsEnabled";  // int: 1 on, 0 off
inline constexpr std::string_view kSoundsVolume = "SoundsVolume";    // float: linear, 1.0 full
inline constexpr std::string_view kTeam = "Team";                    // int: crew members hired (0..6)
inline constexpr std::string_view kThug = "Thug";                    // presence: crew member hired

// Every key above, for tools that list or check a save.
inline constexpr std::array kAllKeys{
    kAdventureDate,
    kAdventures,
    kBoatswain,
    kCoins,
    kCutthroat,
    kDamage,
    kExtraHearts,
    kExtraHints,
    kExtraLevel,
    kHearts,
    kHints,
    kLanguage,
    kLevel,
    kLevelMessages,
    kLookout,
    kLoot,
    kMusicEnabled,
    kMusicVolume,
    kParrot,
    kQuartermaster,
    kRaidDate,
    kScore,
    kShipImprovements,
    kShowMessage5,
    kShowMessage6,
    kShowMessage7,
    kSoundsEnabled,
    kSoundsVolume,
    kTeam,
    kThug,
};

}  // namespace bay::keys
