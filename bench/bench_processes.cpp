// Whole processes beside their floors, run in turns: kvizory-kvz's commands on the largest test
// against small C programs that do the least of the same work, and the tool's start against a
// program that loads Qt Core alone. Each figure is the median of the pairs' ratios.
#include "bench/benchdata.h"
#include "storage/testfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

struct Run
{
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs the program with its standard output into outPath (or nowhere) and its errors nowhere.
Run runProcess(const std::vector<std::string> &command, const std::string &outPath = "/dev/null")
{
    std::vector<char *> argv;
    for (const std::string &argument : command)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    Run run;
    run.seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
    run.peakKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) != 127;
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Pair
{
    const char *name;
    std::vector<std::string> operation;
    std::vector<std::string> floor;
    double goal;
    const char *floorAbout;
};

constexpr int pairCount = 15;

void measure(const Pair &pair, const std::string &outPath)
{
    std::vector<double> operation;
    std::vector<double> floor;
    std::vector<double> ratios;
    // One run of each first, outside the figures, so that both start with warm caches.
    runProcess(pair.operation, outPath);
    runProcess(pair.floor, outPath);
    for (int i = 0; i < pairCount; ++i) {
        // In turns, each first every other time, so that neither always follows the other.
        Run a;
        Run b;
        if (i % 2 == 0) {
            a = runProcess(pair.operation, outPath);
            b = runProcess(pair.floor, outPath);
        } else {
            b = runProcess(pair.floor, outPath);
            a = runProcess(pair.operation, outPath);
        }
        if (!a.ok || !b.ok) {
            std::printf("%-26s a process failed to run\n", pair.name);
            return;
        }
        operation.push_back(a.seconds);
        floor.push_back(b.seconds);
        ratios.push_back(a.seconds / b.seconds);
    }
    const double ratio = median(ratios);
    std::printf("%-26s %10.2f %10.2f %7.2fx  <=%.1fx %s  (floor: %s)\n", pair.name,
                median(operation) * 1e3, median(floor) * 1e3, ratio, pair.goal,
                ratio <= pair.goal ? "met" : "MISSED", pair.floorAbout);
}

long peakKiB(const std::vector<std::string> &command, const std::string &outPath)
{
    return runProcess(command, outPath).peakKiB;
}

void measureMemory(const char *name, const std::vector<std::string> &large,
                   const std::vector<std::string> &small, double sizeBytes, double goal,
                   const char *against, const std::string &outPath)
{
    const long above = peakKiB(large, outPath) - peakKiB(small, outPath);
    const double ratio = double(above) * 1024 / sizeBytes;
    std::printf("%-26s %8ld KiB above one question = %5.2fx %s  <=%.0fx %s\n", name, above, ratio,
                against, goal, ratio <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 4) {
        std::fputs("usage: bench_processes KVIZORY-KVZ FLOOR-FOLDER [FOLDER-TO-KEEP-THE-TESTS]\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // The editor's start is drawn off screen, so that the figure needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string kvz = argv[1];
    const std::string floors = std::string(argv[2]) + '/';
    if (!benchFolder().isValid())
        return EXIT_FAILURE;
    // The tests stay in the folder given, for profiling the commands on them.
    const QString folder = argc == 4 ? QFile::decodeName(argv[3]) : benchFolder().path();
    auto path = [&folder](const QString &name) {
        return QFile::encodeName(folder + u'/' + name).toStdString();
    };
    const std::string large = path(u"large.kvz"_s);
    const std::string small = path(u"small.kvz"_s);
    const std::string largeJson = path(u"large.json"_s);
    const std::string smallJson = path(u"small.json"_s);
    const std::string out = path(u"out"_s);
    const std::string packed = path(u"packed.kvz"_s);
    // The tests are made by a child, so that the runner never holds one: a child's peak memory
    // counts what it had from the runner before it started its program.
    const pid_t maker = fork();
    if (maker == 0) {
        const bool made = WriteTestFile(QString::fromStdString(large), benchTest(65535).model).ok &&
                          WriteTestFile(QString::fromStdString(small), benchTest(1).model).ok;
        _exit(made ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int madeStatus = 0;
    waitpid(maker, &madeStatus, 0);
    if (!WIFEXITED(madeStatus) || WEXITSTATUS(madeStatus) != EXIT_SUCCESS ||
        !runProcess({kvz, "dump", large}, largeJson).ok ||
        !runProcess({kvz, "dump", small}, smallJson).ok) {
        std::fputs("bench_processes: cannot make the test files\n", stderr);
        return EXIT_FAILURE;
    }
    const double fileBytes = double(QFile(QString::fromStdString(large)).size());
    const double jsonBytes = double(QFile(QString::fromStdString(largeJson)).size());

    std::printf("%d pairs each, 65,535 questions: test file %.1f MiB, its JSON %.1f MiB\n\n",
                pairCount, fileBytes / 1048576, jsonBytes / 1048576);
    std::printf("%-26s %10s %10s %8s %7s\n", "command", "kvz ms", "floor ms", "ratio", "goal");
    const Pair pairs[] = {
        {"stat",
         {kvz, "stat", large},
         {floors + "floor_read", large},
         2.0,
         "64 KiB pieces unscrambled, C"},
        {"dump",
         {kvz, "dump", large},
         {floors + "floor_dump", large},
         3.0,
         "every line as an indented JSON string, C"},
        {"pack",
         {kvz, "pack", largeJson, packed},
         {floors + "floor_write", large, packed},
         5.0,
         "the test file's bytes written and fdatasync'd, C"},
        {"usage (no work)", {kvz}, {floors + "floor_core"}, 1.3, "Qt Core only"},
        {"stat of one question",
         {kvz, "stat", small},
         {floors + "floor_core"},
         1.3,
         "Qt Core only"},
        {"dump of one question",
         {kvz, "dump", small},
         {floors + "floor_core"},
         1.3,
         "Qt Core only"},
    };
    for (const Pair &pair : pairs)
        measure(pair, out);
    const std::string bin = std::string(BENCH_BINARY_DIR) + '/';
    measure({"editor to first drawing",
             {bin + "bench_startup_editor"},
             {bin + "bench_startup_bare"},
             1.2,
             "a bare QMainWindow with a menu, off screen"},
            out);

    std::printf("\npeak resident memory\n");
    measureMemory("dump", {kvz, "dump", large}, {kvz, "dump", small}, fileBytes, 2, "the file",
                  out);
    measureMemory("pack", {kvz, "pack", largeJson, packed}, {kvz, "pack", smallJson, packed},
                  jsonBytes, 3, "the JSON", out);
    return EXIT_SUCCESS;
}
