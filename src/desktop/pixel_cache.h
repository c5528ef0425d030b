#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace desktop {

// A rasterised picture: 32-bit pixels, alpha in the top byte, then red, green, blue (ARGB8888),
// rows top to bottom without padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// A 64-bit hash of a picture file's bytes: the cache's name for "this version of the file".
std::uint64_t ContentHash(std::string_view bytes);

// Rasterised pictures kept on disk between runs, so that a second start uploads pictures instead
// of rasterising them. An entry is named by the source's content hash and the pixel size asked
// for; it records both again in its header, with the size of the pixels and a checksum over them,
// so a truncated, corrupt or foreign file reads as a miss (and the next store rewrites it).
// Entries are written whole to a temporary file and renamed into place: a reader never sees half
// of one. Safe to use from several threads and processes at once.
class PixelDiskCache {
public:
    explicit PixelDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // The pixels stored for this source and requested size; empty on a miss or a bad entry.
    std::optional<Pixels> Load(std::uint64_t contentHash, int width, int height) const;
    // Stores (or replaces) the entry; false when the folder cannot be written (the game goes on).
    bool Store(std::uint64_t contentHash, int width, int height, const Pixels& pixels) const;
    // Deletes the entries used longest ago until the rest fit in `maxBytes`.
    void Trim(std::uintmax_t maxBytes) const;
    std::filesystem::path EntryFile(std::uint64_t contentHash, int width, int height) const;

private:
    std::filesystem::path folder_;
};

// What the window build lets its picture cache grow to on disk.
inline constexpr std::uintmax_t kPixelCacheBytes = 256ull * 1024 * 1024;

}  // namespace desktop
