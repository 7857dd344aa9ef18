#include "TLabel.h"

#include "Accessibility.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

TLabel::TLabel(TForm* parent) : TGraphicControl(parent) {}

void TLabel::AdjustBounds()
{
    const QFontMetrics metrics(Font().ToQFont());
    // An empty label keeps the room of one space.
    const QString text = Caption().empty() ? QStringLiteral(" ") : QString::fromStdString(Caption());
    SetBounds(Left(), Top(), metrics.horizontalAdvance(text), metrics.height());
}

void TLabel::CaptionChanged()
{
    AdjustBounds();
    Handle()->update();
    NotifyTextChanged(Handle(), announced_, Caption());
    announced_ = Caption();
}

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
    Handle()->update();
}

void TLabel::Paint(QPainter& painter)
{
    if (!Transparent)
        painter.fillRect(QRect(0, 0, Width(), Height()), ToQColor(Color()));
    painter.setFont(Font().ToQFont());
    painter.setPen(ToQColor(Font().Color));
    const QFontMetrics metrics(painter.font());
    painter.drawText(0, metrics.ascent(), QString::fromStdString(Caption()));
}
