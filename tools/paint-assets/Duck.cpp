#include "Duck.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace paint {
namespace {

// The game squeezes every bird to 73 by 33, so the duck is drawn on a 110 by 50 board, which has
// those proportions, and stretched onto the 110 by 70 picture.
constexpr double kBoardWidth = 110;
constexpr double kBoardHeight = 50;
// Clear sky all round the duck: 3 board units are 2 pixels of the 73 by 33 bird on screen.
constexpr double kMargin = 3;
constexpr QPointF kMiddle {54, 25};  // of the duck from bill to tail, about which it turns
constexpr QPointF kNearShoulder {58, 27};
constexpr QPointF kFarShoulder {53, 26};

const QColor kOutline {42, 36, 34};
const QColor kHead {24, 84, 46};
const QColor kHeadSheen {52, 128, 72};
const QColor kBody {204, 166, 118};
const QColor kBreast {158, 104, 70};
const QColor kTail {96, 86, 78};
// The far wing is in the body's shade.
const QColor kNearWing {238, 232, 214};
const QColor kNearWingTips {178, 178, 172};
const QColor kFarWing {196, 192, 180};
const QColor kFarWingTips {142, 142, 138};
const QColor kBill {236, 184, 50};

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

// The wing is drawn pointing straight up from its shoulder, then swung back about the shoulder:
// 90 degrees of flap keeps it up, 0 lays it back over the body, negative angles swing it down.
constexpr double kWingLength = 33;
constexpr double kLimpSpan = 0.6;  // a hit bird's wings crumple

QPainterPath Wing()
{
    constexpr double L = kWingLength;
    QPainterPath wing;
    // Broad from the shoulder to the wrist, then tapering to a pointed hand.
    wing.moveTo(-6, 3);
    wing.cubicTo(-8, -0.1 * L, -9, -0.3 * L, -7, -0.42 * L);
    wing.cubicTo(-4, -0.65 * L, 3, -0.92 * L, 12, -L);
    // Feather tips along the trailing edge.
    const QPointF fingers[] = {{9.5, -0.8 * L}, {9, -0.62 * L}, {8, -0.44 * L}, {7, -0.22 * L}, {6, 3}};
    QPointF from {12, -L};
    for (const QPointF& to : fingers) {
        wing.quadTo((from + to) / 2 + QPointF(2.5, 0), to);
        from = to;
    }
    wing.closeSubpath();
    return wing;
}

QPen Outline() { return QPen(kOutline, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void DrawWing(
    QPainter& p, QPointF shoulder, double degrees, double span, const QColor& colour, const QColor& tips)
{
    p.save();
    p.translate(shoulder);
    p.rotate(90 - degrees);
    // A wing swung down comes towards the viewer and looks shorter.
    p.scale(1, degrees < 0 ? span * (1 + degrees / 400) : span);
    const QPainterPath wing = Wing();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(wing);
    p.save();  // greyer primaries on the outer third
    p.setClipPath(wing, Qt::IntersectClip);
    p.setBrush(tips);
    p.drawRect(QRectF(-20, -2 * kWingLength, 40, 1.3 * kWingLength));
    p.restore();
    p.setPen(Outline());
    p.setBrush(Qt::NoBrush);
    p.drawPath(wing);
    p.restore();
}

void DrawEye(QPainter& p, const DuckPose& pose)
{
    const QPointF eye {20.5, 13};
    if (pose.hit) {
        // Upright on screen however the bird has turned.
        p.save();
        p.translate(eye);
        p.rotate(-pose.turn);
        p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-2, -2), QPointF(2, 2));
        p.drawLine(QPointF(-2, 2), QPointF(2, -2));
        p.restore();
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(eye, 2.3, 2.3);
    p.setBrush(Qt::black);
    p.drawEllipse(eye + QPointF(-0.4, 0), 1.4, 1.4);
}

// The duck in board units at full size, turned about its middle.
void DrawDuck(QPainter& p, const DuckPose& pose)
{
    p.save();
    p.translate(kMiddle);
    p.rotate(pose.turn);
    p.translate(-kMiddle);
    const double span = pose.hit ? kLimpSpan : 1;

    DrawWing(p, kFarShoulder, pose.farWing, span, kFarWing, kFarWingTips);

    const QPainterPath body = Body();
    p.setPen(Qt::NoPen);
    p.setBrush(kBody);
    p.drawPath(body);
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    p.setBrush(kBreast);
    p.drawEllipse(QPointF(33, 33), 11, 10);
    p.setBrush(kTail);
    p.drawPolygon(QPolygonF({{84, 16}, {104, 22}, {92, 34}}));
    p.restore();
    p.setPen(Outline());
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
    p.setPen(Outline());
    p.setBrush(Qt::NoBrush);
    p.drawPath(head);

    p.setBrush(kBill);
    p.drawPath(Bill());
    DrawEye(p, pose);

    DrawWing(p, kNearShoulder, pose.nearWing, span, kNearWing, kNearWingTips);
    p.restore();
}

// Where the painted duck reaches, in board units about its middle, found
// from the pixels it paints (pens, feather tips and all) at 8 times the size.
QRectF Extent(const DuckPose& pose)
{
    constexpr int kFine = 8;
    constexpr int kRoom = 160;  // board units either side of the middle
    QImage canvas(2 * kRoom * kFine, 2 * kRoom * kFine, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kFine, kFine);
        p.translate(QPointF(kRoom, kRoom) - kMiddle);
        DrawDuck(p, pose);
    }
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return QRectF(QPointF(left, top) / kFine - QPointF(kRoom, kRoom),
        QPointF(right + 1, bottom + 1) / kFine - QPointF(kRoom, kRoom));
}

}  // namespace

DuckPlacement FitDucks(const std::vector<DuckPose>& poses)
{
    QRectF all;
    for (const DuckPose& pose : poses)
        all = all.united(Extent(pose));
    const double scale
        = std::min((kBoardWidth - 2 * kMargin) / all.width(), (kBoardHeight - 2 * kMargin) / all.height());
    return {scale, all.center()};
}

DuckPlacement CentreDuck(const DuckPose& pose, double scale) { return {scale, Extent(pose).center()}; }

bool Fits(const DuckPose& pose, const DuckPlacement& at)
{
    const QRectF extent = Extent(pose);
    const QPointF from = (extent.topLeft() - at.centre) * at.scale + QPointF(kBoardWidth, kBoardHeight) / 2;
    const QPointF to = (extent.bottomRight() - at.centre) * at.scale + QPointF(kBoardWidth, kBoardHeight) / 2;
    constexpr double kSlack = 1e-6;
    return from.x() >= kMargin - kSlack && from.y() >= kMargin - kSlack
        && to.x() <= kBoardWidth - kMargin + kSlack && to.y() <= kBoardHeight - kMargin + kSlack;
}

QImage PaintDuck(const DuckPose& pose, const DuckPlacement& at)
{
    QImage image(110, 70, QImage::Format_RGB32);
    image.fill(kDuckBackdrop);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(image.width() / kBoardWidth, image.height() / kBoardHeight);
    p.translate(QPointF(kBoardWidth, kBoardHeight) / 2);
    p.scale(at.scale, at.scale);
    p.translate(-at.centre - kMiddle);
    DrawDuck(p, pose);
    return image;
}

void DrawDuckIn(QPainter& p, const DuckPose& pose, const QRectF& box)
{
    const QRectF extent = Extent(pose);
    const double scale = std::min(box.width() / extent.width(), box.height() / extent.height());
    p.save();
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-extent.center() - kMiddle);
    DrawDuck(p, pose);
    p.restore();
}

}  // namespace paint
