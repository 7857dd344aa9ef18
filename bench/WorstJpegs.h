#pragma once

// The costliest JPEG files of at most a megabyte that the game would decode,
// made with libjpeg's own compressor and then spliced: one scan repeated
// until the file has as many scans as the decoder takes (or many more, to be
// refused), at the largest size the decoder takes.

#include <string>
#include <vector>

namespace bench {

struct WorstJpeg {
    std::string name;
    std::vector<unsigned char> bytes;
};

// Every kind (colour, grey, CMYK; Huffman and arithmetic; progressive and
// one sequential scan per component; restart markers) with each of its scans
// in turn repeated up to scans, plus plain files of the same kinds.
std::vector<WorstJpeg> WorstJpegs(int width, int height, int scans);

}  // namespace bench
