#include "DecodedPictureCache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace {

std::size_t HashOf(std::span<const unsigned char> bytes)
{
    return std::hash<std::string_view> {}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<DecodedPictureCache::Entry>::iterator DecodedPictureCache::Lookup(
    std::span<const unsigned char> bytes, std::size_t hash, bool quantized)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.hash == hash && entry.quantized == quantized && entry.bytes.size() == bytes.size()
            && std::memcmp(entry.bytes.data(), bytes.data(), bytes.size()) == 0;
    });
    if (found == entries_.end())
        return found;
    std::rotate(entries_.begin(), found, found + 1);
    return entries_.begin();
}

std::optional<QImage> DecodedPictureCache::Find(std::span<const unsigned char> bytes, bool quantized)
{
    // Never stored, so never hashed: a huge file costs no pass of its own.
    if (capacity_ == 0 || bytes.size() > MaxFileBytes)
        return std::nullopt;
    const auto found = Lookup(bytes, HashOf(bytes), quantized);
    if (found == entries_.end())
        return std::nullopt;
    ++hits_;
    return found->image;
}

void DecodedPictureCache::Store(std::vector<unsigned char> bytes, bool quantized, const QImage& image)
{
    if (capacity_ == 0 || bytes.size() > MaxFileBytes || image.isNull())
        return;
    const std::size_t hash = HashOf(bytes);
    // Two pictures of the same bytes, both loaded before either was drawn.
    if (Lookup(bytes, hash, quantized) != entries_.end())
        return;
    if (entries_.size() == capacity_)
        entries_.pop_back();
    bytes.shrink_to_fit();
    entries_.insert(entries_.begin(), Entry {hash, quantized, std::move(bytes), image});
}

void DecodedPictureCache::SetCapacity(std::size_t capacity)
{
    capacity_ = capacity;
    if (entries_.size() > capacity_)
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(capacity_), entries_.end());
}
