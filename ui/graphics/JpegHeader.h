#pragma once

// What a JPEG header says about its picture.
struct JpegHeader {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
};
