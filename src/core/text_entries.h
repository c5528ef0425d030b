#pragma once

#include <array>
#include <cstddef>

// Every text-table entry the game reads, named, by table. The positions (counted from 0 in the
// table's order) are the tables' contract with their translators; every label takes its entry
// from here, so one entry has one name wherever it is shown, and the content tests check every
// position listed in a table's `kRead` in every language.
namespace bay::entries {

namespace ui {                                        // "/UI"
inline constexpr std::size_t kLevel = 0;              // "Level " before the number
inline constexpr std::size_t kOnward = 1;             // the start button; a story message's button
inline constexpr std::size_t kFindAllPairs = 2;       // the memory cards' instruction
inline constexpr std::size_t kRunAground = 5;         // the failure panel's caption
inline constexpr std::size_t kTryAgain = 6;           // the restart button
inline constexpr std::size_t kMenu = 7;               // the failure panel's way back to the menu
inline constexpr std::size_t kTakeCoins = 8;          // the winner panel
inline constexpr std::size_t kDoubleForVideo = 9;     // the winner panel's video button
inline constexpr std::size_t kOneForVideo = 10;       // the market's video buttons
inline constexpr std::size_t kBuy = 11;               // the market's buy caption; the hint counter at 0
inline constexpr std::size_t kGotIt = 12;             // the instructions' button
inline constexpr std::size_t kFor = 13;               // the market, before the price
inline constexpr std::size_t kOutOfHearts = 14;       // the market's line with no hearts
inline constexpr std::size_t kNotEnoughCoins = 16;    // the market's refusal
inline constexpr std::size_t kAdventureIntro = 17;    // the adventures panel
inline constexpr std::size_t kAdventuresLeft = 18;    // "Adventures left today:"
inline constexpr std::size_t kLetsGo = 19;            // an adventure's start; the first story messages
inline constexpr std::size_t kBack = 21;              // the market, the adventures panel, the letter
inline constexpr std::size_t kDeveloperLetter = 22;   // the letter's text
inline constexpr std::size_t kNoAdventuresLeft = 27;  // the adventures panel's countdown line
inline constexpr std::size_t kInstructions = 28;      // the instructions' text
inline constexpr std::size_t kHeartsAgain = 29;       // the market's line once hearts are back
inline constexpr std::size_t kSaveFailing = 31;       // the save notice
inline constexpr std::array kRead{
    kLevel,          kOnward,      kFindAllPairs,   kRunAground,      kTryAgain,
    kMenu,           kTakeCoins,   kDoubleForVideo, kOneForVideo,     kBuy,
    kGotIt,          kFor,         kOutOfHearts,    kNotEnoughCoins,  kAdventureIntro,
    kAdventuresLeft, kLetsGo,      kBack,           kDeveloperLetter, kNoAdventuresLeft,
    kInstructions,   kHeartsAgain, kSaveFailing};
}  // namespace ui

namespace raids {  // "/Raids"
inline constexpr std::size_t kRaid = 0;
inline constexpr std::size_t kExit = 1;
inline constexpr std::size_t kTakeLoot = 2;
inline constexpr std::size_t kDoubleLoot = 3;
inline constexpr std::size_t kRepair = 4;
inline constexpr std::size_t kTurn = 5;
inline constexpr std::size_t kReady = 6;
inline constexpr std::size_t kRest = 7;
inline constexpr std::size_t kLootReady = 8;
inline constexpr std::size_t kDamage = 9;
inline constexpr std::size_t kLootCaption = 10;
inline constexpr std::size_t kDamaged = 11;
inline constexpr std::array kRead{kRaid,  kExit, kTakeLoot,  kDoubleLoot, kRepair,      kTurn,
                                  kReady, kRest, kLootReady, kDamage,     kLootCaption, kDamaged};
}  // namespace raids

namespace improvements {  // "/Improvements"
inline constexpr std::size_t kShipCounter = 0;
inline constexpr std::size_t kNotEnoughCoins = 1;
inline constexpr std::size_t kExit = 2;
inline constexpr std::size_t kCompleted = 3;
inline constexpr std::size_t kCrewCounter = 7;
inline constexpr std::size_t kMenu = 8;
inline constexpr std::size_t kShipHeader = 11;
inline constexpr int kShipNames = 12;           // + ship improvement ID (12 to 21)
inline constexpr int kCrewNames = 16;           // + crew member ID (26 to 31)
inline constexpr std::size_t kEarlyShip = 22;   // the description of ship improvements 1 to 6
inline constexpr std::size_t kSturdyShip = 23;  // of improvements 7 to 9
inline constexpr std::size_t kFlag = 24;        // of improvement 10
inline constexpr std::size_t kCrewHeader = 25;
inline constexpr int kCrewDescriptions = 22;  // + crew member ID (32 to 37)
// The single entries, then the three runs of names and descriptions (12 to 37).
inline constexpr std::array kRead{kShipCounter, kNotEnoughCoins, kExit,      kCompleted,
                                  kCrewCounter, kMenu,           kShipHeader};
inline constexpr std::size_t kFirstRun = 12;
inline constexpr std::size_t kLastRun = 37;
}  // namespace improvements

namespace objectives {  // "/Objectives"
inline constexpr std::size_t kLevelsGoal = 0;
inline constexpr std::size_t kShipGoal = 1;
inline constexpr std::size_t kCrewGoal = 2;
inline constexpr std::array kRead{kLevelsGoal, kShipGoal, kCrewGoal};
}  // namespace objectives

namespace options {  // "/Options"
inline constexpr std::size_t kSelectLanguage = 0;
inline constexpr std::size_t kMusicVolume = 1;
inline constexpr std::size_t kSoundsVolume = 2;
inline constexpr std::size_t kMusicToggle = 3;
inline constexpr std::size_t kSoundsToggle = 4;
inline constexpr std::size_t kExit = 5;
inline constexpr std::size_t kCredits = 6;
inline constexpr std::array kRead{kSelectLanguage, kMusicVolume, kSoundsVolume, kMusicToggle,
                                  kSoundsToggle,   kExit,        kCredits};
}  // namespace options

namespace credits {  // "/Credits"
inline constexpr std::size_t kGameBy = 0;
inline constexpr std::size_t kGamedev = 1;
inline constexpr std::size_t kFirstName = 2;
inline constexpr std::size_t kSecondName = 3;
inline constexpr std::size_t kArtists = 4;
inline constexpr std::size_t kFont = 5;
inline constexpr std::size_t kExit = 6;
inline constexpr std::array kRead{kGameBy, kGamedev, kFirstName, kSecondName, kArtists, kFont, kExit};
}  // namespace credits

namespace messages {  // "/Messages": one text per story message
inline constexpr std::size_t kFirstLevel = 0;
inline constexpr std::size_t kImprovements = 1;
inline constexpr std::size_t kAdventures = 2;
inline constexpr std::size_t kRaids = 4;
inline constexpr std::size_t kCrew = 5;
inline constexpr std::array kRead{kFirstLevel, kImprovements, kAdventures, kRaids, kCrew};
}  // namespace messages

}  // namespace bay::entries
