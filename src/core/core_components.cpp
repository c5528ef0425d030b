/*
 * Registers four component types under fixed names and ties the field names "mixer", "panel" and
 * "label" to their members; LocalizationManager has no fields to bind.
 */
#include "core/core_components.h"

#include "core/localization.h"
#include "core/save_notice.h"
#include "core/sound_channels.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

void RegisterCoreComponents(engine::ComponentRegistry& r) {
    r.Add<LocalizationManager>("LocalizationManager");
    r.Add<Music>("Music").Field("mixer", &Music::mixer);
    r.Add<Sounds>("Sounds").Field("mixer", &Sounds::mixer);
    r.Add<SaveNotice>("SaveNotice").Field("panel", &SaveNotice::panel).Field("label", &SaveNotice::label);
}

}  // namespace bay
