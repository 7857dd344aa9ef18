#pragma once

#include "TGraphicControl.h"

class LabelPeer;

// A line of text drawn on the window. It sizes itself to its text whenever
// the text or the font changes: width the text's extent, height the font's
// line, growing to the right.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TForm* parent);

    // Draws only the glyphs, leaving what lies beneath to show between them.
    bool Transparent = false;

    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Text; }

protected:
    void CaptionChanged() override;
    void FontChanged() override;

private:
    void AdjustBounds();
    LabelPeer& LabelView() const;
};
