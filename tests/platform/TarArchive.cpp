/*
 * Builds a ustar archive in memory out of 512-byte blocks. Add fills a header, appends it, seals
 * it with a checksum, then appends the contents padded to a whole block; End closes the archive.
 * Seal works on bytes already in place, so it can run again on a changed header.
 */
#include "TarArchive.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t Block = 512;

void Put(std::vector<unsigned char>& header, std::size_t at, const std::string& text)
{
    std::copy(text.begin(), text.end(), header.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string Octal(std::size_t value, int digits)
{
    char field[32];
    std::snprintf(field, sizeof field, "%0*zo", digits, value);
    return field;
}

}  // namespace

TarArchive& TarArchive::Add(
    const std::string& name, const std::string& contents, char type, const std::string& prefix)
{
    std::vector<unsigned char> header(Block, 0);
    Put(header, 0, name);
    Put(header, 100, "0000644");
    Put(header, 108, "0000000");
    Put(header, 116, "0000000");
    Put(header, 124, Octal(contents.size(), 11));
    Put(header, 136, "00000000000");
    header[156] = static_cast<unsigned char>(type);
    // POSIX's magic and version: "ustar", a NUL, "00".
    using namespace std::string_literals;
    // The s suffix keeps the NUL, where a plain literal would end.
    Put(header, 257, "ustar\0"s + "00");
    Put(header, 345, prefix);
    lastHeader_ = bytes_.size();
    bytes_.insert(bytes_.end(), header.begin(), header.end());
    Seal(bytes_, lastHeader_);
    bytes_.insert(bytes_.end(), contents.begin(), contents.end());
    // Rounds up to whole blocks: 518 bytes become 1024, while 1536 stay 1536, so empty contents
    // add no block.
    bytes_.resize((bytes_.size() + Block - 1) / Block * Block, 0);
    return *this;
}

void TarArchive::Seal(std::vector<unsigned char>& bytes, std::size_t at)
{
    // The checksum counts its own field as spaces.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 148), 8, ' ');
    std::size_t sum = 0;
    for (std::size_t i = at; i < at + Block; ++i)
        sum += bytes[i];
    // Six digits, a NUL and a space fill the 8 bytes exactly.
    const std::string field = Octal(sum, 6) + std::string("\0 ", 2);
    std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 148));
}

TarArchive& TarArchive::End()
{
    bytes_.resize(bytes_.size() + 2 * Block, 0);
    return *this;
}
