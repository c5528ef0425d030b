#include "menu/credits.h"

#include <string>

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "menu/menu_controller.h"
#include "platform/application.h"
#include "platform/audio.h"

// Both addresses are build settings (CMake cache variables of the same names).
#ifndef BAY_ARTWORK_URL
#error "BAY_ARTWORK_URL must be defined by the build"
#endif
#ifndef BAY_FONT_URL
#error "BAY_FONT_URL must be defined by the build"
#endif

namespace bay {

std::string_view ArtworkUrl() { return BAY_ARTWORK_URL; }
std::string_view FontUrl() { return BAY_FONT_URL; }

void Credits::Awake() {
    clickSound = App().FindSound(tags::kClick);
    menu = App().FindObjectOfType<MenuController>();
    if (menu) blackPanel = menu->BlackPanel();
}

void Credits::Start() { CheckLanguage(); }

void Credits::CheckLanguage() {
    LoadTextTable(App(), kCreditsTable, asset, UIelement);
    SetLabel(App(), gameByText, UIelement, 0);
    SetLabel(App(), gamedevText, UIelement, 1);
    SetLabel(App(), name_1_Text, UIelement, 2);
    SetLabel(App(), name_2_Text, UIelement, 3);
    SetLabel(App(), artistsHeader, UIelement, 4);
    SetLabel(App(), fontText, UIelement, 5);
    SetLabel(App(), exitBttnText, UIelement, 6);
}

void Credits::VarnoltBttn() { App().OpenUrl(std::string(ArtworkUrl())); }

void Credits::TessalyBttn() { App().OpenUrl(std::string(FontUrl())); }

void Credits::ExitBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ClosePanel());
}

engine::Sequence Credits::ClosePanel() {
    co_await FadeOut(blackPanel);
    GetElement().SetActive(false);
}

}  // namespace bay
