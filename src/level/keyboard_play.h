#pragma once

#include "level/level_controller.h"

namespace bay {

// Keyboard and gamepad players choose the options of a mathematical or picture level with the
// number keys (in the order the options stand in the level), and search the pictures of a
// differences level with a crosshair, so that no focus ring points at the hidden differences.
// Marks the level's content for the engine's focus; the rules of play are untouched.
void MarkForKeyboardPlay(engine::Element& level, LevelController::Type type);

}  // namespace bay
