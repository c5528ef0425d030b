// The graphics driver's shader cache is spared a disk with no room left: its writes through a
// memory map would end the game with SIGBUS there.
#ifdef BAY_HAVE_DESKTOP
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "desktop/sdl_session.h"
#include "support/scoped_variable.h"

namespace {

using bay::testing::ScopedVariable;

TEST(ShaderCache, IsSwitchedOffOnlyWhereItsDiskHasTooLittleRoom) {
    const auto folder = std::filesystem::temp_directory_path() / "bay-shader-cache-not-made-yet" / "mesa";
    ScopedVariable cacheDir("MESA_SHADER_CACHE_DIR", folder.c_str());
    {
        ScopedVariable off("MESA_SHADER_CACHE_DISABLE", nullptr);
        EXPECT_EQ(desktop::SpareTheShaderCacheAFullDisk(0), "");
        EXPECT_EQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
        // No disk has this much room: the cache goes off, and the log is told where.
        const std::string said =
            desktop::SpareTheShaderCacheAFullDisk(std::numeric_limits<std::uintmax_t>::max());
        EXPECT_NE(said.find(std::filesystem::temp_directory_path().string()), std::string::npos) << said;
        ASSERT_NE(std::getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
        EXPECT_STREQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), "true");
    }
    {
        // The player's own setting stands, whatever it is.
        ScopedVariable off("MESA_SHADER_CACHE_DISABLE", "false");
        EXPECT_EQ(desktop::SpareTheShaderCacheAFullDisk(std::numeric_limits<std::uintmax_t>::max()), "");
        EXPECT_STREQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), "false");
    }
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
