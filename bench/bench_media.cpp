// Showing a question's picture when it is a 12-megapixel photograph, beside its floor: the same
// JPEG read and decoded by libjpeg at an eighth of its size, the cheapest way to box-sized pixels.
#include "platform/picturedecoding.h"
#include "platform/pictureloader.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>

#include "bench/benchphoto.h"
#include "bench/floorreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// The picture box of the question screen.
constexpr QSize boxSize{205, 190};
constexpr QSize photoSize{4000, 3000};
constexpr double goal = 1.2;

// Two photographs of 12 megapixels: one as grainy as a phone's photograph in poor light (about
// 4 MiB), one as clean as one in daylight (about 1.3 MiB). Decoding any JPEG must read all of
// its bytes, so the grainy one is the harder case.
struct Photo
{
    const char *name;
    int grain;
};
constexpr Photo photos[] = {{"grainy", 32}, {"clean", 8}};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString photoPath(const Photo &photo)
{
    return folder().filePath(QString::fromLatin1(photo.name) + u".jpg"_s);
}

bool makePhoto(const Photo &kind)
{
    return noisyPhoto(photoSize, kind.grain, 12).save(photoPath(kind), "JPEG", 90);
}

// What the question screen does with the picture: load it at the box's size and make it the
// box's pixmap.
void showPicture(benchmark::State &state, const Photo *photo)
{
    for (auto _ : state) {
        const LoadedPicture picture = loadPicture(photoPath(*photo), boxSize);
        if (!picture.isLoaded())
            return state.SkipWithError("the photograph did not load");
        QPixmap shown = QPixmap::fromImage(picture.image);
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}

// What the picture helper does inside for the same picture, without the process around it.
void decodeInProcess(benchmark::State &state, const Photo *photo)
{
    for (auto _ : state) {
        QFile file(photoPath(*photo));
        if (!file.open(QIODevice::ReadOnly))
            return state.SkipWithError("the photograph did not open");
        const DecodedPicture picture = decodePicture(file.readAll(), PictureKind::Jpeg, boxSize);
        if (picture.image.size() != boxSize)
            return state.SkipWithError("the photograph did not decode");
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}

// Qt's reader asked for the box's size, for comparison.
void qtScaledRead(benchmark::State &state, const Photo *photo)
{
    for (auto _ : state) {
        QImageReader reader(photoPath(*photo), "jpeg");
        reader.setScaledSize(boxSize);
        const QImage image = reader.read();
        if (image.size() != boxSize)
            return state.SkipWithError("the photograph did not decode");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The file read and decoded by libjpeg alone at 1/8, row by row into one reused row.
void jpegEighthFloor(benchmark::State &state, const Photo *photo)
{
    for (auto _ : state) {
        QFile file(photoPath(*photo));
        if (!file.open(QIODevice::ReadOnly))
            return state.SkipWithError("the photograph did not open");
        const QByteArray bytes = file.readAll();
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.scale_num = 1;
        info.scale_denom = 8;
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        std::vector<unsigned char> row(std::size_t{info.output_width} * 4);
        JSAMPROW rows[] = {row.data()};
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, rows, 1);
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(row.data());
    }
}

void decodeFullSize(benchmark::State &state, const Photo *photo)
{
    for (auto _ : state) {
        QImageReader reader(photoPath(*photo), "jpeg");
        const QImage image = reader.read();
        if (image.size() != photoSize)
            return state.SkipWithError("the photograph did not decode");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The console report, then each operation beside its floor.
class PictureReporter final : public benchmark::ConsoleReporter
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
        std::printf("\n%-20s %-15s %-7s %9s %10s %10s %8s %7s\n", "operation", "floor", "photo",
                    "file KiB", "time ms", "floor ms", "ratio", "goal");
        for (const Photo &photo : photos) {
            const std::string suffix = std::string("/") + photo.name;
            const auto floor = m_seconds.find("JpegEighthFloor" + suffix);
            for (const char *operation :
                 {"ShowQuestionPicture", "DecodeInProcess", "QtScaledRead", "DecodeFullSize"}) {
                const auto timed = m_seconds.find(operation + suffix);
                if (timed == m_seconds.end() || floor == m_seconds.end())
                    continue;
                const double ratio = timed->second / floor->second;
                // The decode is held to the floor; showing adds the helper's process, which no
                // decode in the editor's own process can have, and is shown for information.
                const bool judged = std::string(operation) == "DecodeInProcess";
                std::printf("%-20s %-15s %-7s %9lld %10.2f %10.2f %7.2fx %7s %s\n", operation,
                            "JpegEighthFloor", photo.name,
                            static_cast<long long>(QFileInfo(photoPath(photo)).size() / 1024),
                            timed->second * 1e3, floor->second * 1e3, ratio,
                            judged ? "<=1.2x" : "info",
                            judged ? (ratio <= goal ? "met" : "MISSED") : "");
            }
        }
        std::printf("  ShowQuestionPicture  the JPEG loaded for the 205 x 190 picture box through "
                    "the picture helper\n                       and made its pixmap\n"
                    "  DecodeInProcess      what the helper does inside, without its process, for "
                    "comparison\n"
                    "  QtScaledRead         Qt's reader asked for 205 x 190, for comparison\n"
                    "  DecodeFullSize       the same JPEG decoded at its full size by Qt's "
                    "reader, for comparison\n"
                    "  JpegEighthFloor      the file read and decoded by libjpeg alone at 1/8 "
                    "(500 x 375)\n");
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
    for (const Photo &photo : photos) {
        if (!folder().isValid() || !makePhoto(photo)) {
            std::fputs("bench_media: cannot make the photographs\n", stderr);
            return EXIT_FAILURE;
        }
        for (const auto &[name, run] : {std::pair{"ShowQuestionPicture", &showPicture},
                                        std::pair{"DecodeInProcess", &decodeInProcess},
                                        std::pair{"QtScaledRead", &qtScaledRead},
                                        std::pair{"DecodeFullSize", &decodeFullSize},
                                        std::pair{"JpegEighthFloor", &jpegEighthFloor}}) {
            benchmark::RegisterBenchmark((std::string(name) + '/' + photo.name).c_str(), run,
                                         &photo)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(9)
                ->ReportAggregatesOnly();
        }
    }
    initializeInterleaved(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    PictureReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                   : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
