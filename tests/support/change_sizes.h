#pragma once

// How large the differences levels' changes are, and the rule that they get smaller as the game
// goes on: measured by the greyscale test of the pictures, tabled in the content guide.

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bay::testing {

// Each differences level's changes, by level number: the pixels whose grey moves by a tenth of the
// range, one count for each listed difference.
using ChangeSizes = std::map<int, std::vector<int>>;

// A run of levels whose changes are judged together, first and last inclusive.
struct LevelBand {
    int first = 0, last = 0;
};

// A level's smallest change and its median one (the upper middle of an even count, as the table
// shows it).
inline int SmallestChange(std::vector<int> sizes) { return *std::min_element(sizes.begin(), sizes.end()); }
inline int MedianChange(std::vector<int> sizes) {
    std::sort(sizes.begin(), sizes.end());
    return sizes[sizes.size() / 2];
}

// The content guide's table of the change sizes, one row a level.
inline std::string ChangeSizeTable(const ChangeSizes& sizes) {
    std::ostringstream out;
    out << "| Level | Differences | Smallest change (px) | Median change (px) |\n| --- | --- | --- | --- |\n";
    for (const auto& [level, changed] : sizes) {
        if (changed.empty()) continue;
        out << "| " << level << " | " << changed.size() << " | " << SmallestChange(changed) << " | "
            << MedianChange(changed) << " |\n";
    }
    return out.str();
}

// The text between a begin and an end marker line (both excluded), without the blank lines that
// frame it; nothing when either marker is missing or they come in the wrong order.
inline std::optional<std::string> MarkedSection(const std::string& text, const std::string& begin,
                                                const std::string& end) {
    const std::size_t a = text.find(begin);
    if (a == std::string::npos) return std::nullopt;
    const std::size_t from = a + begin.size();
    const std::size_t b = text.find(end, from);
    if (b == std::string::npos) return std::nullopt;
    std::string body = text.substr(from, b - from);
    const std::size_t first = body.find_first_not_of('\n');
    if (first == std::string::npos) return std::string();
    const std::size_t last = body.find_last_not_of('\n');
    return body.substr(first, last - first + 1) + "\n";
}

// What a band's levels show: the median of their smallest changes and the median of their median
// changes (the middle of the levels' values; the mean of the two middle ones for an even count).
struct BandFigures {
    double smallest = 0, median = 0;
    int levels = 0;
};

inline double MiddleOf(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

inline BandFigures FiguresOf(const ChangeSizes& sizes, LevelBand band) {
    std::vector<int> smallest, median;
    for (const auto& [level, changed] : sizes) {
        if (level < band.first || level > band.last || changed.empty()) continue;
        smallest.push_back(SmallestChange(changed));
        median.push_back(MedianChange(changed));
    }
    BandFigures f;
    f.levels = static_cast<int>(smallest.size());
    if (f.levels == 0) return f;
    f.smallest = MiddleOf(smallest);
    f.median = MiddleOf(median);
    return f;
}

inline std::string BandName(LevelBand band) {
    return "levels " + std::to_string(band.first) + "-" + std::to_string(band.last);
}

// Everything wrong with the rule that changes get smaller as the game goes on:
// - no change of any level is under `findable` pixels (a player on a phone must still find it);
// - each band of `bands`, in order, has both a lower median of its levels' smallest changes and a
//   lower median of their median changes than the band before it.
inline std::vector<std::string> ChangeSizeFaults(const ChangeSizes& sizes,
                                                 const std::vector<LevelBand>& bands, int findable) {
    std::vector<std::string> faults;
    for (const auto& [level, changed] : sizes)
        for (std::size_t i = 0; i < changed.size(); ++i)
            if (changed[i] < findable)
                faults.push_back("level " + std::to_string(level) + ", difference " + std::to_string(i + 1) +
                                 ": " + std::to_string(changed[i]) +
                                 " px is too small to find on a phone (under " + std::to_string(findable) +
                                 ")");
    std::optional<LevelBand> previous;
    for (LevelBand band : bands) {
        const BandFigures now = FiguresOf(sizes, band);
        if (now.levels == 0) {
            faults.push_back(BandName(band) + " hold no differences level");
            continue;
        }
        if (previous) {
            const BandFigures before = FiguresOf(sizes, *previous);
            if (!(now.smallest < before.smallest && now.median < before.median)) {
                std::ostringstream fault;
                fault << BandName(band) << " do not get smaller than " << BandName(*previous) << " (smallest "
                      << now.smallest << " against " << before.smallest << ", median " << now.median
                      << " against " << before.median << ")";
                faults.push_back(fault.str());
            }
        }
        previous = band;
    }
    return faults;
}

}  // namespace bay::testing
