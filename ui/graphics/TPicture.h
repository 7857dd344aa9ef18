#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class DecodedPictureCache;
class TJPEGImage;

// A picture control's picture: holds at most one picture, which it owns.
// A load either replaces the picture completely or changes nothing.
class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Called after each successful load, so the control repaints.
    std::function<void()> OnChange;

    // Loads a JPEG file by its name exactly as given, relative names against
    // the working directory. Reads the whole file and its header; decoding
    // waits for the first draw, which takes the pixels from FileCache() when
    // they were decoded from the same bytes before. Throws EInvalidGraphic
    // for a name not ending in .jpg or .jpeg (any case), EFOpenError,
    // EReadError or EJPEG.
    void LoadFromFile(const std::string& fileName);

    // A picture built into the program: the same as a file with these bytes,
    // but loaded once, so never looked for in the cache.
    void LoadFromMemory(const unsigned char* data, std::size_t size);

    // The decoded files of this process, for a program whose files are read
    // again and again while their contents hardly ever change. It keeps
    // nothing until the program gives it the capacity its files need.
    static DecodedPictureCache& FileCache();

    // The picture, drawn by the screen side; null before the first load.
    TJPEGImage* Graphic() const { return graphic_.get(); }

private:
    void Replace(std::unique_ptr<TJPEGImage> picture);

    std::unique_ptr<TJPEGImage> graphic_;
};
