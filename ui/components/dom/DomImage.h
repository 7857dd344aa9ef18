#pragma once

#include "ElementPeer.h"

#include <vector>

class TImage;

// A picture control: a canvas of the picture's pixels, which the page
// scales to the control's bounds when the picture is stretched. The picture
// is decoded and drawn when the page next draws, never within the handler
// that changed it, so a picture that fails to decode is reported after it.
class DomImage : public ElementPeer<ImagePeer> {
public:
    explicit DomImage(TImage& image);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void PictureChanged() override;

private:
    void Paint() override;
    void LeftPress(bool doubleClick) override;
    void LeftRelease(int x, int y) override;
    void Blocked() override;

    TImage& image_;
    int width_ = 0;
    int height_ = 0;
    // A hidden picture is drawn when it shows.
    bool unpainted_ = false;
    std::vector<unsigned char> rgba_;
};
