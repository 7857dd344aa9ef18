#pragma once

#include "ElementPeer.h"

class TLabel;

// A line of text, one element holding it. Its background follows the
// label's Transparent setting as the page next draws.
class DomLabel : public ElementPeer<LabelPeer> {
public:
    explicit DomLabel(TLabel& label);

    void SetCaption(const std::string& caption) override;
    void SetColor(TColor color) override;
    TextExtent Measure(const TFont& font, const std::string& text) const override;

private:
    void Paint() override;
    void LeftPress(bool doubleClick) override;
    void LeftRelease(int x, int y) override;
    void Blocked() override;

    TLabel& label_;
    bool blank_ = true;
};
