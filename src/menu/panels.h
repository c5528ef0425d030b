#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Element;
}

namespace bay {

// The clip every screen's black panel plays when a panel or screen changes.
inline constexpr std::string_view kDarkClip = "Dark";
// Sound tags the menu components play.
inline constexpr std::string_view kClickTag = "Click";
inline constexpr std::string_view kLetterTag = "Card";

// The fade-out: shows the black panel and plays its "Dark" clip (which hides it again at its end).
// The caller waits its one second itself.
void ShowFadeOut(engine::Element* blackPanel);

// Panels can be missing from a screen design; these skip a missing one.
void ShowPanel(engine::Element* panel);
void HidePanel(engine::Element* panel);
engine::Element* ChildAt(engine::Element* parent, std::size_t index);

}  // namespace bay
