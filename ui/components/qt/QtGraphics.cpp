#include "QtGraphics.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <map>

QColor ToQColor(TColor color)
{
    // Read at each call, so a changed colour scheme shows in the next colour asked for. The Active
    // group keeps the result the same whether or not a window has the focus.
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
    // A value outside the cases gives an invalid QColor.
    return {};
}

void ApplyCursor(QWidget& widget, TCursor cursor)
{
    switch (cursor) {
    case TCursor::crDefault:
        widget.unsetCursor();
        return;
    case TCursor::crCross:
        widget.setCursor(Qt::CrossCursor);
        return;
    }
}

namespace {

// The faces this desktop lacks, each with the installed face that stands in.
// Qt is handed the stand-in itself: given the missing name, it would look it
// up and work out its fallbacks in vain before taking the substitute.
std::map<std::string, QString>& StandIns()
{
    static std::map<std::string, QString> standIns;
    return standIns;
}

}  // namespace

QFont ToQFont(const TFont& face)
{
    // Looked up with find, since operator[] would add an empty family for every face asked for.
    const auto standIn = StandIns().find(face.Name);
    QFont font(standIn != StandIns().end() ? standIn->second : QString::fromStdString(face.Name));
    // The sign of Height is dropped: -11 and 11 both give 11 pixels.
    font.setPixelSize(face.Height < 0 ? -face.Height : face.Height);
    font.setBold(face.Bold);
    return font;
}

void SubstituteMissingFace(const std::string& face, const std::vector<std::string>& substitutes)
{
    StandIns().erase(face);
    if (QFontDatabase::hasFamily(QString::fromStdString(face)))
        return;
    const QStringList installed = QFontDatabase::families();
    // The order is the preference: the first installed family wins. If none is, no entry is made
    // and ToQFont passes on the face's own name.
    for (const std::string& substitute : substitutes) {
        const QString family = QString::fromStdString(substitute);
        if (installed.contains(family, Qt::CaseInsensitive)) {
            StandIns()[face] = family;
            return;
        }
    }
}

void SubstituteMissingFace(const std::string& face, const std::string& substitute)
{
    SubstituteMissingFace(face, std::vector<std::string> {substitute});
}
