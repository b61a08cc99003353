// Scramble, WriteTestFile and ReadTestFile, each beside its floor: the same bytes unscrambled
// with a bare loop, written to disk, or read from a file with nothing else done.
#include "bench/benchdata.h"
#include "bench/floorreporter.h"
#include "bench/heapcounter.h"
#include "model/testmodel.h"
#include "storage/testfile.h"
#include "storage/testfileformat.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

constexpr std::uint16_t sizes[] = {10, 1000, 65535};

QString pathFor(const char *what, std::uint16_t questionCount)
{
    return benchFolder().filePath(u"%1-%2.kvz"_s.arg(QString::fromLatin1(what)).arg(questionCount));
}

void unscramble(const char *bytes, qsizetype size, char *out)
{
    for (qsizetype i = 0; i < size; ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ TestFileFormat::Mask);
}

void fail(benchmark::State &state, const char *what)
{
    state.SkipWithError(what);
}

void scrambleLines(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    for (auto _ : state) {
        for (const std::string &line : test.plainLines) {
            std::string scrambled = Scramble(line);
            benchmark::DoNotOptimize(scrambled.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

void scrambleFloor(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    std::string plain;
    for (const std::string &line : test.plainLines)
        plain += line;
    std::string scrambled(plain.size(), '\0');
    for (auto _ : state) {
        unscramble(plain.data(), static_cast<qsizetype>(plain.size()), scrambled.data());
        benchmark::DoNotOptimize(scrambled.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

void writeTestFile(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    const QString path = pathFor("write", questionCount);
    for (auto _ : state) {
        if (!WriteTestFile(path, test.model).ok)
            return fail(state, "WriteTestFile failed");
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

// WriteTestFile has the bytes on disk before the new file replaces the old one, so its floor
// writes them and waits for the disk too.
void writeSyncedFloor(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    const QString path = pathFor("write-synced-floor", questionCount);
    for (auto _ : state) {
        if (!writeSynced(path, test.file))
            return fail(state, "writing the file to disk failed");
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

// Leaves the bytes in the page cache and so measures no disk at all; reported for information.
void writeFloor(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    const QString path = pathFor("write-floor", questionCount);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(test.file) != test.file.size())
            return fail(state, "writing the file failed");
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

// Writing as WriteTestFile does, through a temporary file synced to disk and renamed over the
// old one, but with bytes composed beforehand: what is left is the cost of the format itself.
void writeSavedFloor(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    const QString path = pathFor("write-saved-floor", questionCount);
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(test.file) != test.file.size() ||
            !file.commit())
            return fail(state, "saving the file failed");
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

// One read outside the timing, counted: the most heap held while reading, and what stays.
void measureReadHeap(benchmark::State &state, const QString &path, qsizetype fileSize)
{
    HeapCounter::start();
    {
        TestModel model;
        ReadTestFile(path, model);
        state.counters["held_heap_bytes"] = static_cast<double>(HeapCounter::current());
    }
    HeapCounter::stop();
    state.counters["peak_heap_bytes"] = static_cast<double>(HeapCounter::peak());
    state.counters["file_bytes"] = static_cast<double>(fileSize);
    state.counters["peak_to_file"] =
        static_cast<double>(HeapCounter::peak()) / static_cast<double>(fileSize);
}

void readTestFile(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    const QString path = pathFor("read", questionCount);
    if (!WriteTestFile(path, test.model).ok)
        return fail(state, "WriteTestFile failed");
    // ReadTestFile starts from an empty test and so frees the one it is given. Each iteration
    // gets a fresh model, and the last read is destroyed with the clock stopped, so the figure
    // is reading alone, not freeing the previous read as well.
    std::optional<TestModel> read;
    for (auto _ : state) {
        state.PauseTiming();
        read.emplace();
        state.ResumeTiming();
        if (!ReadTestFile(path, *read).isRead() || read->QuestionCount != questionCount)
            return fail(state, "ReadTestFile failed");
        benchmark::DoNotOptimize(read->Questions.data());
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
    measureReadHeap(state, path, test.file.size());
}

// The least a reader can do: the file in pieces of the reader's own size through one reused
// buffer, each piece unscrambled in place by the same eight-byte XOR the reader uses.
void readFloor(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    const QString path = pathFor("read-floor", questionCount);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(test.file) != test.file.size())
            return fail(state, "writing the file failed");
    }
    const QByteArray name = QFile::encodeName(path);
    std::vector<char> piece(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return fail(state, "reading the file failed");
        std::size_t total = 0;
        ssize_t got = 0;
        while ((got = ::read(fd, piece.data(), piece.size())) > 0) {
            TestFileFormat::scrambleInto(piece.data(), static_cast<std::size_t>(got), piece.data());
            benchmark::DoNotOptimize(piece.data());
            total += static_cast<std::size_t>(got);
        }
        ::close(fd);
        if (got < 0 || total != static_cast<std::size_t>(test.file.size()))
            return fail(state, "reading the file failed");
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

// For information: the file read at once into a fresh buffer of its own size and XORed there,
// what merely holding its texts in new memory costs. The buffer is freed with the clock stopped.
void readFreshFloor(benchmark::State &state, std::uint16_t questionCount)
{
    const BenchTest &test = benchTest(questionCount);
    const QString path = pathFor("read-fresh-floor", questionCount);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(test.file) != test.file.size())
            return fail(state, "writing the file failed");
    }
    const QByteArray name = QFile::encodeName(path);
    const auto size = static_cast<std::size_t>(test.file.size());
    std::unique_ptr<char[]> buffer;
    for (auto _ : state) {
        state.PauseTiming();
        buffer.reset();
        state.ResumeTiming();
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return fail(state, "reading the file failed");
        buffer = std::make_unique_for_overwrite<char[]>(size);
        std::size_t total = 0;
        ssize_t got = 0;
        while (total < size && (got = ::read(fd, buffer.get() + total, size - total)) > 0)
            total += static_cast<std::size_t>(got);
        ::close(fd);
        if (got < 0 || total != size)
            return fail(state, "reading the file failed");
        TestFileFormat::scrambleInto(buffer.get(), size, buffer.get());
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

using Benchmark = void (*)(benchmark::State &, std::uint16_t);

void registerSizes(const std::string &name, Benchmark run)
{
    for (const std::uint16_t size : sizes) {
        measureFileWork(
            benchmark::RegisterBenchmark((name + '/' + std::to_string(size)).c_str(), run, size));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!benchFolder().isValid()) {
        std::fputs("bench_testfile: no temporary folder\n", stderr);
        return EXIT_FAILURE;
    }
    registerSizes("Scramble", scrambleLines);
    registerSizes("ScrambleFloor", scrambleFloor);
    registerSizes("WriteTestFile", writeTestFile);
    registerSizes("WriteSyncedFloor", writeSyncedFloor);
    registerSizes("WriteFloor", writeFloor);
    registerSizes("WriteSavedFloor", writeSavedFloor);
    registerSizes("ReadTestFile", readTestFile);
    registerSizes("ReadFloor", readFloor);
    registerSizes("ReadFreshFloor", readFreshFloor);

    return runBesideFloors(
        argc, argv,
        {{"Scramble", "ScrambleFloor", 0, "the same bytes XORed in one bare loop"},
         {"WriteTestFile", "WriteSyncedFloor", 2,
          "the same bytes written to a file and flushed to disk (fdatasync)"},
         {"WriteTestFile", "WriteSyncedFloor", 3, {}, true},
         {"WriteTestFile", "WriteFloor", 0,
          "the same bytes written, left in the page cache: no disk at all"},
         {"WriteTestFile", "WriteSavedFloor", 0,
          "the same bytes through QSaveFile: a temporary, fdatasync, rename"},
         {"ReadTestFile", "ReadFloor", 2,
          "the same bytes read in 64 KiB pieces into one buffer, XORed eight bytes at a time"},
         {"ReadTestFile", "ReadFreshFloor", 0,
          "the same bytes read at once into a fresh buffer of their size and XORed there"}});
}
