#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/screen_layout.h"
#include "platform/sequence.h"

namespace engine {
class Element;
}

// Small steps every screen's components share. Screen designs may lack an element; each step
// skips a missing one.
namespace bay {

// The clip every fade-out plays on the screen's black panel.
inline constexpr std::string_view kDarkClip = "Dark";

// How long every fade-out lasts before the panels change behind the black panel.
inline constexpr double kFadeSeconds = 1.0;

// The fade-out: shows the black panel and plays its "Dark" clip (which hides it again at its end).
// Returns the fade's wait, so a sequence writes `co_await FadeOut(blackPanel);`.
[[nodiscard]] engine::Wait FadeOut(engine::Element* blackPanel);

void SetShown(engine::Element* element, bool shown);

// A progress counter as the screens show it: "3/10".
std::string CountOfText(int count, int total);

// Makes an element and everything under it take presses or ignore them, through its input-blocking
// group (added when the designer gave it none).
void SetTakesPresses(engine::Element* element, bool takes);

// The child at a position, or null when the parent or the child is missing.
engine::Element* ChildAt(engine::Element* parent, std::size_t index);

// Checks a screen design's promises under `root` (the canvas, or a panel's own element) and
// reports each one it breaks as an error naming `file` and the path: "Scenes/Game.xml: child 5 of
// Canvas is 'Confetti', where the game expects 'Black Panel'". Returns how many were broken.
int CheckLayout(const engine::Element& root, std::string_view file, std::span<const ChildPromise> promises);

}  // namespace bay
