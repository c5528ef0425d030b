/*
 * Finds the click sound once, in Awake, so that a press only has to play it and hide the panel.
 */
#include "menu/hide_panel_bttn.h"

#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

void HidePanelBttn::Awake() { clickSound = App().FindSound(tags::kClick); }

void HidePanelBttn::Press() {
    engine::PlaySound(clickSound);
    SetShown(panel, false);
}

}  // namespace bay
