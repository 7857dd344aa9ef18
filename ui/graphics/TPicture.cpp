/*
 * Loads a JPEG picture from a file or from memory and swaps it in for the one held. Both ways
 * build a separate TJPEGImage and hand it to Replace once its bytes have been taken; only the file
 * way passes the shared cache.
 */
#include "TPicture.h"

#include "DecodedPictureCache.h"
#include "Exceptions.h"
#include "FileReading.h"
#include "TJPEGImage.h"

#include <utility>
#include <vector>

namespace {

// The text after the last dot, provided no path separator follows it.
std::string FileExtension(const std::string& fileName)
{
    // In "a.b/c" the last match is the slash, so there is no extension; "x.y.JPG" gives "JPG".
    const auto last = fileName.find_last_of(".\\:/");
    if (last == std::string::npos || fileName[last] != '.')
        return {};
    return fileName.substr(last + 1);
}

bool IsJpegExtension(std::string extension)
{
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension == "jpg" || extension == "jpeg";
}

}  // namespace

// Defined here, where TJPEGImage is complete, as unique_ptr needs to delete it.
TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& fileName)
{
    const std::string extension = FileExtension(fileName);
    if (!IsJpegExtension(extension))
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromBytes(ReadWholeFile(fileName), &FileCache());
    Replace(std::move(picture));
}

void TPicture::LoadFromMemory(const unsigned char* data, std::size_t size)
{
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromBytes(std::vector<unsigned char>(data, data + size));
    Replace(std::move(picture));
}

DecodedPictureCache& TPicture::FileCache()
{
    static DecodedPictureCache cache;
    return cache;
}

void TPicture::Replace(std::unique_ptr<TJPEGImage> picture)
{
    // This destroys the previous picture, so pointers from an earlier Graphic() call are dead
    // before OnChange runs.
    graphic_ = std::move(picture);
    if (OnChange)
        OnChange();
}
