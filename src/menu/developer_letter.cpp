/*
 * Puts the letter's texts on the game screen and gives it one way out. Awake must come first: it
 * finds the game manager, through which Start reaches the parts of the screen to hide. The exit
 * handler starts the sequence that fades and then loads the menu.
 */
#include "menu/developer_letter.h"

#include "core/localization.h"
#include "core/screen_layout.h"
#include "core/screen_ui.h"
#include "core/screens.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "level/game_manager.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

namespace {}  // namespace

void DeveloperLetter::Awake() {
    game = App().FindObjectOfType<GameManager>();
    if (game) blackPanel = game->BlackPanel();
    clickSound = App().FindSound(tags::kClick);
}

void DeveloperLetter::Start() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), messageText, UIelement, entries::ui::kDeveloperLetter);
    SetLabel(App(), exitBttnText, UIelement, entries::ui::kBack);
    // The texts are set by now, so a letter without a game manager can still be read.
    if (!game) return;
    SetShown(game->HintsBttn(), false);
    engine::Element* gamePanel =
        game->Canvas() ? ChildAt(&game->Canvas()->GetElement(), game_screen::kGamePanel) : nullptr;
    SetShown(ChildAt(gamePanel, game_screen::kHeading), false);
    SetShown(ChildAt(gamePanel, game_screen::kStarsPanel), false);
}

void DeveloperLetter::ExitBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ExitToMenu());
}

engine::Sequence DeveloperLetter::ExitToMenu() {
    // Requested before the fade, so that the preparation can use the time the screen takes to
    // darken.
    App().PrepareScreen(kMenuScreen);
    co_await FadeOut(blackPanel);
    App().LoadScreen(kMenuScreen);
}

}  // namespace bay
