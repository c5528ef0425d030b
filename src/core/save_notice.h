#pragma once

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/text_asset.h"

namespace engine {
class Text;
}

namespace bay {

// Tells the player that progress is not being kept: the panel is shown while the store's last
// save failed (a full disk, a file made read-only while playing) and hidden again once a save
// succeeds. Its text is the "/UI" table's notice entry, in the current language.
class SaveNotice final : public engine::Component {
public:
    void Update() override;

    engine::Element* panel = nullptr;  // designer-set: shown while saves fail
    engine::Text* label = nullptr;     // designer-set: the notice text
    engine::TextAsset asset;
    XMLSettings UIelement;

private:
    bool shown_ = false;
};

}  // namespace bay
