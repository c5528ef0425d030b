// The pictures of the picture riddles, drawn by the game's own rasteriser: a riddle that sets its
// things on cards (a row to continue, a square to fill) keeps each drawing on its card, since a
// thing spilling over its card's edge reads as two things, or as part of the next card; and no
// wrong option looks like the right one.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/svg_greys.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 500;
// The ring looked at lies this far outside a card's edge (past the card's own outline).
constexpr int kRingFrom = 3, kRingTo = 5;
// Background under the ring varies smoothly; a drawing's outline or fill differs by far more.
constexpr int kMaxStep = 28;

struct Card {
    int x, y, w, h;
};

std::vector<int> Greys(const std::filesystem::path& file) {
    return bay::testing::SvgGreys(file, kWidth, kHeight);
}

// Level number and its cards, from the riddles' manifest ("cards": "x y w h; x y w h").
std::vector<std::pair<int, std::vector<Card>>> CardsOfRiddles(const std::string& manifest) {
    std::vector<std::pair<int, std::vector<Card>>> out;
    const std::regex level(R"re(\n  "(\d+)": \{)re"), cards(R"re("cards": "([^"]*)")re");
    std::vector<std::pair<int, std::size_t>> starts;
    for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), level);
         it != std::sregex_iterator(); ++it)
        starts.push_back({std::stoi((*it)[1]), static_cast<std::size_t>(it->position())});
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].second : manifest.size();
        const std::string entry = manifest.substr(starts[i].second, end - starts[i].second);
        std::smatch m;
        if (!std::regex_search(entry, m, cards)) continue;
        std::vector<Card> list;
        std::stringstream all(m[1].str());
        std::string one;
        while (std::getline(all, one, ';')) {
            Card c{};
            std::stringstream(one) >> c.x >> c.y >> c.w >> c.h;
            list.push_back(c);
        }
        out.push_back({starts[i].first, list});
    }
    return out;
}

// The pixels of the ring around a card that differ from the ring's usual brightness there: the
// ring's median, taken per side along the card (a row for the top and bottom, a column each side).
int SpilledPixels(const std::vector<int>& grey, const Card& c) {
    int spilled = 0;
    auto side = [&](int x0, int y0, int x1, int y1) {
        std::vector<int> values;
        for (int y = std::max(0, y0); y <= std::min(kHeight - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(kWidth - 1, x1); ++x)
                values.push_back(grey[static_cast<std::size_t>(y * kWidth + x)]);
        if (values.empty()) return;
        std::vector<int> sorted = values;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const int median = sorted[sorted.size() / 2];
        for (int v : values) spilled += std::abs(v - median) > kMaxStep;
    };
    // Corners are left out: a card's rounded corner shows the ring's background unevenly.
    const int in = 16;
    side(c.x + in, c.y - kRingTo, c.x + c.w - in, c.y - kRingFrom);              // above
    side(c.x + in, c.y + c.h + kRingFrom, c.x + c.w - in, c.y + c.h + kRingTo);  // below
    side(c.x - kRingTo, c.y + in, c.x - kRingFrom, c.y + c.h - in);              // left
    side(c.x + c.w + kRingFrom, c.y + in, c.x + c.w + kRingTo, c.y + c.h - in);  // right
    return spilled;
}

// Level number and the position of its right option, for every riddle of the manifest.
std::vector<std::pair<int, int>> RightOptions(const std::string& manifest) {
    std::vector<std::pair<int, int>> out;
    const std::regex entry(R"re(\n  "(\d+)": \{[^}]*?"correct": (\d+))re");
    for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), entry);
         it != std::sregex_iterator(); ++it)
        out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    return out;
}

// Pixels of two pictures of one size whose grey levels differ by more than a drawing's edge does.
int DifferentPixels(const std::vector<int>& a, const std::vector<int>& b) {
    int different = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) different += std::abs(a[i] - b[i]) > 40;
    return different;
}

std::string ManifestText() {
    std::ifstream in(std::filesystem::path(BAY_CONTENT_DIR) / "Sprites" / "Levels" / "puzzles.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RiddlePictures, EveryDrawingStaysOnItsCard) {
    const std::filesystem::path levels = std::filesystem::path(BAY_CONTENT_DIR) / "Sprites" / "Levels";
    const auto riddles = CardsOfRiddles(ManifestText());
    ASSERT_GE(riddles.size(), 4u) << "the manifest lists no cards";
    for (const auto& [level, cards] : riddles) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto grey = Greys(levels / ("Level " + std::to_string(level)) / "question.svg");
        ASSERT_EQ(grey.size(), static_cast<std::size_t>(kWidth * kHeight)) << IMG_GetError();
        for (std::size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(SpilledPixels(grey, cards[i]), 0)
                << "the drawing on card " << i + 1 << " runs over its edge";
    }
}

// A wrong option drawn just like the right one is a second right answer: a thing that looks the
// same turned left for right, or a turn that comes full circle. The smallest real difference among
// the riddles (a key's teeth, a ship's flag) is some 1200 of the option's 90000 pixels.
TEST(RiddlePictures, TheRightOptionLooksUnlikeEveryWrongOne) {
    constexpr int kSide = 300, kLeastDifference = 400;
    const std::filesystem::path levels = std::filesystem::path(BAY_CONTENT_DIR) / "Sprites" / "Levels";
    const auto riddles = RightOptions(ManifestText());
    ASSERT_GE(riddles.size(), 10u) << "the manifest lists no riddles";
    for (const auto& [level, correct] : riddles) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto folder = levels / ("Level " + std::to_string(level));
        const auto option = [&](int i) {
            return bay::testing::SvgGreys(folder / ("option_" + std::to_string(i) + ".svg"), kSide, kSide);
        };
        const auto right = option(correct);
        ASSERT_EQ(right.size(), static_cast<std::size_t>(kSide * kSide)) << IMG_GetError();
        for (int i = 0; i < 4; ++i) {
            if (i == correct) continue;
            const auto wrong = option(i);
            ASSERT_EQ(wrong.size(), right.size()) << IMG_GetError();
            EXPECT_GE(DifferentPixels(right, wrong), kLeastDifference)
                << "option " << i << " looks like the right option " << correct;
        }
    }
}

// The check itself: a card drawn over by a dark stroke across its edge is caught, a clean one not.
TEST(RiddlePictures, TheCheckSeesAStrokeAcrossACardsEdge) {
    std::vector<int> grey(static_cast<std::size_t>(kWidth * kHeight), 230);
    const Card card{100, 150, 131, 200};
    EXPECT_EQ(SpilledPixels(grey, card), 0);
    for (int x = 95; x < 110; ++x)
        for (int y = 240; y < 250; ++y) grey[static_cast<std::size_t>(y * kWidth + x)] = 40;
    EXPECT_GT(SpilledPixels(grey, card), 0);
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
