/*
 * Shows a hint in one top-level label that lives as long as its THintWindow and is reused for each
 * hint. ActivateHint sets the text, measures it, fits the rectangle to the screen and only then
 * shows the label. Hiding keeps the label, so its text and geometry can still be read afterwards.
 */
#include "THintWindow.h"

#include "Guard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>

namespace {

// The tooltip panel is the style's to draw, so the hint looks like every
// other tooltip on this desktop.
class HintLabel : public QLabel {
public:
    HintLabel()
        : QLabel(nullptr,
            Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFrameStyle(QFrame::NoFrame);
        // Keeps the text clear of the frame that paintEvent draws. The margin also counts in
        // sizeHint, which ActivateHint measures: a frame width of 2 gives a margin of 3 on each
        // side.
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        GuardedPaint([&] {
            {
                // This painter must end with its block, because QLabel::paintEvent opens its own
                // and a widget takes one painter at a time. The panel comes first so that the text
                // lies over it.
                QStylePainter painter(this);
                QStyleOptionFrame option;
                option.initFrom(this);
                painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
            }
            QLabel::paintEvent(event);
        });
    }
};

}  // namespace

THintWindow::THintWindow() : label_(std::make_unique<HintLabel>()) {}

// Defined here because the header only declares QLabel, and unique_ptr needs the complete type to
// delete it.
THintWindow::~THintWindow() = default;

void THintWindow::ActivateHint(const QPoint& pointer, const std::string& text)
{
    // A point on no screen falls back to the primary one. With no screen at all, the area is a
    // single pixel at the pointer.
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(pointer, QSize(1, 1));

    label_->setText(QString::fromStdString(text));
    // Wrapping may be left on by an earlier long hint, and would change the one-line width
    // measured next.
    label_->setWordWrap(false);
    QSize size = label_->sizeHint();
    if (size.width() > area.width()) {
        label_->setWordWrap(true);
        size = QSize(area.width(), label_->heightForWidth(area.width()));
    }

    QRect bounds(pointer + QPoint(0, PointerDrop), size);
    // Right and bottom are corrected before left and top, so a hint too large for the area keeps
    // its top-left corner in view. On a screen spanning x 0 to 1919, a hint 300 wide opened at
    // 1800 would end at 2099; it is moved to end at 1919 and starts at 1620.
    if (bounds.right() > area.right())
        bounds.moveRight(area.right());
    if (bounds.bottom() > area.bottom())
        bounds.moveBottom(area.bottom());
    if (bounds.left() < area.left())
        bounds.moveLeft(area.left());
    if (bounds.top() < area.top())
        bounds.moveTop(area.top());
    label_->setGeometry(bounds);
    // On Wayland the pointer takes the look of every window Qt shows, wherever
    // the pointer is: the hint wears the look of what lies beneath it.
    if (const QWidget* beneath = QApplication::widgetAt(pointer);
        beneath != nullptr && beneath->window() != label_.get())
        label_->setCursor(beneath->cursor());
    label_->show();
}

void THintWindow::Hide() { label_->hide(); }

bool THintWindow::Showing() const { return label_->isVisible(); }

std::string THintWindow::Text() const { return label_->text().toStdString(); }

int THintWindow::Left() const { return label_->geometry().left(); }
int THintWindow::Top() const { return label_->geometry().top(); }
int THintWindow::Width() const { return label_->geometry().width(); }
int THintWindow::Height() const { return label_->geometry().height(); }

QWidget* THintWindow::Handle() const { return label_.get(); }
