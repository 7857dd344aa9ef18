/*
 * Opens the file once, checks its kind and size on that descriptor, then reads exactly that many
 * bytes.
 */
#include "FileReading.h"

#include "Exceptions.h"
#include "UniqueFd.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

std::vector<unsigned char> ReadWholeFile(const std::string& fileName)
{
    // Non-blocking, so a pipe of that name cannot hang the game.
    const UniqueFd file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid())
        throw EFOpenError(fileName);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError(fileName);

    // An empty file has size 0, so the loop is skipped and no bytes return.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the size found above; retrying would loop forever.
        if (got <= 0)
            throw EReadError();
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}
