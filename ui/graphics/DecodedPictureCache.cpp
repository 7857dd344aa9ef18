/*
 * Keeps decoded pictures in a vector ordered by last use, searched linearly. Find, FindHeader and
 * Store all go through Lookup, which moves a match to the front, so eviction takes from the back.
 * A dropped entry's pixels live on while a picture still shares them.
 */
#include "DecodedPictureCache.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::vector<DecodedPictureCache::Entry>::iterator DecodedPictureCache::Lookup(
    std::span<const unsigned char> bytes, std::optional<Bitmap::Format> layout)
{
    if (bytes.size() > MaxFileBytes)
        return entries_.end();
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        // memcmp must not be given a null pointer, even for zero bytes.
        return (!layout || entry.layout == *layout) && entry.bytes.size() == bytes.size()
            && (bytes.empty() || std::memcmp(entry.bytes.data(), bytes.data(), bytes.size()) == 0);
    });
    if (found == entries_.end())
        return found;
    // With A, B, C and a match on C, this gives C, A, B; found then no longer points at the match.
    std::rotate(entries_.begin(), found, found + 1);
    return entries_.begin();
}

std::shared_ptr<DecodedPicture> DecodedPictureCache::Find(
    std::span<const unsigned char> bytes, Bitmap::Format layout)
{
    const auto found = Lookup(bytes, layout);
    if (found == entries_.end())
        return nullptr;
    ++hits_;
    return found->decoded;
}

std::optional<JpegHeader> DecodedPictureCache::FindHeader(std::span<const unsigned char> bytes)
{
    // Either layout will do; this refreshes the entry but counts no hit.
    const auto found = Lookup(bytes, std::nullopt);
    if (found == entries_.end())
        return std::nullopt;
    return found->header;
}

std::shared_ptr<DecodedPicture> DecodedPictureCache::Store(std::vector<unsigned char> bytes,
    const JpegHeader& header, Bitmap::Format layout, std::shared_ptr<DecodedPicture> decoded)
{
    // Refusing zero capacity also keeps pop_back below off an empty vector.
    if (capacity_ == 0 || bytes.size() > MaxFileBytes || decoded == nullptr || decoded->image.IsNull())
        return nullptr;
    // Two pictures of the same bytes, both loaded before either was drawn.
    if (const auto found = Lookup(bytes, layout); found != entries_.end())
        return found->decoded;
    // Equality suffices: SetCapacity trims any excess and each Store adds one.
    if (entries_.size() == capacity_)
        entries_.pop_back();
    bytes.shrink_to_fit();
    entries_.insert(entries_.begin(), Entry {layout, header, std::move(bytes), decoded});
    return decoded;
}

void DecodedPictureCache::SetCapacity(std::size_t capacity)
{
    capacity_ = capacity;
    if (entries_.size() > capacity_)
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(capacity_), entries_.end());
}
