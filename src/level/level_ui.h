#pragma once

#include <string_view>

namespace engine {
class Element;
}

namespace bay {

// The clip every fade-out plays on the screen's black panel.
inline constexpr std::string_view kDarkClip = "Dark";

// The fade-out: shows the black panel and plays its "Dark" clip. The caller waits its second.
void FadeOut(engine::Element* blackPanel);

// Shows or hides an element; a missing one is skipped.
void SetShown(engine::Element* element, bool shown);

// Makes an element and everything under it take presses or ignore them, through its input-blocking
// group (added when the designer gave it none).
void SetTakesPresses(engine::Element* element, bool takes);

}  // namespace bay
