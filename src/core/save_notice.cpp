#include "core/save_notice.h"

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/text_entries.h"
#include "platform/application.h"

namespace bay {

namespace {

// Added after every entry the rest of the game reads, so that no position moved.

}  // namespace

void SaveNotice::Update() {
    const bool failing = App().GetStore().LastSaveError().has_value();
    if (failing == shown_ && (panel == nullptr || panel->ActiveSelf() == failing)) return;
    shown_ = failing;
    if (failing) {
        LoadTextTable(App(), kUiTable, asset, UIelement);
        SetLabel(App(), label, UIelement, entries::ui::kSaveFailing);
    }
    SetShown(panel, failing);
}

}  // namespace bay
