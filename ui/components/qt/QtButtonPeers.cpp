#include "ButtonWidget.h"
#include "Guard.h"
#include "TButton.h"
#include "TRadioButton.h"
#include "WindowedPeer.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using PushButton = ButtonWidget<QPushButton, QStyle::SE_PushButtonFocusRect>;
using RadioButton = ButtonWidget<QRadioButton, QStyle::SE_RadioButtonFocusRect>;

// Qt's own click report (mouse, Space, or Enter while it has the focus)
// runs the button's OnClick.
class QtButtonPeer final : public WindowedPeer<WinControlPeer> {
public:
    explicit QtButtonPeer(TButton& button) : WindowedPeer<WinControlPeer>(new PushButton)
    {
        // Outside a dialog Qt clicks on Enter and draws the default frame
        // only for auto-default buttons.
        Button()->setAutoDefault(true);
        QObject::connect(
            Button(), &QPushButton::clicked, [&button] { Guarded([&button] { button.Click(); }); });
    }
    void SetCaption(const std::string& caption) override
    {
        Button()->setText(QString::fromStdString(caption));
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget_); }
};

// All radio buttons of a window are one group, as Qt groups the radio
// buttons of one parent.
class QtRadioButtonPeer final : public WindowedPeer<RadioButtonPeer> {
public:
    explicit QtRadioButtonPeer(TRadioButton& button) : WindowedPeer<RadioButtonPeer>(new RadioButton)
    {
        Button()->setAutoFillBackground(true);
        QObject::connect(
            Button(), &QRadioButton::toggled, [&button](bool) { Guarded([&button] { button.Toggled(); }); });
    }
    void SetCaption(const std::string& caption) override
    {
        Button()->setText(QString::fromStdString(caption));
    }
    void SetColor(TColor color) override
    {
        QPalette palette = widget_->palette();
        // Buttons fill with their background role, which is not the window's.
        palette.setColor(widget_->backgroundRole(), ToQColor(color));
        widget_->setPalette(palette);
    }
    bool Checked() const override { return Button()->isChecked(); }
    void Check() override { Button()->setChecked(true); }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget_); }
};

}  // namespace

std::unique_ptr<WinControlPeer> NewButtonPeer(TButton& button)
{
    return std::make_unique<QtButtonPeer>(button);
}

std::unique_ptr<RadioButtonPeer> NewRadioButtonPeer(TRadioButton& button)
{
    return std::make_unique<QtRadioButtonPeer>(button);
}
