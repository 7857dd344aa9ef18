#include "TButton.h"

#include "Guard.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// A press anywhere on the button counts, up to its very edge.
class PushWidget : public QPushButton {
protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        QStyleOptionButton option;
        initStyleOption(&option);
        TWinControl::PaintFocusFrame(
            *this, style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this));
    }
};

}  // namespace

TButton::TButton(TForm* parent) : TWinControl(parent, new PushWidget)
{
    auto* button = static_cast<QPushButton*>(Handle());
    // Outside a dialog Qt clicks on Enter and draws the default frame only
    // for auto-default buttons.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, [this] { Guarded([this] { Click(); }); });
}

void TButton::CaptionChanged()
{
    static_cast<QPushButton*>(Handle())->setText(QString::fromStdString(Caption()));
}
