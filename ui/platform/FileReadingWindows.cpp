#include "FileReading.h"

#include "Exceptions.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include <windows.h>

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// The names are UTF-8, as every text of the program; Windows takes UTF-16.
std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size
        = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

}  // namespace

std::vector<unsigned char> ReadWholeFile(const std::string& fileName)
{
    // Others may read and even replace the file meanwhile, as with any
    // editor's save; a directory does not open without backup semantics.
    const HANDLE opened = ::CreateFileW(Wide(fileName).c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        throw EFOpenError(fileName);
    const UniqueHandle file(opened);
    LARGE_INTEGER size {};
    // A pipe or a console of that name is no file: it could hang the game.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.get(), &size)
        || size.QuadPart < 0)
        throw EFOpenError(fileName);

    std::vector<unsigned char> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + done, chunk, &got, nullptr) || got == 0)
            throw EReadError();
        done += got;
    }
    return bytes;
}
