#include "menu/instructions_panel.h"

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

namespace {

constexpr std::size_t kButtonCaptionEntry = 12;
constexpr std::size_t kInstructionsEntry = 28;

}  // namespace

void InstructionsPanel::Awake() { clickSound = App().FindSound(tags::kClick); }

void InstructionsPanel::Start() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), bttnText, UIelement, kButtonCaptionEntry);
    SetLabel(App(), instructionsText, UIelement, kInstructionsEntry);
}

void InstructionsPanel::CloseBttn() {
    engine::PlaySound(clickSound);
    GetElement().SetActive(false);
}

}  // namespace bay
