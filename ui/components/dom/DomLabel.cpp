#include "DomLabel.h"

#include "TLabel.h"

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

DomLabel::DomLabel(TLabel& label) : ElementPeer(label, KindLabel), label_(label) { PaintLater(); }

// A text that appears where there was none (the verdict at a game's end) is
// read out; the counters that change at every step are not.
void DomLabel::SetCaption(const std::string& caption)
{
    const bool blank = Blank(caption);
    dom_text(Handle(), caption.c_str(), blank_ && !blank);
    blank_ = blank;
}

void DomLabel::SetColor(TColor) { PaintLater(); }

TextExtent DomLabel::Measure(const TFont& font, const std::string& text) const
{
    int extent[2] = {0, 0};
    dom_measure(CssFont(font).c_str(), text.c_str(), extent);
    return {extent[0], extent[1]};
}

void DomLabel::Paint()
{
    dom_background(Handle(), label_.Transparent ? "" : CssColor(label_.Color()).c_str());
}

void DomLabel::LeftPress(bool doubleClick) { label_.LeftPress(doubleClick); }

void DomLabel::LeftRelease(int x, int y) { label_.LeftRelease(x, y); }

void DomLabel::Blocked() { label_.Blocked(); }

std::unique_ptr<LabelPeer> NewLabelPeer(TLabel& label) { return std::make_unique<DomLabel>(label); }
