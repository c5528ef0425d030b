#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/game_rules.h"

// The child positions each screen design promises. The game finds its panels by position among
// their parent's children (counted from 0), so every reader of a position takes it from here, and a
// designer who reorders a screen changes it in one place. Each screen's list of promises below is
// checked when the screen starts (CheckLayout): a child missing or out of place is reported with
// the screen file and its path, rather than leaving a panel that silently never shows.
namespace bay {

// One promise of a screen design: the child reached from the screen's root by `at` (a position,
// then a position under that child, and so on) is called `name`.
struct ChildPromise {
    static constexpr std::size_t kMaxDepth = 3;
    constexpr ChildPromise(std::string_view n, std::size_t a) : name(n), at{a}, depth(1) {}
    constexpr ChildPromise(std::string_view n, std::size_t a, std::size_t b) : name(n), at{a, b}, depth(2) {}
    constexpr ChildPromise(std::string_view n, std::size_t a, std::size_t b, std::size_t c)
        : name(n), at{a, b, c}, depth(3) {}
    std::string_view name;
    std::array<std::size_t, kMaxDepth> at;
    std::size_t depth;
};

namespace game_screen {
// Children of the canvas.
inline constexpr std::size_t kGamePanel = 0;
inline constexpr std::size_t kWinnerPanel = 1;
inline constexpr std::size_t kLooserPanel = 2;
inline constexpr std::size_t kHintButton = 3;
inline constexpr std::size_t kMarketPanel = 4;
inline constexpr std::size_t kBlackPanel = 5;
// Children of the game panel: the top bar with the level heading, then the stars panel, whose
// first three children are the star icons.
inline constexpr std::size_t kHeading = 0;
inline constexpr std::size_t kStarsPanel = 1;
inline constexpr int kStarIcons = 3;

inline constexpr std::string_view kFile = "Scenes/Game.xml";
// Under the canvas.
inline constexpr ChildPromise kLayout[] = {
    {"Game Panel", kGamePanel},
    {"Top Bar", kGamePanel, kHeading},
    {"Stars Panel", kGamePanel, kStarsPanel},
    {"Star 1", kGamePanel, kStarsPanel, 0},
    {"Star 2", kGamePanel, kStarsPanel, 1},
    {"Star 3", kGamePanel, kStarsPanel, 2},
    {"Winner Panel", kWinnerPanel},
    {"Failure Panel", kLooserPanel},
    {"Hint Button", kHintButton},
    {"Market", kMarketPanel},
    {"Black Panel", kBlackPanel},
};
}  // namespace game_screen

namespace menu_screen {
// Children of the canvas.
inline constexpr std::size_t kMainPanel = 0;
inline constexpr std::size_t kNewMessagePanel = 1;
inline constexpr std::size_t kMessagePanel = 2;
inline constexpr std::size_t kImprovementsPanel = 3;
inline constexpr std::size_t kAdventuresPanel = 4;
inline constexpr std::size_t kRaidsPanel = 5;
inline constexpr std::size_t kOptionsPanel = 6;
inline constexpr std::size_t kCreditsPanel = 7;
inline constexpr std::size_t kBlackPanel = 9;
// Children of the main panel.
inline constexpr std::size_t kNavigationPanel = 1;
inline constexpr std::size_t kObjectivesPanel = 2;
inline constexpr std::size_t kStartButtonPanel = 3;
// Navigation buttons, in the order the story unlocks them.
inline constexpr std::size_t kImprovementsButton = 0;
inline constexpr std::size_t kAdventuresButton = 1;
inline constexpr std::size_t kRaidsButton = 2;

inline constexpr std::string_view kFile = "Scenes/Menu.xml";
// Under the canvas.
inline constexpr ChildPromise kLayout[] = {
    {"Main Panel", kMainPanel},
    {"Navigation Panel", kMainPanel, kNavigationPanel},
    {"Improvements Button", kMainPanel, kNavigationPanel, kImprovementsButton},
    {"Adventures Button", kMainPanel, kNavigationPanel, kAdventuresButton},
    {"Raids Button", kMainPanel, kNavigationPanel, kRaidsButton},
    {"Objectives Panel", kMainPanel, kObjectivesPanel},
    {"Start Button Panel", kMainPanel, kStartButtonPanel},
    {"New Message Panel", kNewMessagePanel},
    {"Message Panel", kMessagePanel},
    {"Improvements Panel", kImprovementsPanel},
    {"Adventures Panel", kAdventuresPanel},
    {"Raids Panel", kRaidsPanel},
    {"Options Panel", kOptionsPanel},
    {"Credits Panel", kCreditsPanel},
    {"Black Panel", kBlackPanel},
};
}  // namespace menu_screen

// The improvements screen is the menu's improvements panel.
namespace improvements_screen {
// Children of the screen.
inline constexpr std::size_t kImagePanel = 1;
inline constexpr std::size_t kButtonContainer = 2;
inline constexpr std::size_t kTooltipPanel = 4;
inline constexpr std::size_t kImprovementsMenu = 5;
// Children of the image panel and of the button container.
inline constexpr std::size_t kShipPanel = 0;
inline constexpr std::size_t kCrewPanel = 1;
inline constexpr std::size_t kArrowButton = 0;
inline constexpr std::size_t kButtonPanel = 1;

// Under the improvements screen's own element.
inline constexpr ChildPromise kLayout[] = {
    {"Image Panel", kImagePanel},
    {"Ship Panel", kImagePanel, kShipPanel},
    {"Crew Panel", kImagePanel, kCrewPanel},
    {"Button Container", kButtonContainer},
    {"Arrow Button", kButtonContainer, kArrowButton},
    {"Button Panel", kButtonContainer, kButtonPanel},
    {"Tooltip Panel", kTooltipPanel},
    {"Improvements Menu", kImprovementsMenu},
};
}  // namespace improvements_screen

// The raids panel is the menu's raids panel.
namespace raids_panel {
// Children of the panel and of its parts.
inline constexpr std::size_t kPictureFrame = 0;
inline constexpr std::size_t kTimerPanel = 2;
inline constexpr std::size_t kRegularBttnPanel = 3;
inline constexpr std::size_t kFix4CoinsPanel = 4;
inline constexpr std::size_t kFix4AdsPanel = 5;
inline constexpr std::size_t kLootPanel = 7;
inline constexpr std::size_t kExtraLootPanel = 2;
inline constexpr std::size_t kExtraHintsPanel = 0;
inline constexpr std::size_t kExtraHeartsPanel = 1;

// Under the raids panel's own element.
inline constexpr ChildPromise kLayout[] = {
    {"Picture Frame", kPictureFrame},
    {"Raid Image", kPictureFrame, 0},
    {"Timer Panel", kTimerPanel},
    {"Regular Button Panel", kRegularBttnPanel},
    {"Fix For Coins Panel", kFix4CoinsPanel},
    {"Fix For Video Panel", kFix4AdsPanel},
    {"Loot Panel", kLootPanel},
    {"Extra Loot", kLootPanel, kExtraLootPanel},
    {"Extra Hints", kLootPanel, kExtraLootPanel, kExtraHintsPanel},
    {"Extra Hearts", kLootPanel, kExtraLootPanel, kExtraHeartsPanel},
};
}  // namespace raids_panel

// The levels whose menu visit raises a story message: the first level on every visit, 11 and 15
// until "Level Messages" holds them.
namespace story_levels {
inline constexpr int kFirst = rules::kFirstLevel;
inline constexpr int kImprovements = rules::kImprovementsLevel;
inline constexpr int kAdventures = rules::kAdventuresLevel;
}  // namespace story_levels

}  // namespace bay
