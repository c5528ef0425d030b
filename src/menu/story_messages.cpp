/*
 * Picks one story message for the menu from the level and two store keys, shows it, and makes the
 * closing button lead where that message points. MessagePanel takes the first entry of kStory that
 * applies and hands its action to MessagesPanelBttn, which waits for the press, fades out and acts
 * on it. The store links the last two messages: closing the raids message sets the key that the
 * crew message waits for.
 */
#include "menu/story_messages.h"

#include <array>
#include <string>
#include <string_view>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_layout.h"
#include "core/screen_ui.h"
#include "core/screens.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "level/game_manager.h"
#include "menu/menu_controller.h"
#include "menu/objectives_panel.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

namespace {

// One story message: shown on a level, or while a store key is present.
struct StoryMessage {
    int level;                 // 0 for the key-triggered messages
    std::string_view waitKey;  // empty for the level-bound messages
    std::size_t textEntry;     // "/Messages" entry
    std::string_view picture;
    // One of the action constants, passed on to MessagesPanelBttn::SetAction.
    int action;
};

// In the order they are tested; the first that applies is shown.
constexpr std::array<StoryMessage, 5> kStory{{
    {story_levels::kAdventures,
     {},
     entries::messages::kAdventures,
     "Prefabs/Messages/Message 4",
     kOpenAdventuresAction},
    {story_levels::kImprovements,
     {},
     entries::messages::kImprovements,
     "Prefabs/Messages/Message 2",
     kOpenImprovementsAction},
    {story_levels::kFirst,
     {},
     entries::messages::kFirstLevel,
     "Prefabs/Messages/Message 1",
     kStartGameAction},
    {0, keys::kShowMessage6, entries::messages::kRaids, "Prefabs/Messages/Message 6", kOpenRaidsAction},
    {0, keys::kShowMessage7, entries::messages::kCrew, "Prefabs/Messages/Message 7", kOpenCrewAction},
}};

// The first crew count, written when the crew is introduced.
constexpr int kNoCrew = 0;

// "/UI" captions of the closing button: the first level and level 3 say "let's go".

bool Applies(const StoryMessage& m, int level, const engine::ProgressStore& store) {
    // An empty waitKey marks a level-bound message, so the 0 in the key-triggered entries is never
    // compared with the level.
    return m.waitKey.empty() ? m.level == level : store.HasKey(m.waitKey);
}

}  // namespace

void MessagePanel::Awake() {
    imagePanel = GetElement().Child(0);
    menu = App().FindObjectOfType<MenuController>();
    objectivesPanel = App().FindObjectOfType<ObjectivesPanel>();
    bttn = App().FindObjectOfType<MessagesPanelBttn>();
    level = menu ? menu->Level() : 0;
}

void MessagePanel::Start() { ShowMessage(); }

void MessagePanel::ShowMessage() {
    LoadTextTable(App(), kMessagesTable, asset, UIelement);
    auto& store = App().GetStore();
    const StoryMessage* shown = nullptr;
    for (const auto& m : kStory)
        if (Applies(m, level, store)) {
            // The level-bound entries stand first in kStory, so on one of their levels a waiting
            // raids or crew key stays in the store for a later visit.
            shown = &m;
            break;
        }
    if (!shown) return;  // the panel keeps its designed content and the button only closes it
    bool introducesCrew = shown->waitKey == keys::kShowMessage7;
    if (introducesCrew) {
        // The key goes when the message is shown, not when it is closed, so leaving the menu
        // without pressing the button does not bring the message back. The crew count has to be in
        // the store before CheckStoredValues runs below, as the crew goal appears once it exists.
        store.DeleteKey(keys::kShowMessage7);
        store.SetInt(keys::kTeam, kNoCrew);
        store.Save();
    }
    SetLabel(App(), messageText, UIelement, shown->textEntry);
    if (imagePanel) App().InstantiatePath(shown->picture, *imagePanel);
    if (shown->waitKey.empty()) {
        // Saved by the next save of anything else.
        store.SetInt(keys::kLevelMessages, level);
    } else if (introducesCrew && objectivesPanel) {
        // The goals panel may have read the store before the crew count was written, so it is
        // asked to read it again.
        objectivesPanel->CheckStoredValues();
    }
    // When no message applied, this is not reached and the button keeps kNoMessageAction, which
    // ends in the default case of CloseMessPanel.
    if (bttn) bttn->SetAction(shown->action);
}

void MessagesPanelBttn::Awake() {
    menu = App().FindObjectOfType<MenuController>();
    if (menu) {
        blackPanel = menu->BlackPanel();
        messPanel = menu->MessagePanel();
        improvementsPanel = menu->ImprovementsPanel();
        adventuresPanel = menu->AdventuresPanel();
        raidsPanel = menu->RaidsPanel();
        level = menu->Level();
    }
    clickSound = App().FindSound(tags::kClick);
}

void MessagesPanelBttn::Start() { ShowText(); }

void MessagesPanelBttn::ShowText() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), bttnText, UIelement,
             level == story_levels::kFirst || level == 3 ? entries::ui::kLetsGo : entries::ui::kOnward);
}

void MessagesPanelBttn::Press() {
    engine::PlaySound(clickSound);
    StartSequence(CloseMessPanel());
}

engine::Sequence MessagesPanelBttn::CloseMessPanel() {
    // Done before the wait, so the preparation starts a fade's length ahead of LoadScreen.
    if (action == kStartGameAction) PrepareGameScreen(App());
    co_await FadeOut(blackPanel);
    auto& store = App().GetStore();
    switch (action) {
        case kStartGameAction:
            // The load is carried out at the start of the next frame and takes this screen down,
            // so no panel is hidden here.
            App().LoadScreen(kGameScreen);
            break;
        case kOpenImprovementsAction:
            SetShown(improvementsPanel, true);
            SetShown(messPanel, false);
            break;
        case kOpenAdventuresAction:
            SetShown(adventuresPanel, true);
            SetShown(messPanel, false);
            break;
        case kOpenRaidsAction:
            // Trades one key for the other: the raids message is finished, and the crew message
            // can apply the next time ShowMessage runs.
            store.DeleteKey(keys::kShowMessage6);
            store.SetInt(keys::kShowMessage7, 1);
            store.Save();
            SetShown(raidsPanel, true);
            SetShown(messPanel, false);
            break;
        case kOpenCrewAction:
            // ShowMessage normally removed this key when it showed the message. The crew is
            // reached through the improvements panel, the same one kOpenImprovementsAction opens.
            store.DeleteKey(keys::kShowMessage7);
            store.Save();
            SetShown(improvementsPanel, true);
            SetShown(messPanel, false);
            break;
        default:
            SetShown(messPanel, false);
            break;
    }
}

}  // namespace bay
