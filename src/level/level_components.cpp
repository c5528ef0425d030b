/*
 * Binds the game screen's classes to names in the engine's component registry, together with the
 * members that can be reached by name. The enums go in first, then the components, with fields and
 * press handlers given as member pointers. In the level, end-screen and market classes, values
 * worked out at run time, such as cost, coins and price, are not bound, because those classes fill
 * them in themselves. Names are plain strings, so renaming a member in C++ leaves its registered
 * name as it was.
 */
#include "level/level_components.h"

#include <string>
#include <utility>
#include <vector>

#include "level/answer_buttons.h"
#include "level/game_manager.h"
#include "level/level_controller.h"
#include "level/level_end.h"
#include "level/market.h"
#include "level/memory_cards.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

namespace {

// Turns a constexpr name table into the owned list handed to the registry, copying each
// string_view into a std::string. E and N are deduced from the table, so kTypeNames yields four
// pairs starting with "differences", and an entry added to a table is registered with no change
// here.
template <class E, std::size_t N>
std::vector<std::pair<std::string, E>> Members(const std::array<std::pair<std::string_view, E>, N>& names) {
    std::vector<std::pair<std::string, E>> out;
    for (const auto& [name, value] : names) out.emplace_back(std::string(name), value);
    return out;
}

}  // namespace

void RegisterLevelComponents(engine::ComponentRegistry& r) {
    r.Enum<LevelController::Type>("LevelController.Type", Members(LevelController::kTypeNames));
    r.Enum<CorrectBttn::Anim>("CorrectBttn.Anim", Members(CorrectBttn::kAnimNames));
    // This enum has no name table to pass through Members, so a new Action has to be added to this
    // list by hand.
    r.Enum<QuantityBttn::Action>("QuantityBttn.Action", {{"subtract", QuantityBttn::Action::subtract},
                                                         {"add", QuantityBttn::Action::add}});

    r.Add<GameManager>("GameManager")
        .Field("levelText", &GameManager::levelText)
        .Field("looserText", &GameManager::looserText)
        .Field("restartBttnText", &GameManager::restartBttnText)
        .Field("menuBttnText", &GameManager::menuBttnText)
        .Field("hintsCounterText", &GameManager::hintsCounterText)
        .Field("fireEmbersEffect", &GameManager::fireEmbersEffect)
        .Field("confettiEffect", &GameManager::confettiEffect)
        .Field("starsEffect", &GameManager::starsEffect)
        .Handler("CorrectAnswer", &GameManager::CorrectAnswer)
        .Handler("HintBttn", &GameManager::HintBttn)
        .Handler("LoadMenuBttn", &GameManager::LoadMenuBttn);

    // Just the two inputs are bound: Awake derives levelCost, answers and puzzle from them and
    // would overwrite anything set earlier.
    r.Add<LevelController>("LevelController")
        .Field("levelType", &LevelController::levelType)
        .Field("hints", &LevelController::hints);
    r.Add<State>("State");

    r.Add<CorrectBttn>("CorrectBttn")
        .Field("currentAnim", &CorrectBttn::currentAnim)
        .Field("extraBttn", &CorrectBttn::extraBttn)
        .Handler("Press", &CorrectBttn::Press);
    r.Add<WrongBttn>("WrongBttn").Handler("Press", &WrongBttn::Press);

    r.Add<MemoryCard>("MemoryCard").Field("hintText", &MemoryCard::hintText);
    r.Add<Card>("Card");

    // The coins are not a field, since Awake copies them from the game manager's level cost.
    r.Add<WinnerPanel>("WinnerPanel")
        .Field("countText", &WinnerPanel::countText)
        .Field("doubleCountText", &WinnerPanel::doubleCountText)
        .Field("countBttnText", &WinnerPanel::countBttnText)
        .Field("doubleCountBttnText", &WinnerPanel::doubleCountBttnText)
        .Handler("RewardBttn", &WinnerPanel::RewardBttn);
    r.Add<RestartBttn>("RestartBttn").Handler("Press", &RestartBttn::Press);
    // The star count `ea` is not bound here, so it stays at its default of 0 until code sets it.
    r.Add<starFxController>("starFxController")
        .Field("starFX", &starFxController::starFX)
        .Field("delay", &starFxController::delay);

    r.Add<MarketPanel>("MarketPanel")
        .Field("tooltipText", &MarketPanel::tooltipText)
        .Field("coinsAmountText", &MarketPanel::coinsAmountText)
        .Field("hintsAmountText", &MarketPanel::hintsAmountText)
        .Field("heartsAmountText", &MarketPanel::heartsAmountText)
        .Field("showAdsBttnText", &MarketPanel::showAdsBttnText)
        .Field("showAdsBttnText2", &MarketPanel::showAdsBttnText2)
        .Field("buyText", &MarketPanel::buyText)
        .Field("forText", &MarketPanel::forText)
        .Field("unitsToBuyText", &MarketPanel::unitsToBuyText)
        .Field("coinsToPayText", &MarketPanel::coinsToPayText)
        .Field("exitBttnText", &MarketPanel::exitBttnText)
        .Field("playerHintsPanel", &MarketPanel::playerHintsPanel)
        .Field("playerHeartsPanel", &MarketPanel::playerHeartsPanel)
        .Field("hintImg", &MarketPanel::hintImg)
        .Field("heartImg", &MarketPanel::heartImg)
        .Field("hint4AdsBttn", &MarketPanel::hint4AdsBttn)
        .Field("heart4AdsBttn", &MarketPanel::heart4AdsBttn)
        .Handler("BackToGameBttn", &MarketPanel::BackToGameBttn);
    r.Add<PurchaseBttn>("PurchaseBttn").Handler("Press", &PurchaseBttn::Press);
    // One class serves both the minus and the plus button; currentAction tells them apart and is
    // add unless set otherwise.
    r.Add<QuantityBttn>("QuantityBttn")
        .Field("currentAction", &QuantityBttn::currentAction)
        .Handler("Press", &QuantityBttn::Press);
}

}  // namespace bay
