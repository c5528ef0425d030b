#pragma once

// The two screens by the index their scene files carry.
namespace bay {

inline constexpr int kMenuScreen = 0;
inline constexpr int kGameScreen = 1;

}  // namespace bay
