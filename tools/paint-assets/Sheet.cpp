/*
 * Lays out captioned pairs of enlarged bird pictures, two pairs to a row, on a white sheet.
 * Drawing the captions needs fonts, so a QGuiApplication must exist before the call.
 */
#include "Sheet.h"

#include <QFont>
#include <QPainter>

namespace paint {
namespace {

constexpr int kFileZoom = 3;
constexpr int kGameZoom = 6;
constexpr int kColumns = 2;
constexpr int kGap = 16;
constexpr int kCaption = 22;
constexpr QSize kOnScreen {73, 33};
constexpr QSize kFile {110, 70};

// Nearest-neighbour, as the game scales a picture on a screen of many colours.
QImage Zoomed(const QImage& image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

QImage BirdSheet(const QString& folder, const QStringList& names)
{
    const QSize file = kFile * kFileZoom;
    const QSize game = kOnScreen * kGameZoom;
    const int tileW = file.width() + kGap + game.width();
    const int tileH = kCaption + file.height();
    // Rounds up: 11 or 12 names take 6 rows. With no names the sheet is a blank strip one gap
    // high.
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    QImage sheet(kGap + kColumns * (tileW + 2 * kGap), kGap + rows * (tileH + kGap), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont font;
    font.setPixelSize(15);
    p.setFont(font);
    for (int i = 0; i < names.size(); ++i) {
        // An unreadable file gives a null image, which leaves its caption over blank space.
        const QImage picture(folder + "/" + names[i]);
        const int x = kGap + (i % kColumns) * (tileW + 2 * kGap);
        const int y = kGap + (i / kColumns) * (tileH + kGap);
        p.setPen(Qt::black);
        p.drawText(QRect(x, y, tileW, kCaption), Qt::AlignLeft | Qt::AlignVCenter,
            QString("%1: the file, %2x; as in the game, 73x33, %3x")
                .arg(names[i])
                .arg(kFileZoom)
                .arg(kGameZoom));
        // Exactly three times only for a 110 by 70 file; other sizes are stretched to fit.
        p.drawImage(x, y + kCaption, Zoomed(picture, file));
        // Shrinking first drops the rows and columns; scaling straight to the final size would
        // keep detail the game loses.
        p.drawImage(x + file.width() + kGap, y + kCaption, Zoomed(Zoomed(picture, kOnScreen), game));
    }
    return sheet;
}

}  // namespace paint
