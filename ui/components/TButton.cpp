#include "TButton.h"

#include "ButtonWidget.h"
#include "Guard.h"

#include <QPushButton>

TButton::TButton(TForm* parent)
    : TWinControl(parent, new ButtonWidget<QPushButton, QStyle::SE_PushButtonFocusRect>)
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
