#include "Accessibility.h"
#include "DrawnPeer.h"
#include "TLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// A line of text painted from the control's top-left corner, its glyphs
// alone when the label is transparent.
class QtLabelPeer final : public DrawnPeer<LabelPeer> {
public:
    explicit QtLabelPeer(TLabel& label) : DrawnPeer<LabelPeer>(label), label_(label) {}

    TextExtent Measure(const TFont& font, const std::string& text) const override
    {
        const QFontMetrics metrics(ToQFont(font));
        return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    }

    void SetCaption(const std::string& caption) override
    {
        DrawnPeer<LabelPeer>::SetCaption(caption);
        NotifyTextChanged(widget_, announced_, caption);
        announced_ = caption;
    }

    void Paint(QPainter& painter) override
    {
        if (!label_.Transparent)
            painter.fillRect(QRect(0, 0, label_.Width(), label_.Height()), ToQColor(label_.Color()));
        painter.setFont(ToQFont(label_.Font()));
        painter.setPen(ToQColor(label_.Font().Color));
        const QFontMetrics metrics(painter.font());
        painter.drawText(0, metrics.ascent(), QString::fromStdString(label_.Caption()));
    }

private:
    TLabel& label_;
    // The text assistive technology was last told of.
    std::string announced_;
};

}  // namespace

std::unique_ptr<LabelPeer> NewLabelPeer(TLabel& label) { return std::make_unique<QtLabelPeer>(label); }
