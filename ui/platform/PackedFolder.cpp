#include "PackedFolder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Where the ustar header keeps what is read here.
constexpr std::size_t NameAt = 0, NameLength = 100;
constexpr std::size_t SizeAt = 124, SizeLength = 12;
constexpr std::size_t ChecksumAt = 148, ChecksumLength = 8;
constexpr std::size_t TypeAt = 156;
constexpr std::size_t MagicAt = 257;
constexpr std::size_t PrefixAt = 345, PrefixLength = 155;
constexpr std::string_view Magic = "ustar";

// A header's numeric field: octal digits, perhaps after spaces, ended by a
// space, a NUL or the field's end. None for anything else, such as GNU's
// base-256 sizes, which no file of a page needs.
std::optional<std::size_t> Octal(std::span<const unsigned char> field)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    const std::size_t first = i;
    std::size_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '7'; ++i) {
        if (value > (SIZE_MAX >> 3))
            return std::nullopt;
        value = value << 3 | static_cast<std::size_t>(field[i] - '0');
    }
    if (i == first || (i < field.size() && field[i] != ' ' && field[i] != '\0'))
        return std::nullopt;
    return value;
}

// The sum of the header's bytes with its own checksum field counted as spaces.
bool ChecksumHolds(std::span<const unsigned char> header)
{
    const auto stored = Octal(header.subspan(ChecksumAt, ChecksumLength));
    if (!stored)
        return false;
    std::size_t sum = 0;
    for (std::size_t i = 0; i < header.size(); ++i)
        sum += i >= ChecksumAt && i < ChecksumAt + ChecksumLength ? ' ' : header[i];
    return sum == *stored;
}

std::string Text(std::span<const unsigned char> field)
{
    const auto end = std::find(field.begin(), field.end(), '\0');
    return {field.begin(), end};
}

}  // namespace

PackedFolder::PackedFolder(std::vector<unsigned char> archive) : archive_(std::move(archive))
{
    const std::span<const unsigned char> all(archive_);
    std::size_t at = 0;
    while (all.size() - at >= BlockSize) {
        const auto header = all.subspan(at, BlockSize);
        // The archive ends with blocks of zeros.
        if (std::all_of(header.begin(), header.end(), [](unsigned char b) { return b == 0; }))
            break;
        const auto size = Octal(header.subspan(SizeAt, SizeLength));
        if (!std::equal(Magic.begin(), Magic.end(), header.begin() + MagicAt) || !ChecksumHolds(header)
            || !size || *size > all.size() - at - BlockSize)
            break;
        const std::size_t contents = at + BlockSize;
        const char type = static_cast<char>(header[TypeAt]);
        // '0' and, from older writers, NUL and '7' are regular files; links,
        // folders and the extension headers of other writers are not.
        if (type == '0' || type == '\0' || type == '7') {
            std::string name = Text(header.subspan(NameAt, NameLength));
            if (const std::string prefix = Text(header.subspan(PrefixAt, PrefixLength)); !prefix.empty())
                name = prefix + "/" + name;
            if (name.starts_with("./"))
                name.erase(0, 2);
            // A later entry of the same name replaces an earlier one, as
            // unpacking the archive would.
            files_.insert_or_assign(std::move(name), all.subspan(contents, *size));
        }
        const std::size_t padded = (*size + BlockSize - 1) / BlockSize * BlockSize;
        if (padded > all.size() - contents)
            break;
        at = contents + padded;
    }
}

std::optional<std::span<const unsigned char>> PackedFolder::Find(std::string_view name) const
{
    const auto file = files_.find(name);
    if (file == files_.end())
        return std::nullopt;
    return file->second;
}
