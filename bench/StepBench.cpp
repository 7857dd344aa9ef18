// One flight step as the game runs it, against the least any program could
// do for it. Ours: the real window (Qt's offscreen platform) with copies of
// the real frame files, the step handler, then the repaint the event loop
// does once the handler has returned; its frames come decoded from its cache
// once seen, and again with the cache switched off, every frame decoded at
// every step. The floor: read the same three files, decode them with plain
// libjpeg, scale them to bird size.
//
// The repaint is the one the loop does: the moved birds, their new pictures
// and the changed counters have posted an update request to the window, and
// delivering it paints only the dirty region (the birds' old and new
// rectangles, the counters) and flushes it. A repaint() or grab() of the
// whole window would redraw all 689 x 478 pixels, which play never does.

#include "DecodedPictureCache.h"
#include "PlainLibjpeg.h"
#include "QtWidgets.h"
#include "RatioReporter.h"
#include "TApplication.h"
#include "TForm1.h"
#include "TJPEGImage.h"
#include "TPicture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int WindowWidth = 689;
constexpr int WindowHeight = 478;

// The files the step reads at frames 1 to 4 while no bird falls: bird 1
// forwards, bird 2 backwards, bird 3 one frame ahead of bird 1.
const std::array<std::array<std::string, 3>, 4> StepFiles = {{
    {"b1.jpg", "b4.jpg", "b2.jpg"},
    {"b2.jpg", "b3.jpg", "b3.jpg"},
    {"b3.jpg", "b2.jpg", "b4.jpg"},
    {"b4.jpg", "b1.jpg", "b5.jpg"},
}};

// The game reads its frames from the working directory: a folder of copies.
class FrameCopies {
public:
    FrameCopies() : previous_(std::filesystem::current_path())
    {
        std::random_device seed;
        directory_ = std::filesystem::temp_directory_path() / ("zunk-step-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(directory_);
        for (const auto& entry : std::filesystem::directory_iterator(ZUNK_FRAMES_DIR)) {
            if (entry.path().extension() == ".jpg")
                std::filesystem::copy_file(entry.path(), directory_ / entry.path().filename());
        }
        std::filesystem::current_path(directory_);
    }
    ~FrameCopies()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    FrameCopies(const FrameCopies&) = delete;
    FrameCopies& operator=(const FrameCopies&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

bool WaitFor(bool (*condition)(), int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

std::vector<std::string> failures;
// The cache's size as the game's window sets it.
std::size_t gameCacheCapacity = 0;

// The window as the program shows it, with a game started and both timers
// stopped again, so that only the benchmark runs steps.
void StartGame()
{
    Application->SetErrorPresenter(
        [](const std::string&, const std::string& text) { failures.push_back(text); });
    Application->CreateForm(Form1);
    if (Form1 == nullptr)
        throw std::runtime_error("the game window could not be built");
    Application->MainForm()->Show();
    gameCacheCapacity = TPicture::FileCache().Capacity();
    // The first paint decodes the four stored pictures.
    if (!WaitFor(
            [] {
                return FormWindowOf(*Form1)->windowHandle()->isExposed() && TJPEGImage::DecodeCount() >= 4;
            },
            10000))
        throw std::runtime_error("the game window was never painted");
    Form1->Button1Click(Form1->Button1);
    Form1->Timer1->SetEnabled(false);
    Form1->Timer2->SetEnabled(false);
    WaitFor([] { return false; }, 200);
}

// The game's steps, with its cache of decoded frame files at the given size
// (0: every frame decoded at every step, as before the cache).
void FlightSteps(benchmark::State& state, std::size_t cacheCapacity)
{
    DecodedPictureCache& cache = TPicture::FileCache();
    cache.SetCapacity(cacheCapacity);
    const long decodesBefore = TJPEGImage::DecodeCount();
    const long hitsBefore = cache.Hits();
    for (auto _ : state) {
        Form1->Game.Timer1Timer();
        QCoreApplication::sendPostedEvents();
    }
    const long decodes = TJPEGImage::DecodeCount() - decodesBefore;
    const long hits = cache.Hits() - hitsBefore;
    const double steps = static_cast<double>(state.iterations());
    state.counters["decodes_per_step"] = static_cast<double>(decodes) / steps;
    state.counters["cache_hits_per_step"] = static_cast<double>(hits) / steps;
    // A repaint that drew no new picture measured only the step.
    if (decodes + hits < 3 * state.iterations())
        state.SkipWithError("the repaint did not draw the three new pictures");
    if (!failures.empty())
        state.SkipWithError(("the step failed: " + failures.front()).c_str());
    cache.SetCapacity(gameCacheCapacity);
}

void FlightStepAndRepaint(benchmark::State& state) { FlightSteps(state, gameCacheCapacity); }
void FlightStepAndRepaintDecoding(benchmark::State& state) { FlightSteps(state, 0); }
// Process time, not the thread's: Qt may hand part of the drawing to its
// thread pool.
BENCHMARK(FlightStepAndRepaint)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(FlightStepAndRepaintDecoding)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void PlainLibjpegFloor(benchmark::State& state)
{
    QImage window(WindowWidth, WindowHeight, QImage::Format_RGB32);
    window.fill(Qt::black);
    std::vector<unsigned char> rgb;
    std::size_t frame = 0;
    for (auto _ : state) {
        const auto& files = StepFiles[frame];
        for (std::size_t bird = 0; bird < files.size(); ++bird) {
            const std::vector<unsigned char> jpeg = bench::ReadFile(files[bird]);
            int width = 0;
            int height = 0;
            bench::DecodePlain(jpeg, rgb, width, height);
            bench::ScaleNearest(rgb, width, height, window, QRect(100 + 150 * int(bird), 50, 73, 33));
        }
        frame = (frame + 1) % StepFiles.size();
    }
    benchmark::DoNotOptimize(window.constBits());
}
BENCHMARK(PlainLibjpegFloor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv)
{
    // Measures our own work; what an X server does with the pixels is
    // scripts/perf's business.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const FrameCopies frames;
    TApplication application(argc, argv);
    try {
        StartGame();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "step_bench: %s\n", e.what());
        return 1;
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The game's own first: scripts/perf takes the first ratio.
    reporter.PrintRatio("FlightStepAndRepaint", "PlainLibjpegFloor", "flight step and repaint", "1.2");
    reporter.PrintRatio("FlightStepAndRepaintDecoding", "PlainLibjpegFloor",
        "flight step and repaint, every frame decoded", "1.2");
    benchmark::Shutdown();
    return 0;
}
