#pragma once

#include "platform/geometry.h"

namespace desktop {

// Where the 1080x1920 reference screen lies in a window of some pixel size: scaled to fit and
// centred, with bars on the two sides that do not fit.
struct Viewport {
    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 1.0f;    // output pixels per reference pixel
    float originX = 0.0f;  // output pixel of the reference screen's top left corner
    float originY = 0.0f;

    static Viewport Fit(int outputWidth, int outputHeight);
    engine::Vec2 ToReference(float pixelX, float pixelY) const;
    engine::Vec2 ToPixels(engine::Vec2 reference) const;
    // The reference screen in output pixels, rounded outwards to whole pixels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
};

}  // namespace desktop
