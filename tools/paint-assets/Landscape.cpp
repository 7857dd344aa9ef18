/*
 * Paints the 551 by 472 landscape in layers with one painter: sky, sea and land, mountain, then
 * the panels and glass frames that lie behind the form's controls. Later layers cover earlier
 * ones, so the order of calls in PaintLandscape is part of the picture. The scenery is random but
 * repeatable: sky, mountain, and sea with land each start an Rng from a fixed seed, so an extra
 * draw in one of them changes its later shapes and leaves the others alone. Crag bends the ridge,
 * the shaded facets and the cracks by the same midpoint rule.
 */
#include "Landscape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace paint {
namespace {

constexpr int kWidth = 551;
constexpr int kHeight = 472;
constexpr int kHorizon = 318;  // sky above, sea below
constexpr int kShore = 374;  // sea above, land below

// Our own generator rather than <random>'s distributions, whose results differ between libraries:
// the pictures must come out the same everywhere.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed) {}
    double Next()
    {
        // Unsigned arithmetic wraps at 2^32, which serves as the generator's modulus.
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so only the upper 24 are used. They
        // give 0 up to 16777215 / 16777216: 0.0 can come out, 1.0 cannot.
        return (state_ >> 8) / double(1u << 24);
    }
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};

// Midpoint displacement between two points: the craggy line of a ridge or a gully. Appends the
// points after `from`, ending with `to`.
void Crag(std::vector<QPointF>& line, QPointF from, QPointF to, double roughness, int depth, Rng& rng)
{
    // Each level halves the segment, so depth n appends 2^n points, 16 at depth 4. Since `from` is
    // left out, calls can be chained without doubling the joints.
    if (depth == 0) {
        line.push_back(to);
        return;
    }
    const QPointF d = to - from;
    // As long as the segment itself, so roughness is a fraction of that length: 0.26 on a segment
    // 40 long shifts the midpoint by up to 10.4 to either side.
    const QPointF normal {-d.y(), d.x()};
    const QPointF mid = (from + to) / 2 + normal * rng.Range(-roughness, roughness);
    Crag(line, from, mid, roughness * 0.95, depth - 1, rng);
    Crag(line, mid, to, roughness * 0.95, depth - 1, rng);
}

void PaintSky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, kHorizon);
    // Close to the birds' backdrop over the band where they fly.
    sky.setColorAt(0.0, QColor(120, 126, 148));
    sky.setColorAt(0.2, QColor(133, 138, 158));
    sky.setColorAt(0.5, QColor(138, 143, 162));
    sky.setColorAt(0.75, QColor(146, 150, 167));
    sky.setColorAt(1.0, QColor(168, 171, 184));
    p.fillRect(0, 0, kWidth, kHorizon, sky);

    // Soft overcast: a dark underside first, then the lit top, both fading out at their rims.
    Rng rng(7);
    for (int i = 0; i < 14; ++i) {
        // Braces evaluate left to right: x takes the first draw, y the second. The lowest puff
        // ends near 250 + 0.45 * 26 + 26 = 288, above the horizon at 318.
        const QPointF centre {rng.Range(-40, kWidth + 40), rng.Range(30, 250)};
        const double w = rng.Range(70, 190);
        const double h = rng.Range(12, 26);
        for (const auto& [offset, colour] :
            {std::pair {0.45, QColor(104, 110, 134, 50)}, std::pair {0.0, QColor(178, 182, 195, 65)}}) {
            p.save();
            p.translate(centre + QPointF(0, offset * h));
            // The circle of radius 1 below becomes an ellipse with half-axes w and h, and the
            // gradient is stretched with it.
            p.scale(w, h);
            QRadialGradient puff(QPointF(0, 0), 1);
            puff.setColorAt(0, colour);
            puff.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
            p.setPen(Qt::NoPen);
            p.setBrush(puff);
            p.drawEllipse(QPointF(0, 0), 1, 1);
            p.restore();
        }
    }
}

void PaintMountain(QPainter& p)
{
    // Peaks and saddles in turn, left to right; the highest summit stands right of the middle.
    const std::vector<QPointF> keys {{250, kHorizon}, {318, 234}, {338, 248}, {372, 196}, {390, 206},
        {436, 92}, {458, 130}, {486, 108}, {508, 152}, {530, 140}, {kWidth + 6, 172}};
    Rng rng(11);
    std::vector<QPointF> ridge {keys.front()};
    // Where each key point landed in the ridge. Crag ends exactly on its target, so with 16 points
    // a segment key k stands at index 16 * k.
    std::vector<std::size_t> keyIndex {0};
    for (std::size_t i = 1; i < keys.size(); ++i) {
        Crag(ridge, keys[i - 1], keys[i], 0.26, 4, rng);
        keyIndex.push_back(ridge.size() - 1);
    }

    QPolygonF outline(QList<QPointF>(ridge.begin(), ridge.end()));
    // Closed two pixels below the horizon, so that the foot overlaps the sea already painted and
    // no gap shows.
    outline << QPointF(kWidth + 6, kHorizon + 2) << QPointF(250, kHorizon + 2);
    QLinearGradient rock(0, 90, 0, kHorizon);
    rock.setColorAt(0, QColor(104, 146, 146));
    rock.setColorAt(1, QColor(84, 124, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(rock);
    p.drawPolygon(outline);

    p.save();
    p.setClipPath([&] {
        QPainterPath clip;
        clip.addPolygon(outline);
        return clip;
    }());
    // Light comes from the upper left: below the ridge from a crag down to its saddle lies a shaded
    // facet, reaching further down the higher the crag stands over the saddle.
    auto shadeFacet = [&](std::size_t crag, std::size_t saddle, double reach) {
        // y grows downwards, so this is positive when the crag stands above its saddle.
        const double rise = ridge[saddle].y() - ridge[crag].y();
        // The first term stops the facet at the foot of the outline. For the summit at y 92 and
        // its saddle at 130 with reach 40, the rise of 38 asks for 135 to 192, and the limit is
        // 320 - 130 = 190.
        const double depth = std::min(kHorizon + 2 - ridge[saddle].y(), rise * rng.Range(2.5, 4) + reach);
        const QPointF foot = ridge[saddle] + QPointF(rng.Range(-2, 8), depth);
        std::vector<QPointF> facet(
            ridge.begin() + std::ptrdiff_t(crag), ridge.begin() + std::ptrdiff_t(saddle) + 1);
        // The facet runs along the ridge to the saddle, down to the foot and back up to the crag.
        // It is filled with the painter's current brush, which must be set before the call.
        Crag(facet, ridge[saddle], foot, 0.06, 3, rng);
        Crag(facet, foot, ridge[crag], 0.06, 3, rng);
        p.drawPolygon(facet.data(), int(facet.size()));
    };
    QLinearGradient dark(0, 90, 0, kHorizon);
    dark.setColorAt(0, QColor(48, 86, 98));
    dark.setColorAt(1, QColor(60, 96, 108));
    p.setBrush(dark);
    // Relies on the keys alternating: odd ones are crags, even ones from 2 on the saddles to their
    // right.
    for (std::size_t k = 1; k + 1 < keys.size(); k += 2)
        shadeFacet(keyIndex[k], keyIndex[k + 1], 40);
    p.setBrush(QColor(48, 86, 98, 150));
    for (std::size_t i = 1; i + 1 < ridge.size(); ++i) {
        // Strict on the left only, so a flat top counts once, at its first point: for heights y
        // 150, 140, 140, 145 only the first 140 passes.
        if (ridge[i].y() >= ridge[i - 1].y() || ridge[i].y() > ridge[i + 1].y())
            continue;
        std::size_t saddle = i + 1;
        // Follows the line while it falls or stays level, so the saddle is never above the crag
        // and the rise is not negative.
        while (saddle + 1 < ridge.size() && ridge[saddle + 1].y() >= ridge[saddle].y())
            ++saddle;
        shadeFacet(i, saddle, 8);
    }
    // Crevices and ledges on the lit faces.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 26; ++i) {
        // Truncation gives 1 to size - 2, which leaves out both ends of the ridge.
        const std::size_t at = std::size_t(rng.Range(1, double(ridge.size() - 1)));
        const QPointF top = ridge[at] + QPointF(rng.Range(-6, 6), rng.Range(8, 40));
        std::vector<QPointF> crack {top};
        Crag(crack, top, top + QPointF(rng.Range(-4, 14), rng.Range(18, 60)), 0.15, 3, rng);
        p.setPen(QPen(QColor(46, 80, 90, 150), 1.2));
        p.drawPolyline(crack.data(), int(crack.size()));
    }
    p.setPen(QPen(QColor(150, 184, 180, 170), 1.2));
    // The clip is still set, so only the half of the pen that lies on the rock shows.
    p.drawPolyline(ridge.data(), int(ridge.size()));

    // Haze where the mountain meets the sea.
    QLinearGradient haze(0, kHorizon - 90, 0, kHorizon);
    haze.setColorAt(0, QColor(160, 166, 180, 0));
    haze.setColorAt(1, QColor(160, 166, 180, 150));
    // Wider than the mountain on purpose: the clip confines the haze to the rock.
    p.fillRect(QRectF(240, kHorizon - 90, kWidth, 92), haze);
    p.restore();
}

void PaintSeaAndLand(QPainter& p)
{
    QLinearGradient sea(0, kHorizon, 0, kShore);
    sea.setColorAt(0, QColor(104, 118, 136));
    sea.setColorAt(1, QColor(70, 90, 110));
    p.fillRect(0, kHorizon, kWidth, kShore - kHorizon, sea);

    // A far, low coast on the left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(118, 128, 142));
    p.drawPolygon(QPolygonF({{0, kHorizon + 1.0}, {0, kHorizon - 5.0}, {60, kHorizon - 8.0},
        {130, kHorizon - 4.0}, {200, kHorizon - 6.0}, {250, kHorizon + 1.0}}));

    Rng rng(23);
    for (int i = 0; i < 90; ++i) {
        const double depth = rng.Next();  // 0 at the horizon, 1 at the shore
        // Stays three pixels clear of both edges, y 321 to 371. Nearer strokes are longer and
        // thicker: depth 0.5 gives y 346, length 15 and width 1.3.
        const double y = kHorizon + 3 + depth * (kShore - kHorizon - 6);
        const double x = rng.Range(-10, kWidth);
        p.setPen(QPen(QColor(176, 186, 198, 110), 0.8 + depth));
        p.drawLine(QPointF(x, y), QPointF(x + 6 + 18 * depth, y));
    }

    QLinearGradient land(0, kShore, 0, kHeight);
    land.setColorAt(0, QColor(118, 126, 84));
    land.setColorAt(1, QColor(70, 84, 50));
    p.fillRect(0, kShore, kWidth, kHeight - kShore, land);
    p.fillRect(QRectF(0, kShore, kWidth, 4), QColor(172, 164, 128));
    p.fillRect(QRectF(0, kShore - 1.5, kWidth, 1.5), QColor(210, 214, 220, 150));

    // Tufts of grass, larger nearer the viewer.
    for (int i = 0; i < 260; ++i) {
        const double depth = rng.Next();
        // Starting six pixels below the shore keeps the blades off the strip of four: at depth 0
        // the root is at 380 and the tips at 378, where the strip ends.
        const QPointF root {rng.Range(0, kWidth), kShore + 6 + depth * (kHeight - kShore - 6)};
        const double h = 2 + 5 * depth;
        const bool light = rng.Next() < 0.5;
        p.setPen(QPen(light ? QColor(140, 150, 96, 160) : QColor(52, 66, 38, 160), 1));
        p.drawLine(root, root + QPointF(-h * 0.3, -h));
        p.drawLine(root, root + QPointF(h * 0.3, -h));
    }
}

// Inclusive pixel rectangles, as in a paint program.
void RaisedPanel(QPainter& p, int left, int top, int right, int bottom)
{
    // The +1 makes the last pixel count: 7 to 205 is 199 pixels wide.
    const QRectF r(left, top, right - left + 1, bottom - top + 1);
    constexpr double kBevel = 3;
    // Without smoothing the edges fall on whole pixels. It is switched on again at the end for the
    // glass frames painted next.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r.translated(2, 2), QColor(0, 0, 0, 60));
    QLinearGradient face(0, r.top(), 0, r.bottom());
    face.setColorAt(0, QColor(206, 208, 212));
    face.setColorAt(1, QColor(178, 181, 188));
    p.fillRect(r, face);

    const QPointF tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
    const QPointF itl = tl + QPointF(kBevel, kBevel), itr = tr + QPointF(-kBevel, kBevel);
    const QPointF ibl = bl + QPointF(kBevel, -kBevel), ibr = br + QPointF(-kBevel, -kBevel);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 241, 244));
    // The four bevel faces meet in mitred corners; light top and left against dark bottom and
    // right make the panel look raised.
    p.drawPolygon(QPolygonF({tl, tr, itr, itl}));
    p.setBrush(QColor(226, 228, 232));
    p.drawPolygon(QPolygonF({tl, itl, ibl, bl}));
    p.setBrush(QColor(112, 115, 124));
    p.drawPolygon(QPolygonF({bl, ibl, ibr, br}));
    p.setBrush(QColor(136, 139, 148));
    p.drawPolygon(QPolygonF({tr, br, ibr, itr}));
    p.setPen(QColor(66, 68, 76));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel past the width and height, so the rectangle is reduced to
    // keep the border inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, true);
}

void GlassFrame(QPainter& p, int left, int right)
{
    constexpr int kTop = 413, kBottom = 455;
    const QRectF r(left, kTop, right - left + 1, kBottom - kTop + 1);
    // Half the height as radius makes the ends semicircles: 43 pixels high gives 21.5.
    const double round = r.height() / 2;
    QPainterPath pane;
    pane.addRoundedRect(r, round, round);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawPath(pane.translated(2, 2));

    QLinearGradient glass(0, r.top(), 0, r.bottom());
    glass.setColorAt(0, QColor(44, 62, 86, 175));
    glass.setColorAt(1, QColor(96, 122, 150, 175));
    p.setBrush(glass);
    p.drawPath(pane);

    // The gloss: a bright lens over the upper half.
    QPainterPath gloss;
    gloss.addRoundedRect(
        r.adjusted(round * 0.4, 2.5, -round * 0.4, -r.height() * 0.5), round * 0.6, round * 0.4);
    QLinearGradient shine(0, r.top(), 0, r.center().y());
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 20));
    p.setBrush(shine);
    p.drawPath(gloss);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(22, 30, 44), 1.5));
    p.drawPath(pane);
    QPainterPath rim;
    // Inset and radius shrink by the same 2, so the rim keeps an even distance from the pane's
    // edge.
    rim.addRoundedRect(r.adjusted(2, 2, -2, -2), round - 2, round - 2);
    p.setPen(QPen(QColor(214, 226, 238, 170), 1));
    p.drawPath(rim);
}

}  // namespace

QImage PaintLandscape()
{
    // A new QImage holds undefined pixels. The sky, sea and land fills together cover each row at
    // full width, so none is left unpainted.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintSky(p);
    PaintSeaAndLand(p);
    PaintMountain(p);

    // Behind the counters, the countdown and the score.
    RaisedPanel(p, 7, 4, 205, 33);
    RaisedPanel(p, 233, 5, 323, 46);
    RaisedPanel(p, 346, 5, 544, 35);
    // Behind the three buttons.
    GlassFrame(p, 22, 170);
    GlassFrame(p, 205, 352);
    GlassFrame(p, 383, 531);
    return image;
}

}  // namespace paint
