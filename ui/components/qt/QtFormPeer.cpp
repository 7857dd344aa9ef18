#include "FormWindow.h"
#include "Guard.h"
#include "QtGraphics.h"
#include "QtWidgets.h"
#include "TForm.h"
#include "TWinControl.h"
#include "WidgetPeer.h"
#include "WidgetSet.h"
#include "WindowFrame.h"

#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// A top-level window whose controls lie on a surface that scrolls
// automatically when they reach past the client area.
class QtFormPeer final : public FormPeer {
public:
    explicit QtFormPeer(TForm& form) : form_(form), window_(std::make_unique<FormWindow>(form))
    {
        surface_ = new QWidget(window_.get());
        surface_->setFocusPolicy(Qt::NoFocus);
        surface_->setMouseTracking(true);
        hbar_ = new QScrollBar(Qt::Horizontal, window_.get());
        vbar_ = new QScrollBar(Qt::Vertical, window_.get());
        corner_ = new QWidget(window_.get());
        corner_->setAutoFillBackground(true);
        for (QScrollBar* bar : {hbar_, vbar_}) {
            bar->setFocusPolicy(Qt::NoFocus);
            // An arrow moves a line of 20 pixels, as in Qt's own scroll
            // areas; the page step follows the client area (Relayout).
            bar->setSingleStep(20);
            bar->hide();
            QObject::connect(
                bar, &QScrollBar::valueChanged, [this](int) { Guarded([this] { Relayout(); }); });
        }
        corner_->hide();
        window_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        FrameWindow(*window_);
    }

    QWidget* Window() const { return window_.get(); }
    QWidget* Surface() const { return surface_; }
    QScrollBar* HorzScrollBar() const { return hbar_; }
    QScrollBar* VertScrollBar() const { return vbar_; }

    void SetCaption(const std::string& caption) override
    {
        window_->setWindowTitle(QString::fromStdString(caption));
    }
    void SetPosition(int left, int top) override { PlaceWindow(*window_, left, top); }
    void SetClientSize(int width, int height) override { window_->resize(width, height); }
    void SetCursor(TCursor cursor) override { ApplyCursor(*surface_, cursor); }
    void Show() override { window_->show(); }
    void Close() override { window_->close(); }
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }

    void ControlInserted(TControl& control) override
    {
        QWidget* widget = WidgetOf(control);
        MarkWidget(*widget, control);
        widget->setParent(surface_);
        if (control.IsWindowed()) {
            widget->raise();
            widget->installEventFilter(window_.get());
        } else {
            // Drawn controls stay beneath every windowed control.
            const auto& controls = form_.Controls();
            const auto firstWindowed = std::find_if(
                controls.begin(), controls.end(), [](const TControl* c) { return c->IsWindowed(); });
            if (firstWindowed != controls.end())
                widget->stackUnder(WidgetOf(**firstWindowed));
        }
        widget->show();
    }

    void ControlRemoved(TControl&) override { UpdateSurfaceCover(); }

    TWinControl* ActiveControl() const override
    {
        QWidget* focus = window_->focusWidget();
        for (TWinControl* control : form_.TabList()) {
            if (WidgetOf(*control) == focus)
                return control;
        }
        return nullptr;
    }

    // With no scroll bar shown, a control that was and stays inside the
    // client area cannot change the scroll range, so a control moved many
    // times a second costs no layout. An aligned control is the layout's to
    // place, and whether it shows decides whether the surface is covered.
    void ControlBoundsChanged(TControl& control, int oldRight, int oldBottom) override
    {
        const auto inside
            = [this](int right, int bottom) { return right <= clientWidth_ && bottom <= clientHeight_; };
        if (control.Align() == TAlign::alNone && hbar_->isHidden() && vbar_->isHidden()
            && inside(oldRight, oldBottom)
            && inside(control.Left() + control.Width(), control.Top() + control.Height()))
            return;
        Relayout();
    }

    void Relayout() override;

private:
    void UpdateSurfaceCover();

    TForm& form_;
    std::unique_ptr<FormWindow> window_;
    QWidget* surface_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QWidget* corner_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool inRelayout_ = false;
};

// Scroll range: the farthest right and bottom edges of the visible controls
// that are not aligned. Bars take room from the client area, which may call
// for the other bar, so the test runs twice.
void QtFormPeer::Relayout()
{
    if (inRelayout_)
        return;
    inRelayout_ = true;
    int rangeW = 0;
    int rangeH = 0;
    for (const TControl* control : form_.Controls()) {
        if (!control->Visible() || control->Align() == TAlign::alClient)
            continue;
        rangeW = std::max(rangeW, control->Left() + control->Width());
        rangeH = std::max(rangeH, control->Top() + control->Height());
    }
    const int outerW = window_->width();
    const int outerH = window_->height();
    const int barExtent = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool needH = false;
    bool needV = false;
    for (int pass = 0; pass < 2 && form_.AutoScroll; ++pass) {
        needH = rangeW > outerW - (needV ? barExtent : 0);
        needV = rangeH > outerH - (needH ? barExtent : 0);
    }
    clientWidth_ = outerW - (needV ? barExtent : 0);
    clientHeight_ = outerH - (needH ? barExtent : 0);

    hbar_->setRange(0, std::max(0, rangeW - clientWidth_));
    hbar_->setPageStep(std::max(1, clientWidth_));
    vbar_->setRange(0, std::max(0, rangeH - clientHeight_));
    vbar_->setPageStep(std::max(1, clientHeight_));
    hbar_->setGeometry(0, clientHeight_, clientWidth_, barExtent);
    vbar_->setGeometry(clientWidth_, 0, barExtent, clientHeight_);
    corner_->setGeometry(clientWidth_, clientHeight_, barExtent, barExtent);
    hbar_->setVisible(needH);
    vbar_->setVisible(needV);
    corner_->setVisible(needH && needV);
    hbar_->raise();
    vbar_->raise();
    corner_->raise();

    const int contentW = std::max(clientWidth_, rangeW);
    const int contentH = std::max(clientHeight_, rangeH);
    surface_->setGeometry(needH ? -hbar_->value() : 0, needV ? -vbar_->value() : 0, contentW, contentH);
    for (TControl* control : form_.Controls()) {
        if (control->Align() == TAlign::alClient)
            control->SetBounds(0, 0, contentW, contentH);
    }
    UpdateSurfaceCover();
    inRelayout_ = false;
}

// While a visible control fills the client area nothing shows beneath it,
// so Qt need not paint the window's background first.
void QtFormPeer::UpdateSurfaceCover()
{
    const auto& controls = form_.Controls();
    const bool covered = std::any_of(controls.begin(), controls.end(),
        [](const TControl* c) { return c->Visible() && c->Align() == TAlign::alClient; });
    surface_->setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

const QtFormPeer& FormPeerOf(const TForm& form) { return static_cast<const QtFormPeer&>(form.Peer()); }

}  // namespace

std::unique_ptr<FormPeer> NewFormPeer(TForm& form) { return std::make_unique<QtFormPeer>(form); }

QWidget* FormWindowOf(const TForm& form) { return FormPeerOf(form).Window(); }
QWidget* SurfaceOf(const TForm& form) { return FormPeerOf(form).Surface(); }
QScrollBar* HorzScrollBarOf(const TForm& form) { return FormPeerOf(form).HorzScrollBar(); }
QScrollBar* VertScrollBarOf(const TForm& form) { return FormPeerOf(form).VertScrollBar(); }

QWidget* WidgetOf(const TControl& control)
{
    return dynamic_cast<const QtWidgetHolder&>(control.Peer()).Widget();
}

TControl* ControlOf(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return static_cast<TControl*>(widget->property(ControlProperty).value<void*>());
}
