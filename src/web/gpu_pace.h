#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

namespace web {

// Keeps the page's drawing in step with the graphics processor. The page hands each frame over
// and goes on at once; a graphics processor slower than the frames (a software one, a weak phone)
// would let them pile up, and then some later call waits seconds for the pile, or the next page
// of the tab does. A fence after each frame tells, without waiting, whether it has been drawn:
// until it has, the page draws no new one (the game itself runs on). Without WebGL 2 there are no
// fences and every frame is drawn.
class GpuPace {
public:
    GpuPace() = default;
    ~GpuPace();
    GpuPace(const GpuPace&) = delete;
    GpuPace& operator=(const GpuPace&) = delete;

    // Whether fences can be used (the context is WebGL 2); call once the renderer is made.
    void Start(bool fences) { fences_ = fences; }
    // After a frame is handed over.
    void Presented();
    // True while the last frame handed over is still being drawn: draw no new one yet.
    bool Behind();
    // Frames not drawn because the last one was not done.
    std::uint64_t Held() const { return held_; }

private:
    bool fences_ = false;
    GLsync last_ = nullptr;
    std::uint64_t held_ = 0;
};

}  // namespace web
