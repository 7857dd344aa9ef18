#pragma once

#include <cstdint>
#include <string>

namespace zunk {

// Exactly the operations the rules perform on the window and the platform.
// Controls are named by their number: Image1..Image3 are the birds,
// Label1..Label5, RadioButton1..RadioButton3, Timer1 (flight) and Timer2
// (clock); Controls.h names which is which. A number that names no control
// throws std::out_of_range. Any operation may throw; the rules never catch.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // Read afresh at every use: the window may have been resized.
    virtual int32_t ClientWidth() = 0;
    virtual int32_t ClientHeight() = 0;

    virtual int32_t ImageLeft(int image) = 0;
    virtual int32_t ImageTop(int image) = 0;
    virtual void SetImageLeft(int image, int32_t left) = 0;
    virtual void SetImageTop(int image, int32_t top) = 0;
    // Replaces the picture with the JPEG file of that name, relative to the
    // working directory; on failure throws and leaves the old picture.
    virtual void LoadImagePicture(int image, const std::string& fileName) = 0;

    // Texts are UTF-8.
    virtual void SetLabelCaption(int label, const std::string& caption) = 0;

    virtual void SetRadioButtonVisible(int radioButton, bool visible) = 0;
    virtual bool RadioButtonChecked(int radioButton) = 0;
    virtual void CheckRadioButton(int radioButton) = 0;

    virtual void SetTimerEnabled(int timer, bool enabled) = 0;

    virtual void Close() = 0;

    virtual void Randomize() = 0;
    // 0 <= r < n for n >= 1, 0 for n <= 0; advances the generator every time.
    virtual int32_t Random(int32_t n) = 0;
};

}  // namespace zunk
