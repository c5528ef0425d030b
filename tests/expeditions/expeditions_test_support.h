#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/keys.h"
#include "core/localization.h"
#include "menu/menu_test_support.h"

namespace bay::testing {

// A date text of the harness culture, `offset` away from the fake clock's local now.
inline std::string DateFromNow(GameHarness& h, std::chrono::seconds offset) {
    return h.App().GetDates().Format(h.Clock().LocalNow() + offset);
}

// Opens a panel through its navigation button and lets the fade-out run out.
inline void OpenFromMenu(GameHarness& h, std::string_view button) {
    ASSERT_TRUE(PressAndSettle(h, button)) << h.Drive().Problem();
}

}  // namespace bay::testing
