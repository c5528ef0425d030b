/*
 * Plays the find-the-pairs level. Awake loads the pictures for the current level number, and Start
 * deals each face to two random cards. A clicked Card passes its element to TurnCard, which
 * remembers the first card in openCard and compares the second with it. A match raises the found
 * count, and the last one starts the winner effect; a mismatch starts timed sequences that turn
 * both cards back. Presses are blocked per card and for the whole panel, and the two blocks are
 * lifted separately.
 */
#include "level/memory_cards.h"

#include <array>
#include <string_view>

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "level/game_manager.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

// The picture set of each memory-card level and which of its pictures become faces 0 to 5.
struct PictureSet {
    int level;
    std::string_view path;
    std::array<int, MemoryCard::kFaces> pictures;
};
// The numbers index the loaded pictures: on level 9, face 1 uses picture 3 and face 5 uses picture
// 7.
constexpr std::array<PictureSet, 8> kPictureSets{{
    {9, "Sprites/Memory cards/Level 9", {0, 3, 4, 5, 6, 7}},
    {18, "Sprites/Memory cards/Level 18", {0, 1, 4, 5, 6, 2}},
    {27, "Sprites/Memory cards/Level 27", {0, 1, 3, 5, 6, 2}},
    {36, "Sprites/Memory cards/Level 36", {0, 1, 3, 5, 4, 2}},
    {45, "Sprites/Memory cards/Level 45", {0, 1, 3, 5, 4, 2}},
    {54, "Sprites/Memory cards/Level 54", {0, 1, 3, 5, 4, 2}},
    {64, "Sprites/Memory cards/Level 64", {0, 1, 2, 3, 4, 5}},
    {72, "Sprites/Memory cards/Level 72", {0, 1, 2, 3, 4, 5}},
}};

// Child indexes start at 0, so both constants mean the second child; reordering the children in a
// level breaks the lookup.
constexpr std::size_t kCardsPanelChild = 1;
constexpr std::size_t kCardFaceChild = 1;
// The panel opens again after 1 second, but a mismatched pair only after 1.5 + 1.0 = 2.5 seconds,
// so another card can be turned while those two are still on their way back.
constexpr double kBlockSeconds = 1.0;
constexpr double kShowFacesSeconds = 1.5;
constexpr double kTurnBackSeconds = 1.0;
constexpr std::string_view kFlipToFaceClip = "Flip Card To Face";
constexpr std::string_view kFlipToShirtClip = "Flip Card To Shirt";

Card* CardOn(engine::Element* card) { return card ? card->GetComponent<Card>() : nullptr; }

}  // namespace

void MemoryCard::Awake() {
    game = App().FindObjectOfType<GameManager>();
    cardsPanel = GetElement().Child(kCardsPanelChild);
    // Faces start as empty sprites and stay so if the level number has no set or a picture is
    // missing.
    cardFaces.assign(kFaces, engine::Sprite{});
    int levelNum = game ? game->LevelNum() : 0;
    for (const auto& set : kPictureSets) {
        if (set.level != levelNum) continue;
        std::vector<engine::Sprite> pictures = App().GetResources().LoadAllPictures(set.path);
        for (int i = 0; i < kFaces; ++i) {
            auto at = static_cast<std::size_t>(set.pictures[static_cast<std::size_t>(i)]);
            if (at < pictures.size())
                cardFaces[static_cast<std::size_t>(i)] = pictures[at];
            else
                App().GetLog().Error(std::string(set.path) + " holds no picture " + std::to_string(at));
        }
    }
    cards.assign(kCards, nullptr);
    foundСards = 0;
    clickSound = App().FindSound(tags::kClick);
    LoadTextTable(App(), kUiTable, asset, UIelement);
}

void MemoryCard::Start() {
    ShooseCardFaces();
    SetLabel(App(), hintText, UIelement, entries::ui::kFindAllPairs);
}

void MemoryCard::ShooseCardFaces() {
    for (int face = 0; face < kFaces; ++face) {
        for (int copy = 0; copy < 2; ++copy) {
            engine::Element* card = nullptr;
            Card* dealt = nullptr;
            // Draws until it hits a card with an empty face; SetFace below then marks that card as
            // taken. The draw counts from 1, so r = 5 means child 4.
            do {
                int r = App().GetRandom().Range(1, kCards + 1);
                card = cardsPanel ? cardsPanel->Child(static_cast<std::size_t>(r - 1)) : nullptr;
                dealt = CardOn(card);
                if (!dealt) {
                    App().GetLog().Error(GetElement().Path() + ": the cards panel needs " +
                                         std::to_string(kCards) + " cards, card " + std::to_string(r) +
                                         " is missing");
                    // A missing card ends the whole deal, leaving the remaining cards without
                    // faces.
                    return;
                }
            } while (!dealt->Face().Empty());
            const engine::Sprite& picture = cardFaces[static_cast<std::size_t>(face)];
            if (engine::Element* shown = card->Child(kCardFaceChild))
                if (auto* img = shown->GetComponent<engine::Image>()) img->sprite = picture;
            dealt->SetFace(picture);
        }
    }
}

void MemoryCard::CheckProgress() {
    if (foundСards == kFaces && game) game->StartSequence(game->WinnerEffect());
}

void MemoryCard::TurnCard(engine::Element* card) {
    Card* turned = CardOn(card);
    if (!turned) return;
    // Blocked before anything else, so a second click can't pair the card with itself. Matched
    // cards are never unblocked and stay face up.
    SetTakesPresses(card, false);
    engine::PlaySound(turned->cardSound);
    engine::PlayClip(card, kFlipToFaceClip);
    if (!openCard) {
        openCard = card;
        return;
    }
    StartSequence(BlockFlips());
    Card* first = CardOn(openCard);
    // Pairs are recognised by equal faces, which is why both copies are dealt the same sprite.
    if (first && first->Face() == turned->Face()) {
        ++foundСards;
        CheckProgress();
    } else {
        StartSequence(FlipCardToShirt(card));
        // The element is passed by value into the sequence, which outlives this call, so clearing
        // openCard below doesn't affect it.
        StartSequence(FlipCardToShirt(openCard));
    }
    openCard = nullptr;
}

engine::Sequence MemoryCard::FlipCardToShirt(engine::Element* card) {
    co_await engine::Wait(kShowFacesSeconds);
    if (Card* turned = CardOn(card)) engine::PlaySound(turned->cardSound);
    engine::PlayClip(card, kFlipToShirtClip);
    co_await engine::Wait(kTurnBackSeconds);
    // Accepts presses again only once the turn-back time is over, so the card can't be reopened in
    // the middle of its flip.
    SetTakesPresses(card, true);
}

engine::Sequence MemoryCard::BlockFlips() {
    SetTakesPresses(cardsPanel, false);
    co_await engine::Wait(kBlockSeconds);
    SetTakesPresses(cardsPanel, true);
}

void Card::Awake() {
    game = App().FindObjectOfType<MemoryCard>();
    cardSound = App().FindSound(tags::kCard);
}

void Card::OnPointerClick() {
    if (game) game->TurnCard(&GetElement());
}

}  // namespace bay
