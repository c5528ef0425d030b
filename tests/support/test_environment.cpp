// The environment of every test and of the programs they start: SDL's dummy video and sound
// drivers (a test never opens a real window or sound device unless it names another driver), and
// the content folder for the program, which a build made for installing finds only through
// $DOUBLOON_BAY_CONTENT outside its installed layout.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TestEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("DOUBLOON_BAY_CONTENT", BAY_CONTENT_DIR, 0);
    }
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestEnvironment);

}  // namespace
