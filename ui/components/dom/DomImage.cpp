/*
 * Shows a picture control through a small cache of canvases kept by the page. Changes of picture,
 * size or visibility only ask for a later Paint, which decodes the picture, looks for a slot
 * already holding its pixels and otherwise uploads them into a free one. slots_ mirrors the page's
 * canvases by number, so the two must be cleared together.
 */
#include "DomImage.h"

#include "Bitmap.h"
#include "TImage.h"
#include "TJPEGImage.h"

#include <algorithm>

DomImage::DomImage(TImage& image) : ElementPeer(image, KindPicture), image_(image) {}

void DomImage::SetBounds(int left, int top, int width, int height)
{
    ElementPeer::SetBounds(left, top, width, height);
    // A move alone leaves the drawn canvases valid.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // An unstretched picture is cut at the control's edges: what was drawn
    // for another size is of no use.
    if (!image_.Stretch)
        ForgetSlots();
    PaintLater();
}

void DomImage::SetVisible(bool visible)
{
    ElementPeer::SetVisible(visible);
    // Paint leaves unpainted_ set when it finds the control hidden; without this request that
    // change would stay undrawn.
    if (visible && unpainted_)
        PaintLater();
}

void DomImage::PictureChanged() { PaintLater(); }

void DomImage::ForgetSlots()
{
    slots_ = {};
    dom_clear_pictures(Handle());
}

int DomImage::SlotShowing(const std::weak_ptr<const void>& pixels) const
{
    for (int i = 0; i < Slots; ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        // Neither owner ordered before the other means the same shared pixels. Comparing owners
        // rather than addresses keeps new pixels at a reused address from matching an old slot.
        if (slot.used && !slot.pixels.expired() && !slot.pixels.owner_before(pixels)
            && !pixels.owner_before(slot.pixels))
            return i;
    }
    return -1;
}

// A slot never used, or whose pixels are gone, or else the one shown longest ago.
int DomImage::FreeSlot() const
{
    int oldest = 0;
    for (int i = 0; i < Slots; ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (!slot.used || slot.pixels.expired())
            return i;
        // Slots last shown at 7, 3, 9, 4, 8 and 5 give slot 1.
        if (slot.lastShown < slots_[static_cast<std::size_t>(oldest)].lastShown)
            oldest = i;
    }
    return oldest;
}

void DomImage::Paint()
{
    if (!image_.Visible()) {
        unpainted_ = true;
        return;
    }
    unpainted_ = false;
    TJPEGImage* picture = image_.Picture.Graphic();
    if (picture != nullptr)
        picture->DecodeOnce();
    if (picture == nullptr || picture->Bitmap().IsNull()) {
        // The slots stay filled, so an earlier picture can return without an upload.
        dom_show_picture(Handle(), -1);
        return;
    }
    const std::weak_ptr<const void> pixels = picture->PixelsOwner();
    int slot = SlotShowing(pixels);
    if (slot < 0) {
        slot = FreeSlot();
        const Bitmap& bitmap = picture->Bitmap();
        // Unstretched, the picture stands at the top-left corner, cut at the
        // control's edges.
        const int width = image_.Stretch ? bitmap.Width() : std::min(bitmap.Width(), width_);
        // A 120 by 60 bitmap in a 100 by 80 control gives 100 by 60, so it is not whole and goes
        // through CopyRgba.
        const int height = image_.Stretch ? bitmap.Height() : std::min(bitmap.Height(), height_);
        // Decoded as the canvas takes them, whole pictures go as they are.
        const bool whole = width == bitmap.Width() && height == bitmap.Height();
        if (bitmap.PixelFormat() == Bitmap::Format::RgbaBytes && whole) {
            dom_picture(Handle(), slot, bitmap.Bits(), width, height, image_.Stretch);
        } else {
            CopyRgba(bitmap, width, height, rgba_);
            dom_picture(Handle(), slot, rgba_.data(), width, height, image_.Stretch);
        }
        slots_[static_cast<std::size_t>(slot)] = {pixels, 0, true};
    }
    // Counts on reuse too, so a picture shown often is not the next one replaced.
    slots_[static_cast<std::size_t>(slot)].lastShown = ++shows_;
    dom_show_picture(Handle(), slot);
}

void DomImage::LeftPress(bool doubleClick) { image_.LeftPress(doubleClick); }

void DomImage::LeftRelease(int x, int y) { image_.LeftRelease(x, y); }

void DomImage::Blocked() { image_.Blocked(); }

std::unique_ptr<ImagePeer> NewImagePeer(TImage& image) { return std::make_unique<DomImage>(image); }
