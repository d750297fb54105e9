/*
 * Keeps a crop frame of fixed shape inside a picture. Moving shifts the centre and zooming resizes
 * about it, both ending in Clamp; Rect rounds to whole pixels only on reading, so rounding errors
 * do not build up.
 */
#include "ui/PictureCrop.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

PictureCrop::PictureCrop(int width, int height, float aspect)
    : width_(std::max(1, width)), height_(std::max(1, height)), aspect_(aspect > 0.0f ? aspect : 1.0f) {
    centreX_ = static_cast<float>(width_) / 2.0f;
    centreY_ = static_cast<float>(height_) / 2.0f;
    Zoom(0.0f);  // the largest frame
}

void PictureCrop::Move(float dx, float dy) {
    centreX_ += dx;
    centreY_ += dy;
    Clamp();
}

void PictureCrop::Zoom(float factor) {
    // The largest frame of the shape that fits, and the smallest allowed.
    const float largestWidth = std::min(static_cast<float>(width_), static_cast<float>(height_) * aspect_);
    // The shorter side gets the limit: aspect 2 gives a least frame of 128 x 64. A picture too
    // small for that keeps its largest frame, so the bounds never cross.
    const float leastWidth = std::min(largestWidth, aspect_ >= 1.0f ? kLeastSide * aspect_ : kLeastSide);
    const float wanted = factor > 0.0f ? frameWidth_ / factor : largestWidth;
    frameWidth_ = std::clamp(wanted, leastWidth, largestWidth);
    frameHeight_ = frameWidth_ / aspect_;
    Clamp();
}

void PictureCrop::Clamp() {
    const float halfWidth = frameWidth_ / 2.0f;
    const float halfHeight = frameHeight_ / 2.0f;
    centreX_ = std::clamp(centreX_, halfWidth, static_cast<float>(width_) - halfWidth);
    centreY_ = std::clamp(centreY_, halfHeight, static_cast<float>(height_) - halfHeight);
}

engine::PixelRect PictureCrop::Rect() const {
    const int width = std::clamp(static_cast<int>(std::lround(frameWidth_)), 1, width_);
    const int height = std::clamp(static_cast<int>(std::lround(frameHeight_)), 1, height_);
    // Limited by the rounded width: in a picture 101 wide, a 70.5 frame at the right edge rounds
    // to x 31 and width 71, one pixel over, so x becomes 30.
    const int x = std::clamp(static_cast<int>(std::lround(centreX_ - frameWidth_ / 2.0f)), 0, width_ - width);
    const int y = std::clamp(static_cast<int>(std::lround(centreY_ - frameHeight_ / 2.0f)), 0, height_ - height);
    return {x, y, width, height};
}

}  // namespace tessaly
