#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A POSIX tar archive (ustar) made entry by entry, as tar writes one, with
// a way to spoil what a test needs spoilt.
class TarArchive {
public:
    // A regular file (type '0'); another type for folders, links and so on.
    TarArchive& Add(const std::string& name, const std::string& contents, char type = '0',
        const std::string& prefix = {});
    // The two blocks of zeros that end an archive.
    TarArchive& End();

    // Writes the checksum of the header at again, after a test changed it.
    static void Seal(std::vector<unsigned char>& bytes, std::size_t at);

    // Where the last entry's header starts, for spoiling it.
    std::size_t LastHeader() const { return lastHeader_; }
    std::vector<unsigned char>& Bytes() { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
    std::size_t lastHeader_ = 0;
};
