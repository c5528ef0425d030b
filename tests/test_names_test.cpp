// Every parameterised case carries a name of its own, so that CTest's list and a failure report
// say which case it is (a bare index such as "/3" says nothing once the table changes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

TEST(TestNames, EveryParameterisedCaseIsNamed) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    std::string unnamed;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.value_param() == nullptr) continue;
            std::string name = test.name();
            std::string last = name.substr(name.rfind('/') + 1);
            if (std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
                unnamed += "\n  " + std::string(suite.name()) + "." + name;
        }
    }
    EXPECT_TRUE(unnamed.empty())
        << "give these cases a name generator (INSTANTIATE_TEST_SUITE_P's last argument):" << unnamed;
}

}  // namespace
