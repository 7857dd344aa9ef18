/*
 * Turns the layer's own colours, cursors and fonts into their Qt counterparts, and registers
 * substitutes for font faces that are not installed.
 */
#include "Graphics.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

QColor ToQColor(TColor color)
{
    // Read on each call, so a changed desktop scheme shows at the next conversion. The Active
    // group keeps colours the same when the window loses focus.
    const QPalette palette = QApplication::palette();
    switch (color) {
    case TColor::clBtnFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case TColor::clWindowText:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case TColor::clActiveBorder:
        return palette.color(QPalette::Active, QPalette::Window);
    case TColor::clBackground:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case TColor::clGray:
        return QColor(128, 128, 128);
    case TColor::clBlack:
        return QColor(0, 0, 0);
    }
    return {};
}

void ApplyCursor(QWidget& widget, TCursor cursor)
{
    switch (cursor) {
    case TCursor::crDefault:
        // Without a cursor of its own the widget shows its parent's.
        widget.unsetCursor();
        return;
    case TCursor::crCross:
        widget.setCursor(Qt::CrossCursor);
        return;
    }
}

QFont TFont::ToQFont() const
{
    QFont font(QString::fromStdString(Name));
    // Qt takes positive pixel sizes, so a Height of -11 becomes 11.
    font.setPixelSize(Height < 0 ? -Height : Height);
    font.setBold(Bold);
    return font;
}

void SubstituteMissingFace(const std::string& face, const std::vector<std::string>& substitutes)
{
    const QString family = QString::fromStdString(face);
    // The font database needs the Qt application to exist already.
    if (QFontDatabase::hasFamily(family))
        return;
    QStringList candidates;
    for (const std::string& substitute : substitutes)
        candidates << QString::fromStdString(substitute);
    QFont::insertSubstitutions(family, candidates);
}

void SubstituteMissingFace(const std::string& face, const std::string& substitute)
{
    // Naming the vector type selects the list overload; a bare {substitute} could also match this
    // one.
    SubstituteMissingFace(face, std::vector<std::string> {substitute});
}
