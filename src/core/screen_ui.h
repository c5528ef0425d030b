#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Element;
}

// Small steps every screen's components share. Screen designs may lack an element; each step
// skips a missing one.
namespace bay {

// The clip every fade-out plays on the screen's black panel.
inline constexpr std::string_view kDarkClip = "Dark";

// The fade-out: shows the black panel and plays its "Dark" clip (which hides it again at its end).
// The caller waits its one second itself.
void FadeOut(engine::Element* blackPanel);

void SetShown(engine::Element* element, bool shown);

// Makes an element and everything under it take presses or ignore them, through its input-blocking
// group (added when the designer gave it none).
void SetTakesPresses(engine::Element* element, bool takes);

// The child at a position, or null when the parent or the child is missing.
engine::Element* ChildAt(engine::Element* parent, std::size_t index);

}  // namespace bay
