/*
 * Captions the button and the instructions from the interface text table in Start, before which
 * the labels keep their designed text. Closing deactivates the component's own element without a
 * fade and records nothing in the store.
 */
#include "menu/instructions_panel.h"

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

namespace {}  // namespace

void InstructionsPanel::Awake() { clickSound = App().FindSound(tags::kClick); }

void InstructionsPanel::Start() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), bttnText, UIelement, entries::ui::kGotIt);
    SetLabel(App(), instructionsText, UIelement, entries::ui::kInstructions);
}

void InstructionsPanel::CloseBttn() {
    engine::PlaySound(clickSound);
    GetElement().SetActive(false);
}

}  // namespace bay
