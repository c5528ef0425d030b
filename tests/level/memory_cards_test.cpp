// The memory-card level: the deal, the turn-back timeline of a wrong pair, the win at six pairs.
#include "level/memory_cards.h"

#include <map>

#include "level/level_test_support.h"

namespace bay::testing {
namespace {

class LevelMemoryCards : public GameScreenTest {
protected:
    void SetUp() override { Enter(9); }

    engine::Element* Cards() { return game.Find(LevelPath(9) + "/Cards"); }
    std::string CardPath(std::size_t i) { return Cards()->Child(i)->Path(); }
    const engine::Sprite& FaceOf(std::size_t i) { return Cards()->Child(i)->GetComponent<Card>()->Face(); }
    bool TakesPresses(engine::Element* e) {
        return e->GetComponent<engine::InputBlockingGroup>()->TakesPresses();
    }
    // The cards by their picture.
    std::map<std::string, std::vector<std::size_t>> Pairs() {
        std::map<std::string, std::vector<std::size_t>> pairs;
        for (std::size_t i = 0; i < 12; ++i) pairs[FaceOf(i).path].push_back(i);
        return pairs;
    }
};

TEST_F(LevelMemoryCards, DealPicturesZeroAndThreeToSevenTwiceEach) {
    const std::string set = "Sprites/Memory cards/Level 9/";
    auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 6u);
    for (const char* n : {"00", "03", "04", "05", "06", "07"}) {
        // The count is asserted first because operator[] below would insert an empty entry for a
        // missing picture.
        ASSERT_EQ(pairs.count(set + n), 1u) << n;
        EXPECT_EQ(pairs[set + n].size(), 2u) << n;
    }
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(Cards()->Child(i)->Child(1)->GetComponent<engine::Image>()->sprite, FaceOf(i));
    EXPECT_EQ(game.Label(LevelPath(9) + "/Instruction"), UiText(2));
}

TEST_F(LevelMemoryCards, AWrongPairTurnsBackOnTheTimeline) {
    auto pairs = Pairs();
    // The map is sorted by path, so a and b show the first two pictures, 00 and 03, and make a
    // wrong pair wherever the deal put them.
    std::size_t a = pairs.begin()->second[0];
    std::size_t b = std::next(pairs.begin())->second[0];
    engine::Element* cardA = Cards()->Child(a);

    EXPECT_TRUE(game.Press(CardPath(a)));
    EXPECT_EQ(game.ClipPlays(CardPath(a), "Flip Card To Face"), 1);
    EXPECT_TRUE(game.Press(CardPath(b)));
    EXPECT_EQ(game.SoundPlays("Card"), 2);

    game.Run(0.9);
    EXPECT_FALSE(TakesPresses(Cards()));  // the whole panel is blocked for a second
    game.Run(0.1);
    EXPECT_TRUE(TakesPresses(Cards()));
    // The panel is free again at 1.0 s, yet card a stays face up until 1.5 s.
    EXPECT_EQ(game.ClipPlays(CardPath(a), "Flip Card To Shirt"), 0);

    game.Run(0.4);
    EXPECT_EQ(game.ClipPlays(CardPath(a), "Flip Card To Shirt"), 0);
    game.Run(0.1);  // 1.5 s after the second card
    EXPECT_EQ(game.ClipPlays(CardPath(a), "Flip Card To Shirt"), 1);
    EXPECT_EQ(game.ClipPlays(CardPath(b), "Flip Card To Shirt"), 1);
    EXPECT_EQ(game.SoundPlays("Card"), 4);
    // The turned-back card has a block of its own, apart from the panel's, which ended at 1.0 s.
    EXPECT_FALSE(TakesPresses(cardA));

    game.Run(0.9);
    EXPECT_FALSE(TakesPresses(cardA));
    game.Run(0.1);  // 2.5 s after the second card
    EXPECT_TRUE(TakesPresses(cardA));
    EXPECT_TRUE(game.Press(CardPath(a)));
    EXPECT_EQ(Manager().correctAns, 0);
}

TEST_F(LevelMemoryCards, AThirdCardCanBeTurnedOnceThePanelIsFree) {
    auto pairs = Pairs();
    std::size_t a = pairs.begin()->second[0];
    std::size_t b = std::next(pairs.begin())->second[0];
    std::size_t c = std::next(pairs.begin(), 2)->second[0];
    EXPECT_TRUE(game.Press(CardPath(a)));
    EXPECT_TRUE(game.Press(CardPath(b)));
    game.Run(0.5);
    EXPECT_FALSE(game.Press(CardPath(c)));
    EXPECT_EQ(game.ClipPlays(CardPath(c), "Flip Card To Face"), 0);
    game.Run(0.5);
    EXPECT_TRUE(game.Press(CardPath(c))) << game.Drive().Problem();
    // Card c is already the open card at 1.0 s, although a and b turn back at 1.5 s.
    EXPECT_EQ(game.App().FindObjectOfType<MemoryCard>()->OpenCard(), Cards()->Child(c));
}

TEST_F(LevelMemoryCards, SixPairsWinOnceWithFullCoins) {
    auto* memory = game.App().FindObjectOfType<MemoryCard>();
    int found = 0;
    for (auto& [face, cards] : Pairs()) {
        EXPECT_TRUE(game.Press(CardPath(cards[0])));
        EXPECT_TRUE(game.Press(CardPath(cards[1])));
        // The count rises with the second press itself, before any time has run.
        EXPECT_EQ(memory->FoundСards(), ++found);
        // Waits out the panel's block; without it the first press of the next pair would be
        // refused.
        game.Run(1.0);
    }
    game.Run(2.5);
    ASSERT_TRUE(game.Shown(kWinnerPanel));
    EXPECT_EQ(game.Label(kWinCount), "30");
    EXPECT_EQ(game.Label(kWinDouble), "60");
    EXPECT_EQ(game.Store().SavedInt("Level"), 10);
    EXPECT_EQ(game.SoundPlays("Confetti"), 1);
    game.Run(2.0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(game.Shown(std::string(kStarsEffect) + "/Star " + std::to_string(i)));
}

}  // namespace
}  // namespace bay::testing
