/*
 * Derives a level's worth and winning answer count from its kind, and gives out hints. Awake must
 * run before the cost, answers or puzzle name are read, as they hold only defaults until then.
 * ShowHint branches on the kind: a differences level reveals a marker, an option level removes
 * part of a wrong option. Both paths end in SpendHint, which is reached only once there was
 * something to hint at, so a fruitless request costs nothing.
 */
#include "level/level_controller.h"

#include "core/keys.h"
#include "core/sound_tags.h"
#include "core/stored_counts.h"
#include "level/answer_buttons.h"
#include "level/game_manager.h"
#include "level/keyboard_play.h"
#include "platform/animation.h"
#include "platform/application.h"

namespace bay {

namespace {

constexpr int kCoinsPerDifference = 10;
constexpr int kOptionLevelCost = 30;
constexpr int kOptionLevelAnswers = 1;
constexpr std::string_view kHintClip = "Hint";
constexpr std::string_view kTotalHintsLog = "Total hints = ";
constexpr std::string_view kRandomHintLog = "Random hint = ";

}  // namespace

std::string_view LevelController::TypeName(Type type) {
    for (const auto& [name, value] : kTypeNames)
        if (value == type) return name;
    // Reached only by a value outside the table; the puzzle name is then empty.
    return {};
}

void LevelController::Awake() {
    puzzle = std::string(TypeName(levelType));
    hintSound = App().FindSound(tags::kHint);
    game = App().FindObjectOfType<GameManager>();
    switch (levelType) {
        case Type::differences:
            // One answer per hint marker: a level with 5 markers needs 5 answers and is worth 10 *
            // 5 = 50 coins.
            answers = static_cast<int>(hints.size());
            levelCost = kCoinsPerDifference * answers;
            break;
        case Type::mathematical:
        case Type::puzzle:
            levelCost = kOptionLevelCost;
            answers = kOptionLevelAnswers;
            break;
        case Type::memoCard:
            levelCost = kOptionLevelCost;
            answers = kOptionLevelAnswers;
            // Memory cards have no hints.
            if (game && game->HintsBttn()) game->HintsBttn()->SetActive(false);
            break;
    }
    MarkForKeyboardPlay(GetElement(), levelType);
}

void LevelController::ShowHint() {
    switch (levelType) {
        case Type::differences:
            ShowDifferenceHint();
            break;
        case Type::mathematical:
        case Type::puzzle:
            ShowOptionHint();
            break;
        case Type::memoCard:
            break;
    }
}

void LevelController::ShowDifferenceHint() {
    for (engine::Element* marker : hints) {
        if (!marker) continue;
        engine::Element* difference = marker->Parent();
        State* state = difference ? difference->GetComponent<State>() : nullptr;
        // A marker whose parent carries no State counts as unsolved and can still be shown.
        if (state && state->Solved()) continue;
        marker->SetActive(true);
        engine::PlaySound(hintSound);
        engine::PlayClip(marker, kHintClip);
        SpendHint();
        // Stops at the first unsolved difference in list order, so one call spends one hint.
        return;
    }
}

void LevelController::ShowOptionHint() {
    std::vector<WrongBttn*> wrong = App().FindObjectsOfType<WrongBttn>();
    int total = static_cast<int>(wrong.size());
    App().GetLog().Write(std::string(kTotalHintsLog) + std::to_string(total));
    if (total == 0) return;
    int chosen = 0;
    if (total >= 2) {
        // The result indexes `wrong`, so it has to stay below total: with 3 wrong buttons it is 0,
        // 1 or 2. A single button needs no draw and keeps index 0.
        chosen = App().GetRandom().Range(0, total);
        App().GetLog().Write(std::string(kRandomHintLog) + std::to_string(chosen));
    }
    engine::Element* option = wrong[static_cast<std::size_t>(chosen)]->GetElement().Parent();
    if (option) {
        // The button's parent is the whole option; its first 3 children are hidden in a
        // mathematical level, its first 2 in a picture level.
        std::size_t parts = levelType == Type::mathematical ? 3 : 2;
        for (std::size_t i = 0; i < parts; ++i)
            if (engine::Element* part = option->Child(i)) part->SetActive(false);
    }
    engine::PlaySound(hintSound);
    SpendHint();
}

void LevelController::SpendHint() {
    auto& store = App().GetStore();
    TakeFromStoredCount(store, keys::kHints, 1);
    store.Save();
    if (game) game->CheckHintsCount();
}

}  // namespace bay
