#pragma once

#include <QWidget>

class QPainter;
class TGraphicControl;

// What a drawn control shows, painted by its peer.
class DrawnContent {
public:
    virtual ~DrawnContent() = default;
    virtual void Paint(QPainter& painter) = 0;
};

// The Qt side of a drawn control: a child widget with no native window, so
// Qt's own routing (topmost visible child under the pointer, implicit grab
// until the release) picks it exactly as the window must.
class DrawnWidget : public QWidget {
public:
    DrawnWidget(TGraphicControl& control, DrawnContent& content);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TGraphicControl& control_;
    DrawnContent& content_;
};
