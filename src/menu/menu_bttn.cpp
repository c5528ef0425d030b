/*
 * Carries a menu button from the press to the opened panel, with currentPanel choosing the case at
 * each stage. Start copies the panel pointers from the menu controller. Press starts OpenPanel,
 * which prepares pictures, waits for the fade and only then shows the panel or loads the game
 * screen. The switches for preparing and for opening must cover the same values, or a panel would
 * open unprepared or not at all.
 */
#include "menu/menu_bttn.h"

#include "core/screen_layout.h"
#include "core/screen_ui.h"
#include "core/screens.h"
#include "core/sound_tags.h"
#include "expeditions/raid_state_check.h"
#include "level/game_manager.h"
#include "menu/menu_controller.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

void MenuBttn::Start() {
    // Copied at the first frame, so the message buttons created later find them too.
    menu = App().FindObjectOfType<MenuController>();
    if (menu) {
        improvementsPanel = menu->ImprovementsPanel();
        adventuresPanel = menu->AdventuresPanel();
        raidsPanel = menu->RaidsPanel();
        blackPanel = menu->BlackPanel();
        messagePanel = menu->MessagePanel();
        rewardsPanel = menu->RewardsPanel();
        optionsPanel = menu->OptionsPanel();
    }
    clickSound = App().FindSound(tags::kClick);
    letterSound = App().FindSound(tags::kCard);
}

// What the fade is for gets its pictures ready meanwhile: the game screen, or the panel to open.
void MenuBttn::PreparePictures() {
    engine::Element* panel = nullptr;
    switch (currentPanel) {
        case Panel::improvements:
            panel = improvementsPanel;
            break;
        case Panel::adventures:
            panel = adventuresPanel;
            break;
        case Panel::raids:
            panel = raidsPanel;
            break;
        case Panel::message:
            panel = messagePanel;
            break;
        case Panel::game:
            // The game is a screen and not a panel, so this case returns before the panel call
            // below.
            PrepareGameScreen(App());
            return;
        case Panel::options:
            panel = optionsPanel;
            break;
    }
    // The pointer is null when Start found no menu controller.
    if (panel) App().PreparePictures(*panel);
}

void MenuBttn::Press() {
    StartSequence(OpenPanel());
    engine::PlaySound(currentPanel == Panel::message ? letterSound : clickSound);
}

engine::Sequence MenuBttn::OpenPanel() {
    PreparePictures();
    co_await FadeOut(blackPanel);
    switch (currentPanel) {
        case Panel::improvements:
            SetShown(improvementsPanel, true);
            // The inner menu is switched on separately, so the panel opens on it even if it was
            // hidden earlier.
            SetShown(ChildAt(improvementsPanel, improvements_screen::kImprovementsMenu), true);
            break;
        case Panel::adventures:
            SetShown(adventuresPanel, true);
            break;
        case Panel::raids:
            SetShown(raidsPanel, true);
            // Every opening refreshes the raid state, not only the first.
            if (raidsPanel)
                if (auto* raids = raidsPanel->GetComponent<RaidStateCheck>()) raids->CheckTimer();
            break;
        case Panel::message:
            // This is the menu's new-message panel under another name. Once hidden, it can come
            // back through CheckMessageIndicator.
            SetShown(rewardsPanel, false);
            SetShown(messagePanel, true);
            break;
        case Panel::game:
            App().LoadScreen(kGameScreen);
            break;
        case Panel::options:
            SetShown(rewardsPanel, false);
            SetShown(optionsPanel, true);
            break;
    }
}

}  // namespace bay
