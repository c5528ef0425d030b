#include "desktop/pixel_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'D', 'B', 'P', 'X'};
// Bump when the layout of an entry or the rasteriser's output changes: old entries then miss.
constexpr std::uint32_t kFormatVersion = 1;
constexpr int kLargestSide = 8192;
constexpr const char* kExtension = ".px";

struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t contentHash;
    std::uint32_t keyWidth;
    std::uint32_t keyHeight;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

// A fast checksum of the pixels, eight bytes at a time: enough to tell a damaged entry.
std::uint64_t Checksum(const std::vector<std::uint32_t>& argb) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ argb.size();
    std::size_t i = 0;
    for (; i + 1 < argb.size(); i += 2) {
        std::uint64_t word = (static_cast<std::uint64_t>(argb[i + 1]) << 32) | argb[i];
        h = (h ^ word) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    if (i < argb.size()) h = (h ^ argb[i]) * 0x100000001B3ull;
    return h;
}

bool ValidSide(std::uint32_t side) { return side >= 1 && side <= static_cast<std::uint32_t>(kLargestSide); }

// The pixels an entry may hold for the box it is named by: the rasteriser fills the box in the
// picture's own shape, so one side meets the box and neither passes it (one pixel of rounding
// either way). Anything else is not what was asked for, however sound its checksum: drawn, it
// would be garbage, and a huge one costs its whole size in memory.
bool FitsBox(std::uint32_t width, std::uint32_t height, std::uint32_t boxWidth, std::uint32_t boxHeight) {
    if (!ValidSide(width) || !ValidSide(height)) return false;
    if (width > boxWidth + 1 || height > boxHeight + 1) return false;
    return width + 1 >= boxWidth || height + 1 >= boxHeight;
}

}  // namespace

std::uint64_t ContentHash(std::string_view bytes) {
    // FNV-1a, 64 bits, with the length folded in.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ (static_cast<std::uint64_t>(bytes.size()) * 0x9E3779B97F4A7C15ull);
}

fs::path PixelDiskCache::EntryFile(std::uint64_t contentHash, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(contentHash), width,
                  height, kExtension);
    return folder_ / name;
}

std::optional<Pixels> PixelDiskCache::Load(std::uint64_t contentHash, int width, int height) const {
    fs::path file = EntryFile(contentHash, width, height);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kFormatVersion ||
        h.contentHash != contentHash || h.keyWidth != static_cast<std::uint32_t>(width) ||
        h.keyHeight != static_cast<std::uint32_t>(height) || !FitsBox(h.width, h.height, h.keyWidth, h.keyHeight))
        return std::nullopt;
    std::error_code ec;
    const std::uintmax_t expected = sizeof h + std::uintmax_t{h.width} * h.height * 4;
    if (fs::file_size(file, ec) != expected || ec) return std::nullopt;
    Pixels p;
    p.width = static_cast<int>(h.width);
    p.height = static_cast<int>(h.height);
    p.argb.resize(std::size_t{h.width} * h.height);
    if (!in.read(reinterpret_cast<char*>(p.argb.data()), static_cast<std::streamsize>(p.argb.size() * 4)))
        return std::nullopt;
    if (Checksum(p.argb) != h.checksum) return std::nullopt;
    // Used now: the trimming keeps it over entries nobody asked for lately.
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    return p;
}

bool PixelDiskCache::Store(std::uint64_t contentHash, int width, int height, const Pixels& pixels) const {
    if (width < 1 || height < 1 || pixels.width < 1 || pixels.height < 1 ||
        !FitsBox(static_cast<std::uint32_t>(pixels.width), static_cast<std::uint32_t>(pixels.height),
                 static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)) ||
        pixels.argb.size() != std::size_t(pixels.width) * std::size_t(pixels.height))
        return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::path file = EntryFile(contentHash, width, height);
    static std::atomic<unsigned> counter{0};
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.contentHash = contentHash;
    h.keyWidth = static_cast<std::uint32_t>(width);
    h.keyHeight = static_cast<std::uint32_t>(height);
    h.width = static_cast<std::uint32_t>(pixels.width);
    h.height = static_cast<std::uint32_t>(pixels.height);
    h.checksum = Checksum(pixels.argb);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pixels.argb.data()),
                  static_cast<std::streamsize>(pixels.argb.size() * 4));
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void PixelDiskCache::Trim(std::uintmax_t maxBytes) const {
    struct Entry {
        fs::path file;
        fs::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // A temporary file a writer left behind when it was stopped halfway.
        if (it->path().filename().string().find(std::string(kExtension) + ".tmp-") != std::string::npos) {
            if (it->last_write_time(ec) < fs::file_time_type::clock::now() - std::chrono::hours(1))
                fs::remove(it->path(), ec);
            continue;
        }
        if (it->path().extension() != kExtension) continue;
        Entry e{it->path(), it->last_write_time(ec), it->file_size(ec)};
        if (ec) continue;
        total += e.bytes;
        entries.push_back(std::move(e));
    }
    if (total <= maxBytes) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const auto& e : entries) {
        if (total <= maxBytes) break;
        if (fs::remove(e.file, ec)) total -= e.bytes;
    }
}

}  // namespace desktop
