// Paints the game's pictures and writes them as JPEG files into the folder given:
// stored/ for the four pictures built into the program, frames/ for the nine frame files.

#include "Duck.h"
#include "Landscape.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kQuality = 90;
constexpr int kDotsPerMetre = 3780; // 96 dots per inch, written into the JFIF header

bool Write(const QDir& folder, const QString& name, QImage image)
{
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    const QString path = folder.filePath(name);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kQuality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "paint_assets: cannot write %s: %s\n", qPrintable(path),
            qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "paint_assets");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath("stored") || !root.mkpath("frames")) {
        std::fprintf(stderr, "paint_assets: cannot make the folders in %s\n", argv[1]);
        return 1;
    }
    const QDir stored(root.filePath("stored"));
    const QDir frames(root.filePath("frames"));

    using paint::DuckPose;
    // One downstroke in five steps; the game loops four of them, so the wings end low and snap
    // back up. The far wing peeks out behind the near one.
    const DuckPose strokes[] = { { 58, 72 }, { 38, 56 }, { 18, 30 }, { -20, -40 }, { -56, -64 } };

    // A hit bird tumbles, never far from level so that it stays large enough to read; its limp wings trail
    // upwards against the fall whichever way the body points.
    auto falling = [](double turn, double flutter) {
        return DuckPose { 90 + turn + 25 + flutter, 90 + turn - 30 - flutter, turn, true };
    };
    const DuckPose falls[] = { falling(-20, 0), falling(-160, 15), falling(-200, -5), falling(-340, 10) };

    std::vector<std::pair<QString, QImage>> pictures;
    pictures.emplace_back("background.jpg", paint::PaintLandscape());
    pictures.emplace_back("bird1.jpg", paint::PaintDuck(strokes[0]));
    pictures.emplace_back("bird2.jpg", paint::PaintDuck(strokes[4]));
    pictures.emplace_back("bird3.jpg", paint::PaintDuck(strokes[2]));
    bool ok = true;
    for (const auto& [name, image] : pictures)
        ok = Write(stored, name, image) && ok;
    for (int i = 0; i < 5; ++i)
        ok = Write(frames, QString("b%1.jpg").arg(i + 1), paint::PaintDuck(strokes[i])) && ok;
    for (int i = 0; i < 4; ++i)
        ok = Write(frames, QString("d%1.jpg").arg(i + 1), paint::PaintDuck(falls[i])) && ok;
    return ok ? 0 : 1;
}
