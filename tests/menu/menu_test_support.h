#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/text_table.h"
#include "platform/application.h"
#include "support/game_harness.h"

namespace bay::testing {

// Paths of the menu screen's parts.
inline constexpr std::string_view kMain = "Canvas/Main Panel";
inline constexpr std::string_view kNewMessagePanel = "Canvas/New Message Panel";
inline constexpr std::string_view kMessageButton = "Canvas/New Message Panel/Message Button";
inline constexpr std::string_view kMessagePanel = "Canvas/Message Panel";
inline constexpr std::string_view kHeartsCounter = "Canvas/Main Panel/Top Bar/Hearts/Counter";
inline constexpr std::string_view kHintsCounter = "Canvas/Main Panel/Top Bar/Hints/Counter";
inline constexpr std::string_view kOptionsButton = "Canvas/Main Panel/Options Button";
inline constexpr std::string_view kOptionsPanel = "Canvas/Options Panel";
inline constexpr std::string_view kCreditsPanel = "Canvas/Credits Panel";
inline constexpr std::string_view kBlackPanel = "Canvas/Black Panel";

// The fade-out hands over after 1 s; its black panel takes presses until the clip ends at 1.5 s.
inline constexpr double kFadeSeconds = 1.0;
inline constexpr double kFadeClipSeconds = 1.5;

// A text-table entry as the content holds it ("en_US", "/Options", 3).
inline std::string Entry(GameHarness& h, std::string_view language, std::string_view table,
                         std::size_t position) {
    auto asset =
        h.App().GetResources().LoadText("Localization/" + std::string(language) + std::string(table));
    return asset ? XMLSettings::Load(*asset).Text(position) : std::string();
}

// A harness with English texts and the given integer keys stored before the menu loads.
inline void SeedInts(GameHarness& h, std::initializer_list<std::pair<std::string_view, int>> ints) {
    for (auto& [key, value] : ints) h.Store().SetInt(key, value);
}

// Presses a path and lets its fade-out run out, so the next press reaches the screen again.
inline bool PressAndSettle(GameHarness& h, std::string_view path) {
    bool reached = h.Press(path);
    h.Run(kFadeClipSeconds);
    return reached;
}

inline std::size_t ChildCount(GameHarness& h, std::string_view path) {
    auto* e = h.Find(path);
    return e ? e->ChildCount() : 0;
}

inline bool GameScreenExists(GameHarness& h) { return h.App().ScreenNames().size() > 1; }

}  // namespace bay::testing
