// Pictures away from the watched frames: the disk cache of rasterised pixels, the worker pool and
// the texture cache fed by it, and the next screen's pictures asked for during the fade before it.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "core/keys.h"
#include "desktop/picture_jobs.h"
#include "desktop/pixel_cache.h"
#include "desktop/sdl_session.h"
#include "desktop/textures.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCoin = "Sprites/UI/coin";

// A folder of its own under the build tree, emptied first.
fs::path FreshFolder(const std::string& name) {
    fs::path dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

desktop::Pixels Gradient(int w, int h) {
    desktop::Pixels p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.argb.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 7 + y * 131));
    return p;
}

TEST(PixelDiskCache, StoresAndFindsPixelsByContentAndSize) {
    desktop::PixelDiskCache cache(FreshFolder("pixels-hit"));
    const auto hash = desktop::ContentHash("<svg/>");
    EXPECT_FALSE(cache.Load(hash, 40, 30)) << "an empty cache has nothing";
    desktop::Pixels stored = Gradient(40, 27);  // rasterised to its own shape inside the 40 x 30 box
    ASSERT_TRUE(cache.Store(hash, 40, 30, stored));
    auto found = cache.Load(hash, 40, 30);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->width, 40);
    EXPECT_EQ(found->height, 27);
    EXPECT_EQ(found->argb, stored.argb);
    // Another size or another version of the file is another entry.
    EXPECT_FALSE(cache.Load(hash, 41, 30));
    EXPECT_FALSE(cache.Load(desktop::ContentHash("<svg />"), 40, 30));
    EXPECT_NE(desktop::ContentHash("<svg/>"), desktop::ContentHash("<svg />"));
}

// A damaged entry reads as a miss, and storing again mends it.
TEST(PixelDiskCache, ACorruptOrForeignEntryIsIgnoredAndRewritten) {
    desktop::PixelDiskCache cache(FreshFolder("pixels-corrupt"));
    const auto hash = desktop::ContentHash("picture");
    const desktop::Pixels pixels = Gradient(16, 16);
    const fs::path file = cache.EntryFile(hash, 16, 16);
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"a flipped pixel byte",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(100);
             io.put('\x5a');
         }},
        {"a cut-off tail", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 9); }},
        {"a bad header",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.put('X');
         }},
        {"an empty file", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"another entry's file under this name",
         [](const fs::path& f) {
             desktop::PixelDiskCache other(f.parent_path());
             other.Store(desktop::ContentHash("other"), 16, 16, Gradient(16, 16));
             fs::rename(other.EntryFile(desktop::ContentHash("other"), 16, 16), f);
         }},
    };
    for (const auto& d : damages) {
        ASSERT_TRUE(cache.Store(hash, 16, 16, pixels));
        d.apply(file);
        EXPECT_FALSE(cache.Load(hash, 16, 16)) << d.what;
        ASSERT_TRUE(cache.Store(hash, 16, 16, pixels)) << d.what;
        auto mended = cache.Load(hash, 16, 16);
        ASSERT_TRUE(mended) << d.what;
        EXPECT_EQ(mended->argb, pixels.argb) << d.what;
    }
    // Written whole through a temporary file: nothing else is left in the folder.
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(cache.Folder())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(PixelDiskCache, TrimmingDropsTheEntriesUsedLongestAgo) {
    desktop::PixelDiskCache cache(FreshFolder("pixels-trim"));
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(cache.Store(static_cast<std::uint64_t>(i), 32, 32, Gradient(32, 32)));
        fs::last_write_time(cache.EntryFile(static_cast<std::uint64_t>(i), 32, 32),
                            now - std::chrono::hours(4 - i));
    }
    const fs::path leftOver = cache.EntryFile(9, 32, 32).string() + ".tmp-1-1";  // a writer stopped halfway
    std::ofstream(leftOver) << "half";
    fs::last_write_time(leftOver, now - std::chrono::hours(2));
    ASSERT_TRUE(cache.Load(0, 32, 32));  // the oldest, used again now
    const auto entry = fs::file_size(cache.EntryFile(0, 32, 32));
    cache.Trim(2 * entry);
    EXPECT_TRUE(cache.Load(0, 32, 32));
    EXPECT_FALSE(cache.Load(1, 32, 32));
    EXPECT_FALSE(cache.Load(2, 32, 32));
    EXPECT_TRUE(cache.Load(3, 32, 32));
    EXPECT_FALSE(fs::exists(leftOver));
}

class PictureLoading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    desktop::SdlSession sdl{desktop::SdlSession::Use::offscreen};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::MemoryLog log;
    engine::Resources resources{BAY_CONTENT_DIR, log};
};

// A picture asked for in a frame comes from a worker; it becomes a texture only when the main
// thread uploads what the workers finished, and a second start finds it on disk.
TEST_F(PictureLoading, WorkersMakePicturesAndTheMainThreadUploadsThem) {
    const fs::path disk = FreshFolder("pictures-workers");
    {
        desktop::PictureWorkers workers(2, desktop::PixelDiskCache(disk));
        desktop::PictureCache cache(renderer, workers);
        EXPECT_FALSE(cache.Picture(resources, log, kCoin, 48, 48)) << "made inside the frame";
        workers.WaitUntilIdle();
        EXPECT_FALSE(cache.Has(kCoin, 48, 48)) << "uploaded by a worker thread";
        EXPECT_TRUE(cache.Pending());
        EXPECT_EQ(cache.UploadFinished(log), 1);
        EXPECT_TRUE(cache.Has(kCoin, 48, 48));
        desktop::TextureRef t = cache.Picture(resources, log, kCoin, 48, 48);
        ASSERT_TRUE(t);
        EXPECT_EQ(std::max(t.width, t.height), 48);
        EXPECT_EQ(workers.Rasterised(), 1u);

        // At a new size (a resize) the old texture stands in until the new one arrives.
        desktop::TextureRef standIn = cache.Picture(resources, log, kCoin, 96, 96);
        EXPECT_EQ(standIn.texture, t.texture);
        cache.EndFrame();
        cache.Settle(log);
        EXPECT_EQ(cache.Picture(resources, log, kCoin, 96, 96).width, 96);
        cache.EndFrame();
        EXPECT_FALSE(cache.Has(kCoin, 48, 48)) << "the stand-in outlived its replacement";
        EXPECT_TRUE(log.errors.empty());
    }
    desktop::PictureWorkers again(2, desktop::PixelDiskCache(disk));
    desktop::PictureCache cache(renderer, again);
    cache.Picture(resources, log, kCoin, 48, 48);
    cache.Settle(log);
    EXPECT_TRUE(cache.Has(kCoin, 48, 48));
    EXPECT_EQ(again.FromDisk(), 1u);
    EXPECT_EQ(again.Rasterised(), 0u);
}

// Without threads (offscreen captures) the picture is there in the frame that asks for it.
TEST_F(PictureLoading, WorkersWithoutThreadsMakeThePictureAtOnce) {
    desktop::PictureWorkers workers(0, std::nullopt);
    desktop::PictureCache cache(renderer, workers);
    EXPECT_TRUE(cache.Picture(resources, log, kCoin, 48, 48));
    EXPECT_FALSE(cache.Picture(resources, log, "Sprites/UI/no such picture", 48, 48));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(cache.Pending());
}

// Records what the engine names ahead of a screen.
class RecordingPreparer final : public engine::PicturePreparer {
public:
    void Prepare(engine::Resources&, const std::vector<engine::PictureUse>& pictures) override {
        calls.push_back(pictures);
    }
    bool Named(const std::string& path) const {
        for (const auto& call : calls)
            for (const auto& use : call)
                if (use.path == path && use.width > 0.0f && use.height > 0.0f) return true;
        return false;
    }
    std::vector<std::vector<engine::PictureUse>> calls;
};

TEST(ScreenPictures, TheGameScreensPicturesAreNamedDuringTheFadeBeforeIt) {
    bay::testing::GameHarness game;
    game.Store().SetInt(bay::keys::kLevel, 4);
    game.Store().SetInt(bay::keys::kLevelMessages, 4);
    auto recorder = std::make_unique<RecordingPreparer>();
    auto* preparer = recorder.get();
    game.App().GetServices().pictures = std::move(recorder);
    game.LoadScreen(0);
    game.Run(1.0);
    ASSERT_TRUE(game.Press("Canvas/Main Panel/Start Button Panel/Start Button")) << game.Drive().Problem();
    EXPECT_EQ(game.ScreenName(), "Menu") << "the fade has not run out yet";
    ASSERT_EQ(preparer->calls.size(), 1u);
    EXPECT_TRUE(preparer->Named("Sprites/UI/bg_game"));
    EXPECT_TRUE(preparer->Named("Sprites/Levels/Level 4/left")) << "the level's own pictures";
    EXPECT_FALSE(preparer->Named("Sprites/UI/bg_menu"));
    game.Run(1.5);
    EXPECT_EQ(game.ScreenName(), "Game");
    EXPECT_TRUE(game.Log().errors.empty());
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
