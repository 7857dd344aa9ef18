#include "DomImage.h"

#include "Bitmap.h"
#include "TImage.h"
#include "TJPEGImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The canvas takes bytes in the order red, green, blue, alpha.
void ToRgba(const Bitmap& bitmap, int width, int height, std::vector<unsigned char>& rgba)
{
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const bool indexed = bitmap.PixelFormat() == Bitmap::Format::Indexed8;
    const std::vector<std::uint32_t>& table = bitmap.ColorTable();
    unsigned char* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (indexed) {
                const unsigned index = row[x];
                pixel = index < table.size() ? table[index] : 0;
            } else {
                std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
            }
            *out++ = static_cast<unsigned char>(pixel >> 16);
            *out++ = static_cast<unsigned char>(pixel >> 8);
            *out++ = static_cast<unsigned char>(pixel);
            *out++ = 0xff;
        }
    }
}

}  // namespace

DomImage::DomImage(TImage& image) : ElementPeer(image, KindPicture), image_(image) {}

void DomImage::SetBounds(int left, int top, int width, int height)
{
    ElementPeer::SetBounds(left, top, width, height);
    // An unstretched picture's canvas is the control's size.
    if (width != width_ || height != height_)
        PaintLater();
    width_ = width;
    height_ = height;
}

void DomImage::SetVisible(bool visible)
{
    ElementPeer::SetVisible(visible);
    if (visible && unpainted_)
        PaintLater();
}

void DomImage::PictureChanged() { PaintLater(); }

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
        dom_picture(Handle(), nullptr, 0, 0, 0);
        return;
    }
    const Bitmap& bitmap = picture->Bitmap();
    // Unstretched, the picture stands at the top-left corner, cut at the
    // control's edges.
    const int width = image_.Stretch ? bitmap.Width() : std::min(bitmap.Width(), width_);
    const int height = image_.Stretch ? bitmap.Height() : std::min(bitmap.Height(), height_);
    ToRgba(bitmap, width, height, rgba_);
    dom_picture(Handle(), rgba_.data(), width, height, image_.Stretch);
}

void DomImage::LeftPress(bool doubleClick) { image_.LeftPress(doubleClick); }

void DomImage::LeftRelease(int x, int y) { image_.LeftRelease(x, y); }

void DomImage::Blocked() { image_.Blocked(); }

std::unique_ptr<ImagePeer> NewImagePeer(TImage& image) { return std::make_unique<DomImage>(image); }
