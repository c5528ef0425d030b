#include "menu/hide_panel_bttn.h"

#include "menu/panels.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

void HidePanelBttn::Awake() { clickSound = App().FindSound(kClickTag); }

void HidePanelBttn::Press() {
    engine::PlaySound(clickSound);
    HidePanel(panel);
}

}  // namespace bay
