#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The regular files of a folder packed as a POSIX tar archive (ustar), by
// their names in it: the working folder a page brings along. The archive
// comes over the network, so nothing in it is trusted: an entry whose
// header does not add up, or whose contents run past the end, ends the
// reading, and the files before it stay readable.
class PackedFolder {
public:
    explicit PackedFolder(std::vector<unsigned char> archive);

    // The file's bytes, valid as long as the folder; none for a name that
    // is not a regular file of the archive.
    std::optional<std::span<const unsigned char>> Find(std::string_view name) const;

    static constexpr std::size_t BlockSize = 512;

private:
    std::vector<unsigned char> archive_;
    std::map<std::string, std::span<const unsigned char>, std::less<>> files_;
};
