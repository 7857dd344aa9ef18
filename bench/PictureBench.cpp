// One flight step's picture work (three frame files loaded, then decoded and
// drawn at bird size by the next repaint) against the least any program
// could do for it: read the files, decode them with plain libjpeg, scale with
// a plain nearest-neighbour loop. Prints both and their ratio.

#include "TJPEGImage.h"
#include "TPicture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

const std::array<std::string, 3> FrameNames = { "b1.jpg", "b2.jpg", "b3.jpg" };
const std::array<QRect, 3> BirdRects
    = { QRect(420, 90, 73, 33), QRect(500, 170, 73, 33), QRect(580, 250, 73, 33) };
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
    p.drawPolygon(QPolygonF({ QPointF(4, 32), QPointF(16, 29), QPointF(16, 35) }));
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
    FrameDirectory()
        : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zunk-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary directory");
        directory_ = pattern;
        std::filesystem::current_path(directory_);
        const int lifts[3] = { 30, -10, 10 };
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

void FlightStepPictures(benchmark::State& state)
{
    std::array<TPicture, 3> birds;
    QImage window(WindowWidth, WindowHeight, QImage::Format_RGB32);
    window.fill(Qt::black);
    for (auto _ : state) {
        for (std::size_t i = 0; i < birds.size(); ++i)
            birds[i].LoadFromFile(FrameNames[i]);
        QPainter painter(&window);
        for (std::size_t i = 0; i < birds.size(); ++i)
            birds[i].Draw(painter, BirdRects[i]);
    }
    benchmark::DoNotOptimize(window.constBits());
    double bytes = 0;
    for (const std::string& name : FrameNames)
        bytes += static_cast<double>(std::filesystem::file_size(name));
    state.counters["frame_bytes"] = bytes / static_cast<double>(FrameNames.size());
}
BENCHMARK(FlightStepPictures)->Unit(benchmark::kMicrosecond);

std::vector<unsigned char> ReadFile(const std::string& name)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
    if (!file)
        throw std::runtime_error("cannot open " + name);
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
}

// libjpeg's own error exit ends the process: the frames here are sound.
void DecodePlain(
    const std::vector<unsigned char>& jpeg, std::vector<unsigned char>& rgb, int& width, int& height)
{
    jpeg_decompress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    const std::size_t stride = cinfo.output_width * static_cast<std::size_t>(cinfo.output_components);
    rgb.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void ScaleNearest(
    const std::vector<unsigned char>& rgb, int width, int height, QImage& window, const QRect& dest)
{
    for (int y = 0; y < dest.height(); ++y) {
        const unsigned char* source = rgb.data() + std::size_t(y * height / dest.height()) * width * 3;
        auto* target = reinterpret_cast<std::uint32_t*>(window.scanLine(dest.y() + y)) + dest.x();
        for (int x = 0; x < dest.width(); ++x) {
            const unsigned char* p = source + (x * width / dest.width()) * 3;
            target[x] = 0xff000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
    }
}

void PlainLibjpegFloor(benchmark::State& state)
{
    QImage window(WindowWidth, WindowHeight, QImage::Format_RGB32);
    window.fill(Qt::black);
    std::vector<unsigned char> rgb;
    for (auto _ : state) {
        for (std::size_t i = 0; i < FrameNames.size(); ++i) {
            const std::vector<unsigned char> jpeg = ReadFile(FrameNames[i]);
            int width = 0;
            int height = 0;
            DecodePlain(jpeg, rgb, width, height);
            ScaleNearest(rgb, width, height, window, BirdRects[i]);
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
        background.Draw(painter, window.rect()); // decodes
    }
    for (auto _ : state) {
        QPainter painter(&window);
        background.Draw(painter, window.rect());
    }
    benchmark::DoNotOptimize(window.constBits());
}
BENCHMARK(BackgroundRepaint)->Unit(benchmark::kMicrosecond);

// Remembers each benchmark's time per iteration (the median when repeated)
// and prints the ratio of ours to the floor after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, as the library's own reporter does.
    RatioReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median
                || (run.run_type == Run::RT_Iteration && !medians_.count(run.run_name.function_name))) {
                times_[run.run_name.function_name] = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
                if (median)
                    medians_.insert(run.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio() const
    {
        const auto ours = times_.find("FlightStepPictures");
        const auto floor = times_.find("PlainLibjpegFloor");
        if (ours == times_.end() || floor == times_.end())
            return;
        std::printf("flight step pictures %.1f us, plain libjpeg floor %.1f us: ratio %.2f real time, "
                    "%.2f CPU time (target <= 1.5)\n",
            ours->second.real, floor->second.real, ours->second.real / floor->second.real,
            ours->second.cpu / floor->second.cpu);
    }

private:
    struct Time {
        double real;
        double cpu;
    };
    std::map<std::string, Time> times_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const FrameDirectory frames;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
