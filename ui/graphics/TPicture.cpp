#include "TPicture.h"

#include "Exceptions.h"
#include "TJPEGImage.h"

#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text after the last dot, provided no path separator follows it.
std::string FileExtension(const std::string& fileName)
{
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

class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

std::vector<unsigned char> ReadWholeFile(const std::string& fileName)
{
    // Non-blocking, so a pipe of that name cannot hang the game; only a
    // regular file counts as a file that opens (a directory does not).
    const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        throw EFOpenError(fileName);
    const OpenFile file(descriptor);
    struct stat status {};
    if (::fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError(fileName);

    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.Descriptor(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw EReadError();  // an error, or the file shrank under us
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& fileName)
{
    const std::string extension = FileExtension(fileName);
    if (!IsJpegExtension(extension))
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromBytes(ReadWholeFile(fileName));
    Replace(std::move(picture));
}

void TPicture::LoadFromMemory(const unsigned char* data, std::size_t size)
{
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromBytes(std::vector<unsigned char>(data, data + size));
    Replace(std::move(picture));
}

void TPicture::Replace(std::unique_ptr<TJPEGImage> picture)
{
    picture->Transparent = Transparent;
    graphic_ = std::move(picture);
    if (OnChange)
        OnChange();
}

void TPicture::Draw(QPainter& painter, const QRect& dest)
{
    if (graphic_)
        graphic_->Draw(painter, dest);
}
