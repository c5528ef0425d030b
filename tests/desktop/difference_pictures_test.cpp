// The two pictures of every differences level, drawn by the game's own rasteriser and seen in
// greyscale, as a player without colour vision sees them: each listed difference must change a
// clear patch of brightness at its place, and nothing may change anywhere else.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/level_controller.h"
#include "platform/ui.h"
#include "support/content_levels.h"
#include "support/game_harness.h"
#include "support/svg_greys.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
// A pixel counts as changed when its grey level moves by a tenth of the range or more.
constexpr int kVisibleStep = 26;
// A difference shows at least this many changed pixels.
constexpr int kMinChanged = 60;

struct Spot {
    float x, y, r;
};

// Grey levels (0..255) of a picture drawn at the size the game shows it.
std::vector<int> Greys(const std::string& file) { return bay::testing::SvgGreys(file, kWidth, kHeight); }

// For a failing level: the left picture dimmed, changes inside the listed places green, changes
// outside them red, saved where the test's other pictures go.
void SaveChangeMap(int level, const std::vector<int>& a, const std::vector<int>& b,
                   const std::vector<bool>& listed) {
    SDL_Surface* map = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!map) return;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto at = static_cast<std::size_t>(y * kWidth + x);
            const Uint32 grey = static_cast<Uint32>(a[at] / 3);
            Uint32 colour = 0xff000000u | grey << 16 | grey << 8 | grey;
            if (a[at] != b[at]) colour = listed[at] ? 0xff00c000u : 0xffff2020u;
            static_cast<Uint32*>(map->pixels)[y * (map->pitch / 4) + x] = colour;
        }
    const std::filesystem::path folder =
        std::filesystem::path(BAY_TEST_BINARY_DIR) / "test-output" / "differences";
    std::filesystem::create_directories(folder);
    IMG_SavePNG(map, (folder / ("Level " + std::to_string(level) + ".png")).string().c_str());
    SDL_FreeSurface(map);
}

// The size of each level's changes (pixels whose grey moves by a tenth or more), smallest and
// median, written beside the test's other pictures for the content guide's table.
void SaveChangeSizes(const std::vector<std::pair<int, std::vector<int>>>& sizes) {
    const std::filesystem::path folder =
        std::filesystem::path(BAY_TEST_BINARY_DIR) / "test-output" / "differences";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "change-sizes.md");
    out << "| Level | Differences | Smallest change (px) | Median change (px) |\n| --- | --- | --- | --- |\n";
    for (auto [level, changed] : sizes) {
        std::sort(changed.begin(), changed.end());
        out << "| " << level << " | " << changed.size() << " | " << changed.front() << " | "
            << changed[changed.size() / 2] << " |\n";
    }
}

TEST(DifferencePictures, EveryDifferenceShowsInGreyAndNothingElseChanges) {
    int levels = 0;
    std::vector<std::pair<int, std::vector<int>>> sizes;
    for (int number = 1; number <= bay::testing::ContentLevelCount(); ++number) {
        bay::testing::GameHarness game;
        game.Store().SetInt("Hearts", 3);
        game.Store().SetInt("Level", number);
        game.LoadScreen(1);
        auto* manager = game.App().FindObjectOfType<bay::GameManager>();
        bay::LevelController* level = manager->CurrentLevelController();
        if (!level || level->levelType != bay::LevelController::Type::differences) continue;
        SCOPED_TRACE("level " + std::to_string(number));
        ++levels;
        const std::string root = manager->currentLevel->Path();
        engine::Element* left = game.Find(root + "/Left Picture");
        engine::Element* right = game.Find(root + "/Right Picture");
        ASSERT_TRUE(left && right);
        const auto file = [&](engine::Element* e) {
            auto path = game.App().GetResources().PictureFile(e->GetComponent<engine::Image>()->sprite);
            return path ? path->string() : std::string();
        };
        const std::vector<int> a = Greys(file(left)), b = Greys(file(right));
        ASSERT_EQ(a.size(), static_cast<std::size_t>(kWidth * kHeight)) << IMG_GetError();
        ASSERT_EQ(b.size(), a.size()) << IMG_GetError();

        // The spots, in the pictures' own coordinates, from the level's difference elements.
        const engine::RectF origin = left->WorldRect();
        std::vector<Spot> spots;
        for (int i = 1; i <= level->Answers(); ++i) {
            engine::Element* d = game.Find(root + "/Difference " + std::to_string(i));
            ASSERT_NE(d, nullptr) << i;
            const engine::RectF r = d->WorldRect();
            spots.push_back({r.x + r.w / 2 - origin.x, r.y + r.h / 2 - origin.y, r.w / 2});
        }
        std::vector<int> changedIn(spots.size(), 0);
        std::vector<bool> listed(a.size(), false);
        int changedOutside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto at = static_cast<std::size_t>(y * kWidth + x);
                const int step = std::abs(a[at] - b[at]);
                bool inside = false;
                for (std::size_t s = 0; s < spots.size(); ++s) {
                    const float dx = x + 0.5f - spots[s].x, dy = y + 0.5f - spots[s].y;
                    if (dx * dx + dy * dy <= (spots[s].r + 1) * (spots[s].r + 1)) {
                        inside = true;
                        listed[at] = true;
                        if (step >= kVisibleStep) ++changedIn[s];
                    }
                }
                if (!inside && step > 2) ++changedOutside;
            }
        bool faint = false;
        for (std::size_t s = 0; s < spots.size(); ++s) {
            EXPECT_GE(changedIn[s], kMinChanged) << "difference " << s + 1 << " barely shows in grey";
            faint = faint || changedIn[s] < kMinChanged;
        }
        EXPECT_EQ(changedOutside, 0) << "pixels change outside the listed differences";
        if (!changedIn.empty()) sizes.push_back({number, changedIn});
        if (faint || changedOutside > 0) SaveChangeMap(number, a, b, listed);
    }
    EXPECT_GT(levels, 20);
    SaveChangeSizes(sizes);
}

// The hint marker must show on a pale sky and in a dark cave alike: its drawn part holds both a
// dark and a bright band, each a good share of it.
TEST(DifferencePictures, TheHintMarkerHoldsDarkAndBrightBands) {
    bay::testing::GameHarness game;
    game.Store().SetInt("Hearts", 3);
    game.Store().SetInt("Level", 1);
    game.LoadScreen(1);
    engine::Element* marker = game.Find("Canvas/Game Panel/Level 1/Difference 1/Hint Marker");
    ASSERT_NE(marker, nullptr);
    auto file = game.App().GetResources().PictureFile(marker->GetComponent<engine::Image>()->sprite);
    ASSERT_TRUE(file);
    SDL_RWops* rw = SDL_RWFromFile(file->string().c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, 100, 100);
    SDL_RWclose(rw);
    ASSERT_NE(drawn, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    ASSERT_NE(s, nullptr);
    int opaque = 0, dark = 0, bright = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            if ((p >> 24) < 200) continue;
            ++opaque;
            const double grey = 0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
            dark += grey < 60;
            bright += grey > 200;
        }
    SDL_FreeSurface(s);
    ASSERT_GT(opaque, 0);
    EXPECT_GE(dark * 5, opaque) << "too little of the marker is dark to show on a pale picture";
    EXPECT_GE(bright * 5, opaque) << "too little of the marker is bright to show on a dark picture";
    // The middle stays clear, so the difference itself remains in view.
    EXPECT_LT(opaque, 100 * 100 / 2);
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
