/*
 * Runs the improvements screen: it draws the ship or crew view and carries out purchases.
 * CheckStoredValues copies the stored counts into fields and ShowImprovementType draws from those
 * fields, so the read must come before the draw. A purchase travels from an ImprovementButton
 * through BuyImprovementBttn to a sequence that locks input, updates the store, lets the change
 * show, then reads and draws again. The same sequence refreshes the improvements menu, the main
 * menu and the objectives, which would otherwise keep old counts.
 */
#include "improvements/improvements_panel.h"

#include <array>
#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_layout.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/stored_counts.h"
#include "core/text_entries.h"
#include "improvements/improvement_button.h"
#include "improvements/improvement_price.h"
#include "improvements/improvements_menu_panel.h"
#include "menu/menu_controller.h"
#include "menu/objectives_panel.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

namespace {

// How long a purchase shows before the screen is redrawn, and how long the raids award waits
// before its fade-out.
constexpr double kPurchaseShowSeconds = 1.0;
constexpr double kAwardPauseSeconds = 1.0;

// Child 0 of every ship stage and crew picture is its effect.
constexpr std::size_t kEffect = 0;
// The crew button of the improvements menu: child 0 the lock, children 1 and 2 the unlocked look.
constexpr std::size_t kLockedLook = 0;
constexpr std::size_t kUnlockedIcon = 1;
constexpr std::size_t kUnlockedCounter = 2;

// The last ship improvement, after which the stage before it stays in view under the finished ship.
constexpr int kLastShipImprovement = kShipImprovementCount - 1;
// The arrow is worth showing while at least two members are still for hire.
constexpr int kArrowMaxTeam = kCrewSize - 2;

// Ties a member's ID and store key to the picture shown once hired. The picture is a pointer to
// member, so the constant table can name the field before any panel exists; `this->*` resolves it
// later.
struct CrewMember {
    int id;
    std::string_view key;
    engine::Element* ImprovementsPanel::*panel;
};

// In the order the crew view offers them.
constexpr std::array<CrewMember, kCrewSize> kCrew{{
    {kFirstCrewMember + 0, rules::kCrew[0], &ImprovementsPanel::lookoutPanel},
    {kFirstCrewMember + 1, rules::kCrew[1], &ImprovementsPanel::cutthroatPanel},
    {kFirstCrewMember + 2, rules::kCrew[2], &ImprovementsPanel::thugPanel},
    {kFirstCrewMember + 3, rules::kCrew[3], &ImprovementsPanel::boatswainPanel},
    {kFirstCrewMember + 4, rules::kCrew[4], &ImprovementsPanel::quartermasterPanel},
    {kFirstCrewMember + 5, rules::kCrew[5], &ImprovementsPanel::parrotPanel},
}};

// Gives null for an ID outside the crew, such as the completion ID 16, so callers must test the
// result.
const CrewMember* FindMember(int id) {
    for (const auto& member : kCrew)
        if (member.id == id) return &member;
    return nullptr;
}

// Shows an element's effect and plays its particles.
void PlayEffect(engine::Element* owner) {
    // The effect starts out hidden after a redraw, so it is made active before its particles play.
    engine::Element* effect = ChildAt(owner, kEffect);
    if (!effect) return;
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<engine::ParticleEffect>()) particles->Play();
}

}  // namespace

void ImprovementsPanel::Awake() {
    menu = App().FindObjectOfType<MenuController>();
    objectives = App().FindObjectOfType<ObjectivesPanel>();
    // The menu may not be found; the black panel is then null, and later uses of the menu are
    // guarded.
    blackPanel = menu ? menu->BlackPanel() : nullptr;
    engine::Element& root = GetElement();
    CheckLayout(root, menu_screen::kFile, improvements_screen::kLayout);
    improvementImagePanel = root.Child(improvements_screen::kImagePanel);
    shipPanel = ChildAt(improvementImagePanel, improvements_screen::kShipPanel);
    teamPanel = ChildAt(improvementImagePanel, improvements_screen::kCrewPanel);
    improvementBttnsContainer = root.Child(improvements_screen::kButtonContainer);
    improvementBttnPanel = ChildAt(improvementBttnsContainer, improvements_screen::kButtonPanel);
    tooltipPanel = root.Child(improvements_screen::kTooltipPanel);
    improvementsMenuPanel = root.Child(improvements_screen::kImprovementsMenu);
    improvementType = kShipView;
    improvementBttnPref = App().LoadTemplate(kImprovementButtonTemplate);
    // Logs only when the template does not exist. In either case a null template makes AddButton
    // create nothing.
    if (!improvementBttnPref && !App().TemplateExists(kImprovementButtonTemplate))
        App().GetLog().Error("Missing template '" + std::string(kImprovementButtonTemplate) + "'");
    clickSound = App().FindSound(tags::kClick);
    doubloonsSound = App().FindSound(tags::kDoubloons);
}

// The counts are read first, because the drawing uses the fields and not the store for its
// counters.
void ImprovementsPanel::Start() {
    CheckStoredValues();
    ShowImprovementType();
}

void ImprovementsPanel::CheckStoredValues() {
    auto& store = App().GetStore();
    // The first visit writes a zero, so the key exists from then on.
    if (!store.HasKey(keys::kShipImprovements)) {
        store.SetInt(keys::kShipImprovements, 0);
        store.Save();
    }
    shipImprovements = store.GetInt(keys::kShipImprovements);
    coinsCount = store.GetInt(keys::kCoins);
    SetLabelText(coinsCountText, std::to_string(coinsCount));
    // The crew opens with the story's crew message; until then the crew button keeps its lock.
    if (!store.HasKey(keys::kTeam)) return;
    // Until the crew key exists this field keeps its earlier value. It is set before the button
    // test, so the crew count is right even without a crew button.
    teamMates = store.GetInt(keys::kTeam);
    if (!teamMenuBttn) return;
    if (auto* group = teamMenuBttn->GetComponent<engine::InputBlockingGroup>()) group->SetTakesPresses(true);
    SetShown(teamMenuBttn->Child(kLockedLook), false);
    SetShown(teamMenuBttn->Child(kUnlockedIcon), true);
    SetShown(teamMenuBttn->Child(kUnlockedCounter), true);
}

// Also serves as the redraw after a purchase and after a choice in the menu. Any type other than
// the crew view draws the ship.
void ImprovementsPanel::ShowImprovementType() {
    LoadTextTable(App(), kImprovementsTable, asset, UIelement);
    if (improvementType == kCrewView) {
        SetLabel(App(), headerText, UIelement, entries::improvements::kCrewHeader);
        SetLabel(App(), improvementsCounterText, UIelement, entries::improvements::kCrewCounter,
                 CountOfText(teamMates, kCrewSize));
        SetShown(shipPanel, false);
        SetShown(teamPanel, true);
        ShowTeam();
    } else {
        SetLabel(App(), headerText, UIelement, entries::improvements::kShipHeader);
        SetLabel(App(), improvementsCounterText, UIelement, entries::improvements::kShipCounter,
                 CountOfText(shipImprovements, kShipImprovementCount));
        SetShown(shipPanel, true);
        SetShown(teamPanel, false);
        ShowShip();
    }
    SetLabel(App(), exitBttnText, UIelement, entries::improvements::kExit);
    SetLabel(App(), exitMenuBttnText, UIelement, entries::improvements::kExit);
    SetLabel(App(), menuBttnText, UIelement, entries::improvements::kMenu);
}

// The count of improvements bought is also the stage to show and the ID to sell next. With 3
// bought, stages 1 to 8 are hidden, stage 3 is shown again and the button offers ID 3. With 10
// bought, stages 9 and 10 are shown and the button gets ID 10, the completion.
void ImprovementsPanel::ShowShip() {
    RemoveButtons();
    SetShown(ArrowButton(), false);
    // Stages 1 to 8 start over hidden; stage 9 keeps its picture, since the finished ship shows it
    // under stage 10. Stage 0 and stage 10 are as the design and the clips left them.
    for (int k = 1; k < kLastShipImprovement; ++k) {
        SetShown(Stage(k), false);
        SetShown(ChildAt(Stage(k), kEffect), false);
    }
    SetShown(ChildAt(Stage(kLastShipImprovement), kEffect), false);
    if (shipImprovements >= kShipImprovementCount) SetShown(Stage(shipImprovements - 1), true);
    SetShown(Stage(shipImprovements), true);
    // Filled in at once, so the name and price do not wait for the button's Start.
    if (ImprovementButton* button = AddButton(shipImprovements)) button->CheckCurrentImprovement();
}

// Whether a member is hired is read from that member's own key, while the arrow and the completion
// go by the team count. The two must stay in step, which is why ImproveTeam writes both.
void ImprovementsPanel::ShowTeam() {
    RemoveButtons();
    auto& store = App().GetStore();
    for (const auto& member : kCrew) {
        engine::Element* panel = this->*member.panel;
        // Only the key's presence counts, not its value. The effect is hidden so that it shows
        // only at the moment of hiring.
        if (store.HasKey(member.key)) {
            SetShown(panel, true);
            SetShown(ChildAt(panel, kEffect), false);
        } else {
            AddButton(member.id);  // sets itself up before its first frame
        }
    }
    // With 4 hired, two buttons remain and the arrow has something to turn to; with 5 hired, one
    // button remains and the arrow goes.
    if (teamMates <= kArrowMaxTeam)
        SetShown(ArrowButton(), true);
    else
        SetShown(ArrowButton(), false);
    // At 6 the loop has added no sale button, so the completion button stands alone.
    if (teamMates == kCrewSize) {
        AddButton(kCrewCompletion);
        SetShown(ArrowButton(), false);
    }
}

// Moving the first button to the end turns the list round: A, B, C becomes B, C, A, and repeated
// presses come back to A. The tooltip is closed because it described the button that has moved
// away.
void ImprovementsPanel::ArrowBttn() {
    engine::PlaySound(clickSound);
    // The button panel shows its buttons in list order: the next member comes into view.
    if (improvementBttnPanel && improvementBttnPanel->ChildCount() > 0)
        improvementBttnPanel->Child(0)->MoveToEnd();
    if (tooltipPanel && tooltipPanel->ActiveSelf()) SetShown(tooltipPanel, false);
}

void ImprovementsPanel::ExitBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ClosePanel());
}

// The screen is hidden only after the fade has finished; the sequence runs on the panel itself.
engine::Sequence ImprovementsPanel::ClosePanel() {
    co_await FadeOut(blackPanel);
    SetShown(&GetElement(), false);
}

void ImprovementsPanel::ImprovementsMenuBttn() {
    engine::PlaySound(clickSound);
    StartSequence(OpenImprovementsMenu());
}

engine::Sequence ImprovementsPanel::OpenImprovementsMenu() {
    co_await FadeOut(blackPanel);
    SetShown(improvementsMenuPanel, true);
}

// Returns as soon as the sequence is started. The price is not checked here: the button has
// already compared it with the coins.
void ImprovementsPanel::BuyImprovementBttn(int ID) {
    engine::PlaySound(doubloonsSound);
    StartSequence(ApplyImprovement(ID));
}

engine::Sequence ImprovementsPanel::ApplyImprovement(int ID) {
    // Nothing on the menu screen takes presses until the purchase is shown, so a second purchase
    // cannot start on counts that are about to change.
    std::vector<engine::ElementHandle> locked;
    for (auto* group : App().FindObjectsOfType<engine::InputBlockingGroup>()) {
        locked.emplace_back(&group->GetElement());
        group->SetTakesPresses(false);
    }
    // The view decides how the ID is read. An unknown crew ID makes ImproveTeam return early, but
    // the wait and the unlocking below still follow.
    if (improvementType == kCrewView)
        ImproveTeam(ID);
    else
        ImproveShip(ID);
    // The clips and particles play during this wait. Drawing sooner would hide the effect and
    // replace the stages while they are still changing.
    co_await engine::Wait(kPurchaseShowSeconds);

    // The store now holds the new counts; the fields must take them before ShowImprovementType
    // uses them to pick the stage and the next button.
    CheckStoredValues();
    if (improvementsMenuPanel)
        if (auto* improvementsMenu = improvementsMenuPanel->GetComponent<ImprovementsMenuPanel>())
            improvementsMenu->CheckCounters();
    ShowImprovementType();
    if (menu) {
        menu->CheckStoredValues();
        menu->CheckLanguage();
    }
    if (objectives) {
        objectives->CheckStoredValues();
        objectives->CheckProgress();
    }
    // Every group locked above takes presses again, whatever it did before; the redraw has just
    // destroyed the old improvement buttons, whose handles read as gone.
    for (const auto& handle : locked)
        if (engine::Element* element = handle.Get())
            if (auto* group = element->GetComponent<engine::InputBlockingGroup>())
                group->SetTakesPresses(true);
}

// Stage n gives way to stage n + 1. With 4 bought, stage 4 dissolves, stage 5 appears, the stored
// count becomes 5 and the price of ID 4 is taken. The field shipImprovements keeps its old value
// until CheckStoredValues runs again.
void ImprovementsPanel::ImproveShip(int ID) {
    const int n = shipImprovements;
    oldElement = Stage(n);
    newElement = Stage(n + 1);
    // Buying the last one, ID 9, leaves stage 9 undissolved, since it stays in view under stage
    // 10.
    if (ID != kLastShipImprovement) engine::PlayClip(oldElement, kDissolutionClip);
    SetShown(newElement, true);
    engine::PlayClip(newElement, kAppearanceClip);
    PlayEffect(newElement);

    auto& store = App().GetStore();
    AddToStoredCount(store, keys::kShipImprovements, 1);
    // The count before the purchase is the ID just bought, because ShowShip gives the button that
    // very number.
    TakeFromStoredCount(store, keys::kCoins, ImprovementPrice::Of(n));
    if (ID == kRaidsImprovement) {
        store.SetInt(keys::kShowMessage6, 1);
        if (menu) SetShown(ChildAt(menu->NavigationPanel(), menu_screen::kRaidsButton), true);
        // The award runs beside the purchase sequence and begins with a wait, so the Save below
        // comes before the fade.
        StartSequence(Award_1());
    }
    store.Save();
}

// Members can be hired in any order, so the price follows the ID and not the team count. ID 13
// finds the fourth entry of the crew table, shows the boatswain's picture and takes the price at
// index 13. An ID with no member changes nothing in the store.
void ImprovementsPanel::ImproveTeam(int ID) {
    const CrewMember* member = FindMember(ID);
    if (!member) {
        App().GetLog().Error("No crew member with improvement ID " + std::to_string(ID));
        return;
    }
    auto& store = App().GetStore();
    newElement = this->*member->panel;
    store.SetInt(member->key, 1);
    SetShown(newElement, true);
    engine::PlayClip(newElement, kAppearanceClip);
    PlayEffect(newElement);
    AddToStoredCount(store, keys::kTeam, 1);
    TakeFromStoredCount(store, keys::kCoins, ImprovementPrice::Of(ID));
    store.Save();
}

// Leaves the improvements screen so that the menu can present its message. Nothing is awaited
// between hiding the screen and the call to the menu, so both happen in one step.
engine::Sequence ImprovementsPanel::Award_1() {
    co_await engine::Wait(kAwardPauseSeconds);
    co_await FadeOut(blackPanel);
    SetShown(&GetElement(), false);
    if (menu) menu->ShowMessageEffect();
}

// The ID is set straight after creation, before the button's Start reads it; a button without one
// would offer ID 0. The result is null when the template, the container or the component is
// missing, so a caller that uses it must test it.
ImprovementButton* ImprovementsPanel::AddButton(int id) {
    if (!improvementBttnPref || !improvementBttnPanel) return nullptr;
    engine::Element* element = App().Instantiate(*improvementBttnPref, *improvementBttnPanel);
    auto* button = element ? element->GetComponent<ImprovementButton>() : nullptr;
    if (button) button->SetCurrentImprovement(id);
    return button;
}

// Clears the old buttons so that a redraw does not add to them. The loop ends only because Destroy
// takes the child out of the list at once; with a delayed removal the count would never fall.
void ImprovementsPanel::RemoveButtons() {
    if (!improvementBttnPanel) return;
    while (improvementBttnPanel->ChildCount() > 0) App().Destroy(*improvementBttnPanel->Child(0));
}

engine::Element* ImprovementsPanel::ArrowButton() const {
    return ChildAt(improvementBttnsContainer, improvements_screen::kArrowButton);
}

// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// one.
engine::Element* ImprovementsPanel::Stage(int index) const {
    return index >= 0 ? ChildAt(shipPanel, static_cast<std::size_t>(index)) : nullptr;
}

}  // namespace bay
