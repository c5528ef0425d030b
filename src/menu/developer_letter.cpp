#include "menu/developer_letter.h"

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/screens.h"
#include "core/sound_tags.h"
#include "level/game_manager.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

namespace {

constexpr std::size_t kLetterEntry = 22;
constexpr std::size_t kExitCaptionEntry = 21;
// The game panel is canvas child 0 of the game screen; its first two children are the top bar and
// the stars panel.
constexpr std::size_t kGamePanel = 0;
constexpr std::size_t kGamePanelHeading = 0;
constexpr std::size_t kGamePanelStars = 1;

}  // namespace

void DeveloperLetter::Awake() {
    game = App().FindObjectOfType<GameManager>();
    if (game) blackPanel = game->BlackPanel();
    clickSound = App().FindSound(tags::kClick);
}

void DeveloperLetter::Start() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), messageText, UIelement, kLetterEntry);
    SetLabel(App(), exitBttnText, UIelement, kExitCaptionEntry);
    if (!game) return;
    SetShown(game->HintsBttn(), false);
    engine::Element* gamePanel =
        game->Canvas() ? ChildAt(&game->Canvas()->GetElement(), kGamePanel) : nullptr;
    SetShown(ChildAt(gamePanel, kGamePanelHeading), false);
    SetShown(ChildAt(gamePanel, kGamePanelStars), false);
}

void DeveloperLetter::ExitBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ExitToMenu());
}

engine::Sequence DeveloperLetter::ExitToMenu() {
    FadeOut(blackPanel);
    App().PrepareScreen(kMenuScreen);
    co_await engine::Wait(1.0);
    App().LoadScreen(kMenuScreen);
}

}  // namespace bay
