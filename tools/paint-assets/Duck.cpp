#include "Duck.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace paint {
namespace {

// The game squeezes every bird to 73 by 33, so the duck is drawn on a 110 by 50 board, which has
// those proportions, and stretched onto the 110 by 70 picture.
constexpr double kBoardHeight = 50;
constexpr QPointF kBodyCentre { 60, 29 };
constexpr QPointF kShoulderFront { 47, 23 };
constexpr QPointF kShoulderBack { 69, 23 };

const QColor kOutline { 42, 36, 34 };
const QColor kHead { 24, 84, 46 };
const QColor kHeadSheen { 52, 128, 72 };
const QColor kBody { 204, 166, 118 };
const QColor kBreast { 158, 104, 70 };
const QColor kTail { 96, 86, 78 };
const QColor kWing { 238, 232, 214 };
const QColor kFarWing { 196, 192, 180 };
const QColor kWingTips { 150, 150, 146 };
const QColor kBill { 236, 184, 50 };

QPointF Normalised(QPointF v) { return v / std::hypot(v.x(), v.y()); }

QPainterPath Body()
{
    QPainterPath body;
    body.moveTo(31, 22);
    body.cubicTo(25, 30, 33, 39, 46, 39);
    body.cubicTo(62, 40, 78, 37, 88, 31);
    body.lineTo(99, 24);
    body.cubicTo(90, 21, 82, 19, 70, 19);
    body.cubicTo(56, 18, 42, 17, 31, 22);
    return body;
}

QPainterPath HeadAndNeck()
{
    QPainterPath head;
    head.addEllipse(QPointF(23, 15), 8.5, 7.5);
    QPainterPath neck;
    neck.moveTo(19, 18);
    neck.lineTo(27, 9);
    neck.cubicTo(31, 13, 35, 18, 38, 22);
    neck.lineTo(30, 28);
    neck.closeSubpath();
    return head.united(neck);
}

QPainterPath Bill()
{
    QPainterPath bill;
    bill.moveTo(17, 12.5);
    bill.cubicTo(11, 13, 5, 15, 4.5, 17.5);
    bill.cubicTo(5, 19.5, 11, 19.5, 17, 18.5);
    bill.closeSubpath();
    return bill;
}

// A swept wing from the shoulder with three feather scallops on its trailing edge; the leading
// edge bulges away from the wing, whichever way the wing points.
QPainterPath Wing(double degrees)
{
    const double a = qDegreesToRadians(degrees);
    const double length = degrees >= 0 ? 22 : 25;
    const QPointF tip { 63 + 22 * std::cos(a), 23 - length * std::sin(a) };

    const QPointF lead = tip - kShoulderFront;
    QPointF out = Normalised({ -lead.y(), lead.x() });
    if (QPointF::dotProduct(out, kShoulderBack - kShoulderFront) > 0)
        out = -out;

    QPainterPath wing;
    wing.moveTo(kShoulderFront);
    wing.quadTo((kShoulderFront + tip) / 2 + out * 6, tip);
    constexpr int kScallops = 3;
    const QPointF trail = kShoulderBack - tip;
    const QPointF bulge = Normalised({ -trail.y(), trail.x() });
    const double side = QPointF::dotProduct(bulge, tip - kShoulderFront) < 0 ? 1 : -1;
    for (int i = 1; i <= kScallops; ++i) {
        const QPointF from = tip + trail * (i - 1) / kScallops;
        const QPointF to = tip + trail * i / kScallops;
        wing.quadTo((from + to) / 2 + bulge * side * 3.5, to);
    }
    wing.closeSubpath();
    return wing;
}

void DrawWing(QPainter& p, double degrees, const QColor& colour)
{
    const QPainterPath wing = Wing(degrees);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(wing);
    // Darker primaries towards the tip.
    p.save();
    p.setClipPath(wing, Qt::IntersectClip);
    const double a = qDegreesToRadians(degrees);
    const double length = degrees >= 0 ? 22 : 25;
    const QPointF tip { 63 + 22 * std::cos(a), 23 - length * std::sin(a) };
    p.setBrush(colour == kWing ? kWingTips : kWingTips.darker(115));
    p.drawEllipse(tip, 9, 9);
    p.restore();
    p.setPen(QPen(kOutline, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wing);
}

void DrawEye(QPainter& p, bool hit)
{
    const QPointF eye { 20.5, 13 };
    if (hit) {
        p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(eye + QPointF(-2, -2), eye + QPointF(2, 2));
        p.drawLine(eye + QPointF(-2, 2), eye + QPointF(2, -2));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(eye, 2.3, 2.3);
    p.setBrush(Qt::black);
    p.drawEllipse(eye + QPointF(-0.4, 0), 1.4, 1.4);
}

} // namespace

QImage PaintDuck(const DuckPose& pose)
{
    QImage image(110, 70, QImage::Format_RGB32);
    image.fill(kDuckBackdrop);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1, image.height() / kBoardHeight);
    if (pose.turn != 0) {
        // Shrunk a little so that the turned bird stays on the picture.
        p.translate(kBodyCentre);
        p.rotate(pose.turn);
        p.scale(0.7, 0.7);
        p.translate(-kBodyCentre);
    }
    const QPen outline(kOutline, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    DrawWing(p, pose.farWing, kFarWing);

    const QPainterPath body = Body();
    p.setPen(Qt::NoPen);
    p.setBrush(kBody);
    p.drawPath(body);
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    p.setBrush(kBreast);
    p.drawEllipse(QPointF(33, 33), 11, 10);
    p.setBrush(kTail);
    p.drawPolygon(QPolygonF({ { 84, 16 }, { 104, 22 }, { 92, 34 } }));
    p.restore();
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);

    const QPainterPath head = HeadAndNeck();
    p.setPen(Qt::NoPen);
    p.setBrush(kHead);
    p.drawPath(head);
    p.setBrush(kHeadSheen);
    p.drawEllipse(QPointF(25, 12), 3.5, 2.5);
    // The white collar of a drake.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(27.5, 25.5), QPointF(35, 19.5));
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(head);

    p.setBrush(kBill);
    p.drawPath(Bill());
    DrawEye(p, pose.hit);

    DrawWing(p, pose.nearWing, kWing);
    return image;
}

} // namespace paint
