#pragma once

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

// The Qt side of a push button or a radio button. A press anywhere on the
// control counts, up to its very edge, not only on its mark and text.
//
// The style frames the focus only after Qt's own Tab handling, which never
// runs here (the window moves the focus itself), and then faintly, lost on
// a coloured button. A dotted line in the text's colour around the text is
// legible wherever the text is, and only the control with the focus has one.
template <class QtButton, QStyle::SubElement FocusRect> class ButtonWidget : public QtButton {
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

    void paintEvent(QPaintEvent* event) override
    {
        QtButton::paintEvent(event);
        if (!this->hasFocus())
            return;
        QStyleOptionButton option;
        this->initStyleOption(&option);
        const QRect around = this->style()->subElementRect(FocusRect, &option, this);
        QPainter painter(this);
        painter.setPen(QPen(this->palette().color(this->foregroundRole()), 1, Qt::DotLine));
        painter.drawRect(around.adjusted(0, 0, -1, -1));
    }
};
