#pragma once

#include "Bitmap.h"
#include "JpegHeader.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The pixels one file decoded to, shared by the cache and every picture
// drawn from them, with the same pixels as drawn scaled to one size, which
// the pictures' drawing makes the first time it needs it.
struct DecodedPicture {
    Bitmap image;
    Bitmap scaled;
};

// Pictures decoded before, found again by the whole contents of their files
// and the way they were decoded. The frame files are read at every step but
// hardly ever change, and the same bytes decoded the same way give the same
// pixels: a few of them kept spare the decoder most of a step's work.
//
// An entry holds a copy of its file's bytes, compared in full on every find
// (the size picks the candidates: comparing a frame's few kilobytes costs
// less than hashing them), what their header says, and their decoded
// pixels. Only successful decodes are stored, so a bad file is read, and
// fails, at every load as before.
// Files larger than MaxFileBytes are never held. Used from the GUI thread.
//
// How many entries it keeps is its user's choice, made for the files it
// knows come again; until it is made, the cache keeps nothing.
class DecodedPictureCache {
public:
    // As large as the largest picture the decoder takes is once decoded
    // (1024 x 1024 at four bytes a pixel): a larger file is mostly not
    // picture, and holding it would double what a padded file costs.
    static constexpr std::size_t MaxFileBytes = std::size_t {4} << 20;

    DecodedPictureCache() = default;
    explicit DecodedPictureCache(std::size_t capacity) : capacity_(capacity) {}
    DecodedPictureCache(const DecodedPictureCache&) = delete;
    DecodedPictureCache& operator=(const DecodedPictureCache&) = delete;

    // The pixels once decoded from exactly these bytes into this layout, the
    // only setting (from the screen) a decode takes: Indexed8 when
    // quantised, else the screen side's 32-bit format; null when there are
    // none.
    std::shared_ptr<DecodedPicture> Find(std::span<const unsigned char> bytes, Bitmap::Format layout);

    // What the header of exactly these bytes said when they were decoded
    // in any layout; none when they never were. The same bytes always
    // say the same, and libjpeg reads a frame's header some fifteen times
    // slower than its bytes are compared.
    std::optional<JpegHeader> FindHeader(std::span<const unsigned char> bytes);

    // Keeps a successful decode of bytes, in place of the entry used least
    // recently when the cache is full. Returns what it keeps, which may be
    // an entry of the same bytes stored meanwhile, or null.
    std::shared_ptr<DecodedPicture> Store(std::vector<unsigned char> bytes, const JpegHeader& header,
        Bitmap::Format layout, std::shared_ptr<DecodedPicture> decoded);

    // Fewer entries drop the ones used least recently; 0 keeps nothing.
    void SetCapacity(std::size_t capacity);
    std::size_t Capacity() const { return capacity_; }
    std::size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // Finds that handed out a picture, since this cache was made.
    long Hits() const { return hits_; }

private:
    struct Entry {
        Bitmap::Format layout;
        JpegHeader header;
        std::vector<unsigned char> bytes;
        std::shared_ptr<DecodedPicture> decoded;
    };

    // The entry for these bytes, and this setting when one is given, moved
    // to the front; or end().
    std::vector<Entry>::iterator Lookup(
        std::span<const unsigned char> bytes, std::optional<Bitmap::Format> layout);

    std::size_t capacity_ = 0;
    std::vector<Entry> entries_;  // the most recently used first
    long hits_ = 0;
};
