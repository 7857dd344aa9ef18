// Paints the game's pictures and writes them as JPEG files into the folder given:
// stored/ for the four pictures built into the program, frames/ for the nine frame files, and the
// game's icon into icon/ (PNG files at each size, one Windows icon file, and the web page's larger PNGs).

#include "Duck.h"
#include "IcoFile.h"
#include "Icon.h"
#include "Landscape.h"
#include "Sheet.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QStringList>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kQuality = 90;
constexpr int kDotsPerMetre = 3780;  // 96 dots per inch, written into the JFIF header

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

bool WriteBytes(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "paint_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [SHEET.png]\n", argc > 0 ? argv[0] : "paint_assets");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath("stored") || !root.mkpath("frames") || !root.mkpath("icon")) {
        std::fprintf(stderr, "paint_assets: cannot make the folders in %s\n", argv[1]);
        return 1;
    }

    using paint::DuckPose;
    // One downstroke in five steps; the game loops four of them, so the wings end low and snap
    // back up. The far wing peeks out behind the near one.
    const std::vector<DuckPose> strokes = {{46, 56}, {30, 42}, {12, 22}, {-18, -30}, {-40, -46}};
    // A hit bird tumbles over and back, tilted only a little so that it stays as large as in
    // flight; its limp wings trail upwards against the fall whichever way the body points. Wing
    // angles count from the body, so the body's turn is added to the angle wanted on screen.
    auto falling = [](double turn, double flutter) {
        return DuckPose {160 + flutter + turn, 95 - flutter + turn, turn, true};
    };
    const DuckPose falls[] = {falling(-8, 0), falling(-172, 15), falling(-188, -5), falling(-352, 10)};

    const paint::DuckPlacement flight = paint::FitDucks(strokes);
    std::vector<std::pair<QString, QImage>> pictures;
    auto duck = [&](const QString& name, const DuckPose& pose, const paint::DuckPlacement& at) {
        if (!paint::Fits(pose, at)) {
            std::fprintf(stderr, "paint_assets: the duck of %s reaches into the margin\n", qPrintable(name));
            return false;
        }
        pictures.emplace_back(name, paint::PaintDuck(pose, at));
        return true;
    };
    bool ok = true;
    ok = duck("stored/bird1.jpg", strokes[0], flight) && ok;
    ok = duck("stored/bird2.jpg", strokes[4], flight) && ok;
    ok = duck("stored/bird3.jpg", strokes[2], flight) && ok;
    for (int i = 0; i < 5; ++i)
        ok = duck(QString("frames/b%1.jpg").arg(i + 1), strokes[i], flight) && ok;
    // As large as in flight: a hit bird must not seem to shrink.
    for (int i = 0; i < 4; ++i)
        ok = duck(QString("frames/d%1.jpg").arg(i + 1), falls[i], paint::CentreDuck(falls[i], flight.scale))
            && ok;
    pictures.emplace_back("stored/background.jpg", paint::PaintLandscape());
    for (const auto& [name, image] : pictures)
        ok = Write(root, name, image) && ok;
    // The icon at each size for the Linux desktops, and all of them in one file for Windows.
    std::vector<QImage> icons;
    for (const int size : paint::kIconSizes) {
        icons.push_back(paint::PaintIcon(size));
        ok = WriteBytes(root, QString("icon/zunk-%1.png").arg(size), paint::PngBytes(icons.back())) && ok;
    }
    ok = WriteBytes(root, "icon/zunk.ico", paint::IcoFile(icons)) && ok;
    for (const int size : paint::kWebIconSizes)
        ok = WriteBytes(root, QString("icon/zunk-%1.png").arg(size), paint::PngBytes(paint::PaintIcon(size)))
            && ok;
    if (ok && argc == 3) {
        // The birds as written, for the eye: the nine frames, then the three stored birds.
        QStringList birds;
        for (const auto& [name, image] : pictures) {
            if (name.startsWith("frames/"))
                birds << name;
        }
        birds << "stored/bird1.jpg"
              << "stored/bird2.jpg"
              << "stored/bird3.jpg";
        // Captions need fonts, which need a platform; the pictures above need neither.
        QGuiApplication app(argc, argv);
        const QString sheet = QString::fromLocal8Bit(argv[2]);
        if (!paint::BirdSheet(root.path(), birds).save(sheet)) {
            std::fprintf(stderr, "paint_assets: cannot write %s\n", argv[2]);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
