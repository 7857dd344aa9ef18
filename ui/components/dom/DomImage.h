#pragma once

#include "ElementPeer.h"

#include <array>
#include <memory>
#include <vector>

class TImage;

// A picture control: the pictures it shows are drawn once each into
// canvases of their own (slots), which the page scales to the control's
// bounds when the picture is stretched; showing a picture again shows its
// slot. A picture is decoded and drawn when the page next draws, never
// within the handler that changed it, so a picture that fails to decode is
// reported after it.
class DomImage : public ElementPeer<ImagePeer> {
public:
    explicit DomImage(TImage& image);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void PictureChanged() override;

    // Enough for a bird's flight frames and the picture it starts with.
    static constexpr int Slots = 6;

private:
    struct Slot {
        std::weak_ptr<const void> pixels;
        long lastShown = 0;
        bool used = false;
    };

    void Paint() override;
    void LeftPress(bool doubleClick) override;
    void LeftRelease(int x, int y) override;
    void Blocked() override;

    int SlotShowing(const std::weak_ptr<const void>& pixels) const;
    int FreeSlot() const;
    void ForgetSlots();

    TImage& image_;
    int width_ = 0;
    int height_ = 0;
    // A hidden picture is drawn when it shows.
    bool unpainted_ = false;
    std::array<Slot, Slots> slots_ {};
    long shows_ = 0;
    // A picture converted for its canvas: one cut at the control's edges, or
    // one not decoded in the canvas's order.
    std::vector<unsigned char> rgba_;
};
