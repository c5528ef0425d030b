// Pictures away from the watched frames: the disk cache of rasterised pixels, the worker pool and
// the texture cache fed by it, and the next screen's pictures asked for during the fade before it.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "core/keys.h"
#include "desktop/picture_jobs.h"
#include "desktop/picture_size.h"
#include "desktop/pixel_cache.h"
#include "desktop/sdl_session.h"
#include "desktop/textures.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/game_harness.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCoin = "Sprites/UI/coin";

desktop::Pixels Gradient(int w, int h) {
    desktop::Pixels p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.argb.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 7 + y * 131));
    return p;
}

TEST(PixelDiskCache, StoresAndFindsPixelsByContentAndSize) {
    const bay::testing::ScratchFolder folder("pixels-hit");
    desktop::PixelDiskCache cache(folder.Path());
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
    const bay::testing::ScratchFolder folder("pixels-corrupt");
    desktop::PixelDiskCache cache(folder.Path());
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
        {"pixels of another size, with their own sound checksum, under this name's header",
         [](const fs::path& f) {
             desktop::PixelDiskCache other(f.parent_path());
             const auto same = desktop::ContentHash("picture");
             other.Store(same, 64, 32, Gradient(64, 32));
             std::fstream io(other.EntryFile(same, 64, 32), std::ios::in | std::ios::out | std::ios::binary);
             const std::uint32_t key[2] = {16, 16};  // the header's box: this entry's
             io.seekp(16);
             io.write(reinterpret_cast<const char*>(key), sizeof key);
             io.close();
             fs::rename(other.EntryFile(same, 64, 32), f);
         }},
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
    const bay::testing::ScratchFolder folder("pixels-trim");
    desktop::PixelDiskCache cache(folder.Path());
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
    const bay::testing::ScratchFolder folder("pictures-workers");
    const fs::path& disk = folder.Path();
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

// Where no thread may start (the web page), a courier takes the pictures elsewhere: no more than
// it has room for at once, the rest queued where a resize can still drop them, and what comes back
// is uploaded like a worker's picture.
TEST_F(PictureLoading, ACourierTakesPicturesWithinItsRoomAndTheirPixelsComeBackLater) {
    struct Courier final : desktop::PictureCourier {
        std::vector<desktop::PictureKey> sent;
        int Capacity() const override { return 2; }
        void Send(const desktop::PictureKey& key, const fs::path&) override { sent.push_back(key); }
    } courier;
    desktop::PictureWorkers workers(courier);
    desktop::PictureCache cache(renderer, workers);
    EXPECT_FALSE(cache.Picture(resources, log, kCoin, 48, 48)) << "made inside the frame";
    EXPECT_FALSE(cache.Picture(resources, log, kCoin, 64, 64));
    EXPECT_FALSE(cache.Picture(resources, log, kCoin, 80, 80));
    ASSERT_EQ(courier.sent.size(), 2u) << "past the courier's room";
    cache.EndFrame();
    workers.WaitUntilIdle();  // must not wait for what only the event loop brings
    EXPECT_TRUE(cache.Pending());

    // The third was not drawn in the next frame (the window was resized past it): dropped unsent.
    EXPECT_FALSE(cache.Picture(resources, log, kCoin, 48, 48));
    EXPECT_FALSE(cache.Picture(resources, log, kCoin, 64, 64));
    cache.EndFrame();

    auto pixels = [](int side) {
        desktop::Pixels p;
        p.width = p.height = side;
        p.argb.assign(static_cast<std::size_t>(side) * side, 0xFF336699u);
        return p;
    };
    workers.Deliver({courier.sent[0], pixels(48), {}});
    workers.Deliver({courier.sent[0], pixels(48), {}});  // a stray second answer counts once
    desktop::PictureWorkers::Finished neverSent;
    neverSent.key = desktop::PictureKey{kCoin, 80, 80};
    neverSent.pixels = pixels(80);
    workers.Deliver(std::move(neverSent));  // ignored
    EXPECT_EQ(courier.sent.size(), 2u) << "the dropped picture went out after all";
    EXPECT_EQ(cache.UploadFinished(log), 1);
    desktop::TextureRef t = cache.Picture(resources, log, kCoin, 48, 48);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.width, 48);
    EXPECT_TRUE(cache.Pending());
    workers.Deliver({courier.sent[1], std::nullopt, "the worker ran out of memory"});
    EXPECT_EQ(cache.UploadFinished(log), 0);
    EXPECT_FALSE(cache.Pending());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("ran out of memory"), std::string::npos) << log.errors[0];
    EXPECT_EQ(workers.Rasterised(), 2u);
}

// A picture comes out as ARGB8888 whatever its own layout: colour with alpha, plain colour and a
// palette as SDL's own conversion gives them, and a transparent colour (a tRNS chunk on plain
// colour) or palette entries with alpha as transparent pixels.
TEST_F(PictureLoading, PicturesOfEveryLayoutComeOutAsArgbWithTheirTransparency) {
    const bay::testing::ScratchFolder folder("pictures-layouts");
    const fs::path& dir = folder.Path();
    desktop::PictureWorkers workers(0, std::nullopt);
    auto make = [&](const std::string& name, const fs::path& file) {
        workers.Request({name, 0, 0}, file);
        auto done = workers.TakeFinished();
        EXPECT_EQ(done.size(), 1u);
        EXPECT_TRUE(!done.empty() && done[0].pixels) << name;
        return !done.empty() && done[0].pixels ? *done[0].pixels : desktop::Pixels{};
    };
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_INDEX8};
    for (Uint32 format : formats) {
        const std::string name = SDL_GetPixelFormatName(format);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, SDL_BITSPERPIXEL(format), format);
        ASSERT_NE(s, nullptr) << name;
        if (s->format->palette) {
            SDL_Color colors[4] = {{0, 0, 0, 255}, {250, 10, 20, 255}, {5, 200, 90, 255}, {30, 40, 220, 255}};
            SDL_SetPaletteColors(s->format->palette, colors, 0, 4);
        }
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Rect px{x, y, 1, 1};
                const int i = (x + 2 * y) % 4;
                SDL_FillRect(s, &px,
                             s->format->palette ? static_cast<Uint32>(i)
                                                : SDL_MapRGBA(s->format, static_cast<Uint8>(60 * i), 90,
                                                              static_cast<Uint8>(255 - 50 * i),
                                                              static_cast<Uint8>(255 - 60 * i)));
            }
        const fs::path file = dir / (name + ".png");
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << name;
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(expected, nullptr);
        const desktop::Pixels got = make(name, file);
        ASSERT_EQ(got.width, expected->w);
        ASSERT_EQ(got.height, expected->h);
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x)
                EXPECT_EQ(got.argb[static_cast<std::size_t>(y * got.width + x)],
                          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) +
                                                          y * expected->pitch)[x])
                    << name << " at " << x << "," << y;
        SDL_FreeSurface(expected);
    }

    // An SVG comes from the rasteriser in its own channel order.
    const fs::path svg = dir / "red.svg";
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                          "<rect width=\"8\" height=\"8\" fill=\"#fa0a14\"/></svg>";
    workers.Request({"red", 8, 8}, svg);
    auto red = workers.TakeFinished();
    ASSERT_EQ(red.size(), 1u);
    ASSERT_TRUE(red[0].pixels) << red[0].error;
    EXPECT_EQ(red[0].pixels->argb[4 * 8 + 4], 0xFFFA0A14u);

    // 3 x 2 pixels of three colours, (x + y) % 3: 0 90 255, 250 10 20, 5 200 90. The first is the
    // transparent colour of the plain one; the palette one gives them alpha 0, 128 and 255.
    struct Fixture {
        const char* name;
        std::string bytes;
        Uint32 alpha[3];
    };
    const Fixture fixtures[] = {
        {"rgb-trns",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00"
                     "\x00\x00\x02\x08\x02\x00\x00\x00\x12\x16\xf1\x4d\x00\x00\x00\x06\x74\x52\x4e\x53\x00"
                     "\x00\x00\x5a\x00\xff\x22\x8f\x43\x7a\x00\x00\x00\x17\x49\x44\x41\x54\x78\x9c\x63\x60"
                     "\x88\xfa\xff\x8b\x4b\x84\xf5\x44\x14\x03\x94\x8a\xfa\x0f\x00\x46\xeb\x07\x31\x30\x9a"
                     "\x07\xbf\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     98),
         {0x00, 0xFF, 0xFF}},
        {"palette-trns",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00"
                     "\x00\x00\x02\x08\x03\x00\x00\x00\xaa\xaa\x96\x28\x00\x00\x00\x09\x50\x4c\x54\x45\x00"
                     "\x5a\xff\xfa\x0a\x14\x05\xc8\x5a\x7a\x27\x89\xaf\x00\x00\x00\x02\x74\x52\x4e\x53\x00"
                     "\x80\x9b\x2b\x4e\x18\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x64\x02\x21"
                     "\x00\x00\x1f\x00\x07\x09\xb7\x43\x76\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     105),
         {0x00, 0x80, 0xFF}},
    };
    const Uint32 rgb[3] = {0x005AFF, 0xFA0A14, 0x05C85A};
    for (const auto& f : fixtures) {
        const fs::path file = dir / (std::string(f.name) + ".png");
        std::ofstream(file, std::ios::binary) << f.bytes;
        const desktop::Pixels got = make(f.name, file);
        ASSERT_EQ(got.width, 3) << f.name;
        ASSERT_EQ(got.height, 2) << f.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const int i = (x + y) % 3;
                const Uint32 pixel = got.argb[static_cast<std::size_t>(y * 3 + x)];
                EXPECT_EQ(pixel >> 24, f.alpha[i]) << f.name << " at " << x << "," << y;
                if (f.alpha[i] != 0) {
                    EXPECT_EQ(pixel & 0xFFFFFFu, rgb[i]) << f.name << " at " << x << "," << y;
                }
            }
    }
}

// A picture that would cost too much is not made, and the message names its file: too many bytes
// to read, or too many pixels once rasterised (a damaged size in an SVG or in a PNG's header).
TEST_F(PictureLoading, APictureTooLargeInBytesOrPixelsIsRefusedNamingItsFile) {
    const bay::testing::ScratchFolder folder("pictures-limits");
    const fs::path& dir = folder.Path();
    const std::size_t kPast = 8u << 20;  // padding that takes a small picture past 8 MiB
    const std::string svgHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">";
    const std::string rect = "<rect width=\"8\" height=\"8\" fill=\"#fa0a14\"/>";
    // A PNG header (signature, IHDR) of the given size; nothing after it is needed to be refused.
    const auto pngHeader = [](std::uint32_t w, std::uint32_t h) {
        std::string bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16);
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
        return bytes + std::string("\x08\x06\x00\x00\x00", 5);
    };
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;  // the box asked for
        const char* expected;
    };
    const Case cases[] = {
        {"tall.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"100000\" viewBox=\"0 0 1 100000\">" +
             rect + "</svg>",
         48, 48, "would be 48 x 4800000 pixels"},
        {"wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100000 1\">" + rect + "</svg>",
         4096, 4096, "pixels, more than a picture may have"},
        {"heavy.svg", svgHead + rect + "<!--" + std::string(kPast, ' ') + "--></svg>", 48,
         48, "larger than 8388608 bytes"},
        {"huge.png", pngHeader(30000, 30000), 0, 0, "would be 30000 x 30000 pixels"},
        {"heavy.png", pngHeader(2, 2) + std::string(kPast, '\0'), 0, 0,
         "larger than 8388608 bytes"},
        {"fake.png", svgHead + rect + "</svg>", 0, 0, "not a PNG picture"},
    };
    desktop::PictureWorkers workers(0, std::nullopt);
    for (const auto& c : cases) {
        const fs::path file = dir / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        workers.Request({c.name, c.width, c.height}, file);
        auto done = workers.TakeFinished();
        ASSERT_EQ(done.size(), 1u) << c.name;
        EXPECT_FALSE(done[0].pixels) << c.name;
        EXPECT_NE(done[0].error.find(file.string() + ":"), std::string::npos) << c.name << ": " << done[0].error;
        EXPECT_NE(done[0].error.find(c.expected), std::string::npos) << c.name << ": " << done[0].error;
    }
    // Within the limits the same shapes are made, at the size that covers the box.
    const fs::path tall = dir / "tall-enough.svg";
    std::ofstream(tall) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"100\">" << rect
                        << "</svg>";
    workers.Request({"tall-enough", 48, 48}, tall);
    auto done = workers.TakeFinished();
    ASSERT_EQ(done.size(), 1u);
    ASSERT_TRUE(done[0].pixels) << done[0].error;
    EXPECT_EQ(done[0].pixels->width, 48);
    EXPECT_EQ(done[0].pixels->height, 4800);
}

// A picture file is read whole, byte for byte, whatever its size up to the limit; one byte past
// it is refused, and so is a source that never ends (no size to go by: it is read in steps).
TEST(PictureFiles, AreReadWholeUpToTheLimitAndNoFurther) {
    const bay::testing::ScratchFolder folder("picture-files");
    const std::size_t kLimit = desktop::kMaxPictureBytes;
    struct Case {
        std::size_t bytes;
        bool readable;
    };
    const Case cases[] = {{0, true},         {1, true},
                          {4096, true},      {(64u << 10) - 1, true},
                          {64u << 10, true}, {(64u << 10) + 1, true},
                          {kLimit, true},    {kLimit + 1, false}};
    for (const Case& c : cases) {
        const fs::path file = folder.Path() / ("file-" + std::to_string(c.bytes));
        std::string written(c.bytes, '\0');
        for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<char>(i * 131 + i / 251);
        std::ofstream(file, std::ios::binary) << written;
        std::string error;
        const std::optional<std::string> read = desktop::ReadPictureFile(file, error);
        if (!c.readable) {
            EXPECT_FALSE(read) << c.bytes;
            EXPECT_NE(error.find("larger than"), std::string::npos) << c.bytes << ": " << error;
            continue;
        }
        ASSERT_TRUE(read) << c.bytes << ": " << error;
        EXPECT_EQ(read->size(), c.bytes);
        EXPECT_TRUE(*read == written) << c.bytes << " bytes came back changed";
    }
    std::string error;
    EXPECT_FALSE(desktop::ReadPictureFile("/dev/zero", error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(desktop::ReadPictureFile(folder.Path() / "absent.svg", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// A rounded rectangle's pixel is white with its share inside the outline as alpha: one minus the
// distance of its centre past the outline, plus a half, within 0 and 1.
TEST(RoundedRects, EachPixelIsWhiteWithItsShareInsideTheOutline) {
    struct Case {
        int width, height, radius;
    };
    for (const Case c : {Case{1, 1, 0}, Case{7, 5, 0}, Case{7, 5, 2}, Case{40, 18, 9}, Case{33, 90, 16},
                         Case{64, 64, 32}, Case{101, 37, 1}}) {
        const desktop::Pixels p = desktop::RoundedRectPixels(c.width, c.height, c.radius);
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        ASSERT_EQ(p.argb.size(), static_cast<std::size_t>(c.width * c.height));
        const float r = static_cast<float>(c.radius);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float cx = std::clamp(px, r, c.width - r), cy = std::clamp(py, r, c.height - r);
                const float past = r > 0.0f ? std::hypot(px - cx, py - cy) - r : -1.0f;
                const auto alpha =
                    static_cast<std::uint32_t>(std::lround(std::clamp(0.5f - past, 0.0f, 1.0f) * 255.0f));
                wrong += p.argb[static_cast<std::size_t>(y * c.width + x)] != (alpha << 24 | 0x00FFFFFFu);
            }
        EXPECT_EQ(wrong, 0) << c.width << " x " << c.height << ", radius " << c.radius;
    }
    // The corners are open, the middle full.
    const desktop::Pixels p = desktop::RoundedRectPixels(40, 18, 9);
    EXPECT_EQ(p.argb.front() >> 24, 0u);
    EXPECT_EQ(p.argb[9 * 40 + 20] >> 24, 255u);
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
