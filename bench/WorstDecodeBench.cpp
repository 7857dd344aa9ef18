// The costliest picture of at most a megabyte against the game's own b1.jpg:
// each file is loaded and drawn at bird size, as a flight step and its
// repaint do, and the process's processor time per decode is compared.
// Files over the decoder's bounds are refused part-way; their time counts.
// Usage: worst_decode_bench [--screen-bits=8] [benchmark flags]
//        worst_decode_bench --write=DIRECTORY   (only writes the files)

#include "Exceptions.h"
#include "JpegDecompressor.h"
#include "PictureDrawing.h"
#include "PlainLibjpeg.h"
#include "TJPEGImage.h"
#include "WorstJpegs.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* Reference = "b1.jpg";

void LoadAndDraw(benchmark::State& state, const std::vector<unsigned char>& bytes)
{
    QImage canvas(73, 33, QImage::Format_RGB32);
    bool refused = false;
    for (auto _ : state) {
        TJPEGImage picture;
        picture.LoadFromBytes(bytes);
        QPainter painter(&canvas);
        try {
            DrawPicture(painter, canvas.rect(), picture);
        } catch (const EJPEG&) {
            refused = true;
        }
    }
    benchmark::DoNotOptimize(canvas.constBits());
    state.counters["kB"] = static_cast<double>(bytes.size()) / 1024;
    state.counters["refused"] = refused ? 1 : 0;
}

// Keeps each benchmark's processor time per decode for the summary.
class WorstReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintWorst() const
    {
        const auto reference = cpu_.find(Reference);
        if (reference == cpu_.end() || cpu_.size() < 2)
            return;
        auto worst = cpu_.end();
        for (auto it = cpu_.begin(); it != cpu_.end(); ++it) {
            if (it != reference && (worst == cpu_.end() || it->second > worst->second))
                worst = it;
        }
        std::printf(
            "worst decode: %s, %.1f ms of processor time; %s %.3f ms; ratio %.0f (target: worst <= 100 ms)\n",
            worst->first.c_str(), worst->second, Reference, reference->second,
            worst->second / reference->second);
    }

private:
    std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv)
{
    // The largest square the decoder takes, in whole blocks.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(JpegDecompressor::MaxPixels))) / 16 * 16;
    if (argc == 2 && std::strncmp(argv[1], "--write=", 8) == 0) {
        const std::filesystem::path directory = argv[1] + 8;
        std::filesystem::create_directories(directory);
        for (const bench::WorstJpeg& file : bench::WorstJpegs(side, side, JpegDecompressor::MaxScans)) {
            std::ofstream out(directory / (file.name + ".jpg"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.bytes.data()),
                static_cast<std::streamsize>(file.bytes.size()));
        }
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screen-bits=", 14) == 0) {
            TJPEGImage::SetScreenBitsPerPixel(std::atoi(argv[i] + 14));
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            --i;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<unsigned char> b1 = bench::ReadFile(std::string(ZUNK_FRAMES_DIR) + "/" + Reference);
    benchmark::RegisterBenchmark(Reference, LoadAndDraw, b1)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    for (const bench::WorstJpeg& file : bench::WorstJpegs(side, side, JpegDecompressor::MaxScans)) {
        benchmark::RegisterBenchmark(file.name.c_str(), LoadAndDraw, file.bytes)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    }
    WorstReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintWorst();
    benchmark::Shutdown();
    return 0;
}
