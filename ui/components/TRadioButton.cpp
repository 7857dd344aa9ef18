#include "TRadioButton.h"

#include "ButtonWidget.h"
#include "Guard.h"
#include "TForm.h"

#include <QRadioButton>

TRadioButton::TRadioButton(TForm* parent)
    : TWinControl(parent, new ButtonWidget<QRadioButton, QStyle::SE_RadioButtonFocusRect>)
{
    auto* button = static_cast<QRadioButton*>(Handle());
    button->setAutoFillBackground(true);
    // Qt would give the tab stop to the button that last had the focus.
    button->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(
        button, &QRadioButton::toggled, [this](bool) { Guarded([this] { Parent()->TabStopsChanged(); }); });
}

bool TRadioButton::Checked() const { return static_cast<QRadioButton*>(Handle())->isChecked(); }

void TRadioButton::SetChecked(bool checked)
{
    // Never unchecked but by checking another of the group.
    if (checked)
        static_cast<QRadioButton*>(Handle())->setChecked(true);
}

void TRadioButton::CaptionChanged()
{
    static_cast<QRadioButton*>(Handle())->setText(QString::fromStdString(Caption()));
}

void TRadioButton::ColorChanged()
{
    QPalette palette = Handle()->palette();
    // Buttons fill with their background role, which is not the window's.
    palette.setColor(Handle()->backgroundRole(), ToQColor(Color()));
    Handle()->setPalette(palette);
}
