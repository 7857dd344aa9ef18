#include "DrawnWidget.h"

#include "Guard.h"
#include "TGraphicControl.h"

#include <QMouseEvent>
#include <QPainter>

DrawnWidget::DrawnWidget(TGraphicControl& control, DrawnContent& content)
    : control_(control),
      content_(content)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool DrawnWidget::event(QEvent* event)
{
    // A modal box takes the mouse: the press held now must not click later.
    if (event->type() == QEvent::WindowBlocked)
        control_.Blocked();
    return QWidget::event(event);
}

void DrawnWidget::paintEvent(QPaintEvent* event)
{
    GuardedPaint([&] {
        QPainter painter(this);
        // Qt scales a picture quickly only under a one-rectangle clip; a
        // region of several takes a slow path through its thread pool.
        const QRegion& region = event->region();
        if (region.rectCount() <= 1) {
            content_.Paint(painter);
            return;
        }
        for (const QRect& rect : region) {
            painter.setClipRect(rect);
            content_.Paint(painter);
        }
    });
}

void DrawnWidget::mousePressEvent(QMouseEvent* event)
{
    // Other buttons reach the control and do nothing there.
    event->accept();
    if (event->button() == Qt::LeftButton)
        control_.LeftPress(false);
}

void DrawnWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default would treat this as another press and arm a click.
    event->accept();
    if (event->button() == Qt::LeftButton)
        control_.LeftPress(true);
}

void DrawnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    Guarded([&] { control_.LeftRelease(at.x(), at.y()); });
}

void DrawnWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void DrawnWidget::wheelEvent(QWheelEvent* event) { event->accept(); }
