#pragma once
// The part of a photo the player keeps, as the crop chooser moves and zooms
// it: a rectangle of the board's shape inside the picture, in picture pixels.
// Plain numbers, so the rules of moving and zooming are tested without a screen.

#include "engine/Pixels.h"

namespace tessaly {

class PictureCrop {
public:
    // A frame of `aspect` (width / height) over a picture of width x height
    // pixels, as large as fits and centred.
    PictureCrop(int width, int height, float aspect);

    // Zooming in stops where the frame's shorter side would cover fewer pixels than this.
    static constexpr float kLeastSide = 64.0f;

    // Moves the frame by a distance in picture pixels; it stays inside the picture.
    void Move(float dx, float dy);
    // Zooms by a factor (above 1: in, a smaller frame) about its centre; the frame
    // stays inside the picture and between its largest size and kLeastSide.
    void Zoom(float factor);

    // The frame in whole picture pixels.
    engine::PixelRect Rect() const;
    float CentreX() const { return centreX_; }
    float CentreY() const { return centreY_; }
    float FrameWidth() const { return frameWidth_; }
    float FrameHeight() const { return frameHeight_; }
    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }

private:
    void Clamp();

    int width_;
    int height_;
    float aspect_;
    float frameWidth_ = 0.0f;
    float frameHeight_ = 0.0f;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
};

}  // namespace tessaly
