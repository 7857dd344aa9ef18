// One flight step's picture work (three frame files loaded, then decoded, or
// found decoded before, and drawn at bird size by the next repaint) against
// the least any program could do for it without keeping pictures: read the
// files, decode them with plain libjpeg, scale with a plain nearest-neighbour
// loop. Prints both and their ratio, and the same for the game's pictures
// with their cache switched off.

#include "DecodedPictureCache.h"
#include "PictureDrawing.h"
#include "PlainLibjpeg.h"
#include "RatioReporter.h"
#include "TJPEGImage.h"
#include "TPicture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

const std::array<std::string, 3> FrameNames = {"b1.jpg", "b2.jpg", "b3.jpg"};
// The file cache as a program sizes it that reads these files again and
// again, as the game does its frames: an entry for each.
constexpr std::size_t FramesKept = FrameNames.size();
const std::array<QRect, 3> BirdRects
    = {QRect(420, 90, 73, 33), QRect(500, 170, 73, 33), QRect(580, 250, 73, 33)};
constexpr int WindowWidth = 689;
constexpr int WindowHeight = 478;

// A duck on the sky's colour, wings at three heights: about the size and
// content of the game's frames.
QImage DuckFrame(int wingLift)
{
    QImage frame(110, 70, QImage::Format_RGB32);
    frame.fill(qRgb(137, 142, 161));
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(181, 140, 96));
    p.drawEllipse(QRectF(30, 30, 60, 24));
    p.setBrush(QColor(30, 90, 40));
    p.drawEllipse(QRectF(14, 22, 22, 18));
    p.setBrush(QColor(230, 170, 40));
    p.drawPolygon(QPolygonF({QPointF(4, 32), QPointF(16, 29), QPointF(16, 35)}));
    p.setBrush(QColor(220, 214, 196));
    QPainterPath wing;
    wing.moveTo(45, 38);
    wing.quadTo(60, 38 - wingLift, 85, 36 - wingLift);
    wing.lineTo(75, 42);
    wing.closeSubpath();
    p.drawPath(wing);
    return frame;
}

class FrameDirectory {
public:
    FrameDirectory() : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zunk-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary directory");
        directory_ = pattern;
        std::filesystem::current_path(directory_);
        const int lifts[3] = {30, -10, 10};
        for (std::size_t i = 0; i < FrameNames.size(); ++i) {
            if (!DuckFrame(lifts[i]).save(QString::fromStdString(FrameNames[i]), "JPEG", 75))
                throw std::runtime_error("cannot write " + FrameNames[i]);
        }
    }
    ~FrameDirectory()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    FrameDirectory(const FrameDirectory&) = delete;
    FrameDirectory& operator=(const FrameDirectory&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

// Three new pictures a step, with the cache of decoded frame files at the
// given size (0: every frame decoded at every step).
void StepPictures(benchmark::State& state, std::size_t cacheCapacity)
{
    const std::size_t capacityBefore = TPicture::FileCache().Capacity();
    TPicture::FileCache().SetCapacity(cacheCapacity);
    std::array<TPicture, 3> birds;
    QImage window(WindowWidth, WindowHeight, QImage::Format_RGB32);
    window.fill(Qt::black);
    for (auto _ : state) {
        for (std::size_t i = 0; i < birds.size(); ++i)
            birds[i].LoadFromFile(FrameNames[i]);
        QPainter painter(&window);
        for (std::size_t i = 0; i < birds.size(); ++i)
            DrawPicture(painter, BirdRects[i], birds[i]);
    }
    benchmark::DoNotOptimize(window.constBits());
    double bytes = 0;
    for (const std::string& name : FrameNames)
        bytes += static_cast<double>(std::filesystem::file_size(name));
    state.counters["frame_bytes"] = bytes / static_cast<double>(FrameNames.size());
    TPicture::FileCache().SetCapacity(capacityBefore);
}

void FlightStepPictures(benchmark::State& state) { StepPictures(state, FramesKept); }
void FlightStepPicturesDecoding(benchmark::State& state) { StepPictures(state, 0); }
BENCHMARK(FlightStepPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlightStepPicturesDecoding)->Unit(benchmark::kMicrosecond);

void PlainLibjpegFloor(benchmark::State& state)
{
    QImage window(WindowWidth, WindowHeight, QImage::Format_RGB32);
    window.fill(Qt::black);
    std::vector<unsigned char> rgb;
    for (auto _ : state) {
        for (std::size_t i = 0; i < FrameNames.size(); ++i) {
            const std::vector<unsigned char> jpeg = bench::ReadFile(FrameNames[i]);
            int width = 0;
            int height = 0;
            bench::DecodePlain(jpeg, rgb, width, height);
            bench::ScaleNearest(rgb, width, height, window, BirdRects[i]);
        }
    }
    benchmark::DoNotOptimize(window.constBits());
}
BENCHMARK(PlainLibjpegFloor)->Unit(benchmark::kMicrosecond);

// Repaints between steps: decoded pixels scaled again, nothing decoded.
void BackgroundRepaint(benchmark::State& state)
{
    QImage landscape(551, 472, QImage::Format_RGB32);
    landscape.fill(qRgb(120, 140, 170));
    landscape.save("background.jpg", "JPEG", 90);
    TPicture background;
    background.LoadFromFile("background.jpg");
    QImage window(WindowWidth, WindowHeight, QImage::Format_RGB32);
    {
        QPainter painter(&window);
        DrawPicture(painter, window.rect(), background);  // decodes
    }
    for (auto _ : state) {
        QPainter painter(&window);
        DrawPicture(painter, window.rect(), background);
    }
    benchmark::DoNotOptimize(window.constBits());
}
BENCHMARK(BackgroundRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const FrameDirectory frames;
    TPicture::FileCache().SetCapacity(FramesKept);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The game's own first: scripts/perf takes the first ratio.
    reporter.PrintRatio("FlightStepPictures", "PlainLibjpegFloor", "flight step pictures", "1.5");
    reporter.PrintRatio("FlightStepPicturesDecoding", "PlainLibjpegFloor",
        "flight step pictures, every frame decoded", "1.5");
    benchmark::Shutdown();
    return 0;
}
