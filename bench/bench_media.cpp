// Showing a question's picture when it is a 12-megapixel photograph, beside its floor: the same
// JPEG decoded at its full size, which is what showing it must not cost.
#include "platform/pictureloader.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// The picture box of the question screen.
constexpr QSize boxSize{205, 190};
constexpr QSize photoSize{4000, 3000};
constexpr double goal = 1.0 / 3.0;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString photoPath()
{
    return folder().filePath(u"фото.jpg"_s);
}

// Gradients under noise, so that the JPEG holds detail as a phone photograph does.
bool makePhoto()
{
    QImage photo(photoSize, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, photoSize.width(), photoSize.height());
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(230, 180, 60));
    painter.fillRect(photo.rect(), sky);
    painter.end();
    QRandomGenerator noise(12);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int d = int(noise.bounded(32)) - 16;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                           qBound(0, qBlue(p) + d, 255));
        }
    }
    return photo.save(photoPath(), "JPEG", 90);
}

// What the question screen does with the picture: load it at the box's size and make it the
// box's pixmap.
void showPicture(benchmark::State &state)
{
    for (auto _ : state) {
        const LoadedPicture picture = LoadPicture(photoPath(), boxSize);
        if (!picture.isLoaded())
            return state.SkipWithError("the photograph did not load");
        QPixmap shown = QPixmap::fromImage(picture.image);
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}

void decodeFullSize(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(photoPath(), "jpeg");
        const QImage image = reader.read();
        if (image.size() != photoSize)
            return state.SkipWithError("the photograph did not decode");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The console report, then the operation beside its floor with the goal.
class FloorReporter final : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median")
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto shown = m_seconds.find("ShowQuestionPicture");
        const auto floor = m_seconds.find("DecodeFullSize");
        if (shown == m_seconds.end() || floor == m_seconds.end())
            return;
        const double ratio = shown->second / floor->second;
        std::printf("\n%-20s %-15s %10s %10s %8s %6s\n", "operation", "floor", "time ms",
                    "floor ms", "ratio", "goal");
        std::printf("%-20s %-15s %10.2f %10.2f %7.2fx %6s %s\n", "ShowQuestionPicture",
                    "DecodeFullSize", shown->second * 1e3, floor->second * 1e3, ratio, "<=0.33x",
                    ratio <= goal ? "met" : "MISSED");
        std::printf("  ShowQuestionPicture  a 4000 x 3000 JPEG loaded for the 205 x 190 picture "
                    "box and made its pixmap\n"
                    "  DecodeFullSize       the same JPEG decoded at its full size by Qt's "
                    "reader\n");
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!folder().isValid() || !makePhoto()) {
        std::fputs("bench_media: cannot make the photograph\n", stderr);
        return EXIT_FAILURE;
    }
    for (const auto &[name, run] : {std::pair{"ShowQuestionPicture", &showPicture},
                                    std::pair{"DecodeFullSize", &decodeFullSize}}) {
        benchmark::RegisterBenchmark(name, run)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(3)
            ->ReportAggregatesOnly();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    FloorReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                 : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
