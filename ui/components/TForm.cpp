#include "TForm.h"

#include "FormWindow.h"
#include "Guard.h"
#include "TApplication.h"
#include "TWinControl.h"
#include "WindowFrame.h"

#include <QScrollBar>
#include <QStyle>
#include <algorithm>

TForm::TForm() : window_(std::make_unique<FormWindow>(*this))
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
        // An arrow moves a line of 20 pixels, as in Qt's own scroll areas;
        // the page step follows the client area (Relayout).
        bar->setSingleStep(20);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, [this](int) { Guarded([this] { Relayout(); }); });
    }
    corner_->hide();
    window_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    FrameWindow(*window_);
}

TForm::~TForm()
{
    // Controls go first: each removes its widget from the window.
    while (!owned_.empty())
        owned_.pop_back();
}

QWidget* TForm::Handle() const { return window_.get(); }

void TForm::SetCaption(const std::string& caption)
{
    window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetPosition(int left, int top) { PlaceWindow(*window_, left, top); }

void TForm::SetClientSize(int width, int height)
{
    window_->resize(width, height);
    Relayout();
}

void TForm::SetCursor(TCursor cursor) { ApplyCursor(*surface_, cursor); }

void TForm::Show()
{
    Relayout();
    if (ActiveControl() == nullptr) {
        if (TWinControl* first = FindNextControl(nullptr, true, true))
            first->SetFocus();
    }
    window_->show();
}

void TForm::Close() { window_->close(); }

bool TForm::IsMainForm() const { return Application != nullptr && Application->MainForm() == this; }

void TForm::DoCreate()
{
    Guarded([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::InsertControl(TControl* control)
{
    QWidget* widget = control->Handle();
    widget->setParent(surface_);
    if (control->IsWindowed()) {
        widget->raise();
        widget->installEventFilter(window_.get());
    } else {
        // Drawn controls stay beneath every windowed control.
        const auto firstWindowed = std::find_if(
            controls_.begin(), controls_.end(), [](const TControl* c) { return c->IsWindowed(); });
        if (firstWindowed != controls_.end())
            widget->stackUnder((*firstWindowed)->Handle());
    }
    controls_.push_back(control);
    widget->show();
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
    UpdateSurfaceCover();
}

// Joined by the windowed control itself once it is one: the base part that
// inserts a control knows nothing of tab stops yet.
void TForm::AddToTabList(TWinControl* control) { tabList_.push_back(control); }

void TForm::RemoveFromTabList(TWinControl* control) { std::erase(tabList_, control); }

// With no scroll bar shown, a control that was and stays inside the client
// area cannot change the scroll range, so a control moved many times a
// second costs no layout. An aligned control is the layout's to place, and
// whether it shows decides whether the surface is covered.
void TForm::ControlBoundsChanged(TControl* control, int oldRight, int oldBottom)
{
    const auto inside
        = [this](int right, int bottom) { return right <= clientWidth_ && bottom <= clientHeight_; };
    if (control->Align() == TAlign::alNone && hbar_->isHidden() && vbar_->isHidden()
        && inside(oldRight, oldBottom)
        && inside(control->Left() + control->Width(), control->Top() + control->Height()))
        return;
    Relayout();
}

void TForm::SortTabList()
{
    std::stable_sort(tabList_.begin(), tabList_.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
}

// Qt would give a radio group's tab stop to the button that last had the
// focus: a control that is no tab stop takes the focus by a click only.
void TForm::TabStopsChanged()
{
    for (TWinControl* control : tabList_)
        control->Handle()->setFocusPolicy(control->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

TWinControl* TForm::ActiveControl() const
{
    QWidget* focus = window_->focusWidget();
    for (TWinControl* control : tabList_) {
        if (control->Handle() == focus)
            return control;
    }
    return nullptr;
}

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward, bool tabStopsOnly) const
{
    const auto n = static_cast<int>(tabList_.size());
    if (n == 0)
        return nullptr;
    const auto it = std::find(tabList_.begin(), tabList_.end(), current);
    int index = it == tabList_.end() ? (forward ? -1 : n) : static_cast<int>(it - tabList_.begin());
    for (int step = 0; step < n; ++step) {
        index = ((forward ? index + 1 : index - 1) % n + n) % n;
        TWinControl* candidate = tabList_[static_cast<size_t>(index)];
        if (candidate->CanFocus() && (!tabStopsOnly || candidate->TabStop()))
            return candidate;
    }
    return nullptr;
}

void TForm::SelectNext(bool forward, bool tabStopsOnly)
{
    if (TWinControl* next = FindNextControl(ActiveControl(), forward, tabStopsOnly))
        next->SetFocus();
}

// Scroll range: the farthest right and bottom edges of the visible controls
// that are not aligned. Bars take room from the client area, which may call
// for the other bar, so the test runs twice.
void TForm::Relayout()
{
    if (inRelayout_)
        return;
    inRelayout_ = true;
    int rangeW = 0;
    int rangeH = 0;
    for (const TControl* control : controls_) {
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
    for (int pass = 0; pass < 2 && AutoScroll; ++pass) {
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
    for (TControl* control : controls_) {
        if (control->Align() == TAlign::alClient)
            control->SetBounds(0, 0, contentW, contentH);
    }
    UpdateSurfaceCover();
    inRelayout_ = false;
}

// While a visible control fills the client area nothing shows beneath it,
// so Qt need not paint the window's background first.
void TForm::UpdateSurfaceCover()
{
    const bool covered = std::any_of(controls_.begin(), controls_.end(),
        [](const TControl* c) { return c->Visible() && c->Align() == TAlign::alClient; });
    surface_->setAttribute(Qt::WA_OpaquePaintEvent, covered);
}
