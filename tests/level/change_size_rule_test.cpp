// The rule that the differences levels' changes get smaller as the game goes on, and the content
// guide's table of them, on small made-up measurements: the greyscale test applies both to the
// real pictures.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/change_sizes.h"

namespace {

using bay::testing::ChangeSizeFaults;
using bay::testing::ChangeSizes;
using bay::testing::LevelBand;

const std::vector<LevelBand> kThreeBands = {{1, 2}, {3, 4}, {5, 6}};
constexpr int kFloor = 110;

// Levels 1 to 6 with these changes each; a level given none is not a differences level.
ChangeSizes SixLevels(const std::vector<std::vector<int>>& changes) {
    ChangeSizes sizes;
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (!changes[i].empty()) sizes[static_cast<int>(i) + 1] = changes[i];
    return sizes;
}

struct RuleCase {
    const char* what;
    ChangeSizes sizes;
    std::vector<std::string> pieces;  // pieces of the one fault it shows; none when it keeps the rule
};

TEST(ChangeSizeRule, FaultsEveryBandThatDoesNotGetSmaller) {
    const std::vector<RuleCase> cases = {
        {"every band smaller than the one before",
         SixLevels({{500, 900, 1000}, {400, 800, 900}, {300, 700}, {320, 600}, {200, 400}, {150, 500}}),
         {}},
        {"the middle band's smallest changes fall but its medians stay as large",
         SixLevels({{500, 900}, {500, 900}, {300, 900}, {300, 900}, {200, 400}, {200, 400}}),
         {"levels 3-4 do not get smaller"}},
        {"the last band's medians fall but its smallest changes do not",
         SixLevels({{500, 900}, {500, 900}, {300, 700}, {300, 700}, {300, 400}, {320, 400}}),
         {"levels 5-6 do not get smaller"}},
        {"the last band is smaller than the first but not than the one just before it",
         SixLevels({{500, 900}, {500, 900}, {200, 500}, {200, 500}, {300, 700}, {300, 700}}),
         {"levels 5-6 do not get smaller than levels 3-4"}},
        {"a change too small to find on a phone",
         SixLevels({{500, 900}, {500, 900}, {300, 700}, {109, 700}, {200, 400}, {200, 400}}),
         {"level 4, difference 1: 109 px"}},
        {"a band without any level",
         SixLevels({{500, 900}, {500, 900}, {}, {}, {200, 400}, {200, 400}}),
         {"levels 3-4 hold no differences level"}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = ChangeSizeFaults(c.sizes, kThreeBands, kFloor);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        for (const std::string& piece : c.pieces)
            EXPECT_NE(all.find(piece), std::string::npos) << "missing \"" << piece << "\" in:" << all;
        EXPECT_EQ(faults.size(), c.pieces.empty() ? 0u : 1u) << all;
    }
}

// A band's figure is the middle of its levels' values, the mean of the two middle ones for an even
// count, so that one odd level cannot decide the band alone.
TEST(ChangeSizeRule, TakesTheMiddleOfTheBandsLevels) {
    const ChangeSizes sizes = {{1, {100, 900}}, {2, {300, 700}}, {3, {1000, 2000}}, {4, {200, 600}}};
    const bay::testing::BandFigures f = bay::testing::FiguresOf(sizes, {1, 4});
    EXPECT_EQ(f.levels, 4);
    EXPECT_DOUBLE_EQ(f.smallest, 250);  // smallest changes 100, 200, 300, 1000
    EXPECT_DOUBLE_EQ(f.median, 800);    // medians 600, 700, 900, 2000 (the upper middle of a level's two)
}

TEST(ChangeSizeTable, RowsGiveTheCountTheSmallestAndTheUpperMiddle) {
    const ChangeSizes sizes = {{7, {520, 130, 300, 900}}, {12, {400, 200, 600}}};
    EXPECT_EQ(
        bay::testing::ChangeSizeTable(sizes),
        "| Level | Differences | Smallest change (px) | Median change (px) |\n| --- | --- | --- | --- |\n"
        "| 7 | 4 | 130 | 520 |\n| 12 | 3 | 200 | 400 |\n");
}

TEST(ChangeSizeTable, IsReadBetweenItsMarkers) {
    const std::string begin = "<!-- begin -->", end = "<!-- end -->";
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> section;
    };
    const std::vector<Case> cases = {
        {"framed by blank lines", "intro\n<!-- begin -->\n\n| a |\n| b |\n\n<!-- end -->\nmore",
         "| a |\n| b |\n"},
        {"right against the markers", "<!-- begin -->\n| a |\n<!-- end -->", "| a |\n"},
        {"empty", "<!-- begin -->\n\n<!-- end -->", ""},
        {"no end marker", "<!-- begin -->\n| a |\n", std::nullopt},
        {"the end before the begin", "<!-- end -->\n| a |\n<!-- begin -->", std::nullopt},
        {"no begin marker", "| a |\n<!-- end -->", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bay::testing::MarkedSection(c.text, begin, end), c.section);
    }
}

}  // namespace
