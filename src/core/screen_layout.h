#pragma once

#include <cstddef>

// The child positions each screen design promises. The game finds its panels by position among
// their parent's children (counted from 0), so every reader of a position takes it from here, and a
// designer who reorders a screen changes it in one place.
namespace bay {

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
}  // namespace improvements_screen

// The levels whose menu visit raises a story message: the first level on every visit, 11 and 15
// until "Level Messages" holds them.
namespace story_levels {
inline constexpr int kFirst = 1;
inline constexpr int kImprovements = 11;
inline constexpr int kAdventures = 15;
}  // namespace story_levels

}  // namespace bay
