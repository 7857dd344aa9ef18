#pragma once

#include "TGraphicControl.h"

// A line of text drawn on the window. It sizes itself to its text: width
// the text's extent, height the font's line, growing to the right.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TForm* parent);

    bool Transparent = false;
    bool AutoSize = true;

    // Takes the size of the text again, as after the window is built.
    void AdjustBounds();
    void Paint(QPainter& painter) override;

protected:
    void CaptionChanged() override;
    void FontChanged() override;

private:
    // The text assistive technology was last told of.
    std::string announced_;
};
