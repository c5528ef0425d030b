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
#include <sstream>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/level_controller.h"
#include "platform/ui.h"
#include "support/change_sizes.h"
#include "support/game_harness.h"
#include "support/svg_greys.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
// A pixel counts as changed when its grey level moves by a tenth of the range or more.
constexpr int kVisibleStep = 26;
// A difference shows at least this many changed pixels.
constexpr int kMinChanged = 60;
// ... and, to be found on a phone's small screen, no fewer than this.
constexpr int kFindableOnAPhone = 110;
// The bands of later levels whose changes must get smaller one after the other.
const std::vector<bay::testing::LevelBand> kBands = {{21, 31}, {33, 44}, {47, 58}, {60, 71}};
// The markers around the change-size table in the content guide.
constexpr const char* kTableBegin = "<!-- change-size table: measured by the DifferencePictures test -->";
constexpr const char* kTableEnd = "<!-- end of the change-size table -->";

struct Spot {
    float x, y, r;
};

// Grey levels (0..255) of a picture drawn at the size the game shows it.
std::vector<int> Greys(const std::string& file) { return bay::testing::SvgGreys(file, kWidth, kHeight); }

// Where the test leaves its pictures and tables, in the build folder.
std::filesystem::path OutputFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(BAY_TEST_BINARY_DIR) / "test-output" / "differences";
    std::filesystem::create_directories(folder);
    return folder;
}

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
    const std::filesystem::path folder = OutputFolder();
    IMG_SavePNG(map, (folder / ("Level " + std::to_string(level) + ".png")).string().c_str());
    SDL_FreeSurface(map);
}

// Every differences level measured once a run: each listed difference's changed pixels, and what
// is wrong with the level's pictures (a faint difference, a change outside the spots).
struct Measurement {
    bay::testing::ChangeSizes sizes;
    std::vector<std::string> faults;
    int levels = 0;
};

std::string LevelName(int number) { return "level " + std::to_string(number); }

void MeasureLevel(int number, Measurement& m) {
    bay::testing::GameHarness game;
    game.Store().SetInt("Hearts", 3);
    game.Store().SetInt("Level", number);
    game.LoadScreen(1);
    auto* manager = game.App().FindObjectOfType<bay::GameManager>();
    bay::LevelController* level = manager->CurrentLevelController();
    if (!level || level->levelType != bay::LevelController::Type::differences) return;
    ++m.levels;
    const std::string root = manager->currentLevel->Path();
    engine::Element* left = game.Find(root + "/Left Picture");
    engine::Element* right = game.Find(root + "/Right Picture");
    if (!left || !right) {
        m.faults.push_back(LevelName(number) + ": a picture element is missing");
        return;
    }
    const auto file = [&](engine::Element* e) {
        auto path = game.App().GetResources().PictureFile(e->GetComponent<engine::Image>()->sprite);
        return path ? path->string() : std::string();
    };
    const std::vector<int> a = Greys(file(left)), b = Greys(file(right));
    if (a.size() != static_cast<std::size_t>(kWidth * kHeight) || b.size() != a.size()) {
        m.faults.push_back(LevelName(number) + ": a picture cannot be drawn: " + IMG_GetError());
        return;
    }

    // The spots, in the pictures' own coordinates, from the level's difference elements.
    const engine::RectF origin = left->WorldRect();
    std::vector<Spot> spots;
    for (int i = 1; i <= level->Answers(); ++i) {
        engine::Element* d = game.Find(root + "/Difference " + std::to_string(i));
        if (!d) {
            m.faults.push_back(LevelName(number) + ": no element Difference " + std::to_string(i));
            return;
        }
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
    for (std::size_t s = 0; s < spots.size(); ++s)
        if (changedIn[s] < kMinChanged) {
            m.faults.push_back(LevelName(number) + ", difference " + std::to_string(s + 1) +
                               " barely shows in grey: " + std::to_string(changedIn[s]) + " pixels");
            faint = true;
        }
    if (changedOutside > 0)
        m.faults.push_back(LevelName(number) + ": " + std::to_string(changedOutside) +
                           " pixels change outside the listed differences");
    if (!changedIn.empty()) m.sizes[number] = changedIn;
    if (faint || changedOutside > 0) SaveChangeMap(number, a, b, listed);
}

// The size of each level's changes, smallest and median, written beside the test's other pictures
// for the content guide's table, and every change's size in the level's own order, for whoever
// tunes a scene.
void SaveChangeSizes(const bay::testing::ChangeSizes& sizes) {
    const std::filesystem::path folder = OutputFolder();
    std::ofstream(folder / "change-sizes.md") << bay::testing::ChangeSizeTable(sizes);
    std::ofstream each(folder / "each-change.txt");
    for (const auto& [level, changed] : sizes) {
        each << LevelName(level) << ":";
        for (int c : changed) each << " " << c;
        each << "\n";
    }
}

const Measurement& Measured() {
    static const Measurement measured = [] {
        Measurement m;
        for (int number = 1; number <= 72; ++number) MeasureLevel(number, m);
        SaveChangeSizes(m.sizes);
        return m;
    }();
    return measured;
}

TEST(DifferencePictures, EveryDifferenceShowsInGreyAndNothingElseChanges) {
    const Measurement& m = Measured();
    for (const std::string& fault : m.faults) ADD_FAILURE() << fault;
    EXPECT_GT(m.levels, 20);
}

// The content guide's table of the change sizes is the one this test measures, so that it cannot
// be left behind when a scene changes.
TEST(DifferencePictures, TheContentGuideTablesTheChangeSizesAsMeasured) {
    const std::filesystem::path guide = std::filesystem::path(BAY_CONTENT_DIR) / "README.md";
    std::ifstream in(guide);
    ASSERT_TRUE(in) << guide;
    std::stringstream text;
    text << in.rdbuf();
    const auto table = bay::testing::MarkedSection(text.str(), kTableBegin, kTableEnd);
    ASSERT_TRUE(table) << "content/README.md has no change-size table between \"" << kTableBegin
                       << "\" and \"" << kTableEnd << "\"";
    EXPECT_EQ(*table, bay::testing::ChangeSizeTable(Measured().sizes))
        << "content/README.md's change-size table is stale: run python3 tools/change_sizes.py (it copies "
        << (OutputFolder() / "change-sizes.md").string() << ", which this test has just written)";
}

// The changes get smaller as the game goes on, band by band from level 21, and every one stays
// large enough to find on a phone.
TEST(DifferencePictures, ChangesGetSmallerBandByBand) {
    const std::vector<std::string> faults =
        bay::testing::ChangeSizeFaults(Measured().sizes, kBands, kFindableOnAPhone);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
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
