#include "Icon.h"

#include "Duck.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace paint {
namespace {

// The game's sky, sea and shore (Landscape.cpp), and its duck's colours (Duck.cpp).
const QColor kSkyTop {120, 126, 148};
const QColor kSkyLow {168, 171, 184};
const QColor kSea {86, 104, 124};
const QColor kLand {94, 106, 66};
const QColor kOutline {42, 36, 34};
const QColor kHead {24, 84, 46};
const QColor kBody {204, 166, 118};
const QColor kBreast {158, 104, 70};
const QColor kWing {238, 232, 214};
const QColor kBill {236, 184, 50};
// The sights stand out from sky and bird alike: dark red on a pale halo.
const QColor kSights {176, 24, 20};
const QColor kHalo {255, 255, 255, 200};

// The wings high, as in the first frame of the flight.
constexpr DuckPose kFlying {80, 88};

// A rounded tile of sky with the sea and the shore along its foot; unit is the icon's size.
void PaintTile(QPainter& p, double unit, bool withShore)
{
    const QRectF tile(0.03 * unit, 0.03 * unit, 0.94 * unit, 0.94 * unit);
    QPainterPath shape;
    shape.addRoundedRect(tile, 0.17 * unit, 0.17 * unit);
    p.save();
    p.setClipPath(shape);
    QLinearGradient sky(0, tile.top(), 0, tile.bottom());
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyLow);
    p.fillRect(tile, sky);
    if (withShore) {
        p.fillRect(QRectF(tile.left(), 0.80 * unit, tile.width(), 0.09 * unit), kSea);
        p.fillRect(QRectF(tile.left(), 0.89 * unit, tile.width(), 0.08 * unit), kLand);
    }
    p.restore();
    p.setPen(QPen(QColor(52, 58, 76), qMax(1.0, 0.012 * unit)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// A ring with four ticks that stop short of its middle, so the bird shows through.
void PaintSights(QPainter& p, QPointF centre, double radius, double width)
{
    auto draw = [&](const QColor& colour, double pen) {
        p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, radius, radius);
        const double in = 0.45 * radius;
        const double out = 1.3 * radius;
        p.drawLine(centre + QPointF(-out, 0), centre + QPointF(-in, 0));
        p.drawLine(centre + QPointF(in, 0), centre + QPointF(out, 0));
        p.drawLine(centre + QPointF(0, -out), centre + QPointF(0, -in));
        p.drawLine(centre + QPointF(0, in), centre + QPointF(0, out));
    };
    draw(kHalo, 2.2 * width);
    draw(kSights, width);
}

void PaintDetailed(QPainter& p, int size)
{
    const double unit = size;
    PaintTile(p, unit, true);
    DrawDuckIn(p, kFlying, QRectF(0.08 * unit, 0.10 * unit, 0.84 * unit, 0.70 * unit));
    PaintSights(p, QPointF(0.52 * unit, 0.50 * unit), 0.20 * unit, qMax(1.5, 0.02 * unit));
}

// The same scene for 32 pixels and less, drawn on a grid of 16 by 16 so that its parts stay a pixel or
// more: a dark-edged body, the green head with its bill, one white wing raised, and of the sights only
// their upright ticks.
void PaintPlain(QPainter& p, int size)
{
    const double u = size / 16.0;  // drawn on a 16 by 16 grid
    PaintTile(p, size, false);
    p.save();
    p.scale(u, u);
    QPainterPath body;
    body.addEllipse(QRectF(5, 7.5, 9, 4));
    QPainterPath head;
    head.addEllipse(QRectF(2.5, 5.5, 4, 3.5));
    QPainterPath wing;
    wing.moveTo(7.5, 8.5);
    wing.lineTo(12.5, 2.5);
    wing.lineTo(11.5, 8.5);
    wing.closeSubpath();
    const QPen outline(kOutline, std::max(0.7, 1.0 / u));  // a pixel, or a little more
    p.setPen(outline);
    p.setBrush(kBody);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(kBreast);
    p.drawEllipse(QRectF(5.5, 8.5, 3, 2.5));
    p.setPen(outline);
    p.setBrush(kHead);
    p.drawPath(head);
    p.setBrush(kBill);
    p.drawPolygon(QPolygonF({{3, 6.8}, {0.8, 7.6}, {3, 8.4}}));
    p.setBrush(kWing);
    p.drawPath(wing);
    p.restore();
    // Ticks only: a ring would cover the bird at this size.
    p.setPen(Qt::NoPen);
    p.setBrush(kSights);
    const int t = size / 16;
    const int c = size / 2 - t / 2;
    p.drawRect(c, t, t, 3 * t);
    p.drawRect(c, size - 4 * t, t, 3 * t);
}

}  // namespace

QImage PaintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (size <= 32)
        PaintPlain(p, size);
    else
        PaintDetailed(p, size);
    return image;
}

}  // namespace paint
