/*
 * Maps between output pixels and a fixed reference space that is scaled evenly to fit the output
 * and centred in it, with bars on the sides left over.
 */
#include "desktop/viewport.h"

#include <algorithm>
#include <cmath>

namespace desktop {

Viewport Viewport::Fit(int outputWidth, int outputHeight) {
    Viewport v;
    // At least 1, so that scale stays above zero for the division in ToReference.
    v.outputWidth = std::max(outputWidth, 1);
    v.outputHeight = std::max(outputHeight, 1);
    v.scale = std::min(static_cast<float>(v.outputWidth) / engine::kReferenceWidth,
                       static_cast<float>(v.outputHeight) / engine::kReferenceHeight);
    v.originX = (static_cast<float>(v.outputWidth) - engine::kReferenceWidth * v.scale) * 0.5f;
    v.originY = (static_cast<float>(v.outputHeight) - engine::kReferenceHeight * v.scale) * 0.5f;
    return v;
}

// Points on the bars are not clamped; they come out beyond the reference area.
engine::Vec2 Viewport::ToReference(float pixelX, float pixelY) const {
    return {(pixelX - originX) / scale, (pixelY - originY) / scale};
}

engine::Vec2 Viewport::ToPixels(engine::Vec2 reference) const {
    return {originX + reference.x * scale, originY + reference.y * scale};
}

int Viewport::Left() const { return static_cast<int>(std::floor(originX)); }
int Viewport::Top() const { return static_cast<int>(std::floor(originY)); }
// Rounds outwards to cover partly filled pixels: with edges at 10.5 and 909.5, Left is 10 and the
// width 910 - 10 = 900.
int Viewport::Width() const {
    return static_cast<int>(std::ceil(originX + engine::kReferenceWidth * scale)) - Left();
}
int Viewport::Height() const {
    return static_cast<int>(std::ceil(originY + engine::kReferenceHeight * scale)) - Top();
}

}  // namespace desktop
