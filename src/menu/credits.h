#pragma once

#include <string_view>

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class Application;
class AudioSource;
class Text;
}  // namespace engine

namespace bay {

class MenuController;

// The folder of the content that holds the game's own pages, and the artwork's page in it.
inline constexpr std::string_view kOwnPagesFolder = "docs";
inline constexpr std::string_view kArtworkPage = "docs/artwork";

// The artwork's page shipped with the content, as a file address in whatever folder the content
// was found (installed, moved or in the source tree). Empty when the content lacks it.
std::string ArtworkUrl(engine::Application& app);
// The font's web page, fixed when the game is built.
std::string_view FontUrl();

// The credits panel, opened from the options. Its texts load once, when it is first shown in a
// visit of the menu; two buttons open the artwork's and the font's web pages.
class Credits final : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void CheckLanguage();
    // Opens the artwork's page; no sound, the panel stays open.
    void VarnoltBttn();
    // Opens the font's page; no sound, the panel stays open.
    void TessalyBttn();
    void ExitBttn();
    engine::Sequence ClosePanel();

    engine::Text* gameByText = nullptr;
    engine::Text* gamedevText = nullptr;
    engine::Text* name_1_Text = nullptr;
    engine::Text* name_2_Text = nullptr;
    engine::Text* artistsHeader = nullptr;
    engine::Text* fontText = nullptr;
    engine::Text* exitBttnText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::AudioSource* clickSound = nullptr;
    MenuController* menu = nullptr;
    engine::Element* blackPanel = nullptr;
};

}  // namespace bay
