// Stands in for kvizory-picture in the tests of its callers: does what KVIZORY_FAKE_HELPER says,
// whatever its command line asks.
//   answer     a 2 x 1 picture of pixels, or the standard input back for a file
//   refuse     exit 1 with a reason
//   hang       sleep far beyond any time limit
//   crash      die of a segmentation fault
//   flood      write without end
//   allocate   take and touch 2 GiB; answers a picture only if that was allowed
//   lie        a picture header that promises more pixels than follow
#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

void writePixels(quint32 width, quint32 height, qsizetype pixels)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(width, bytes.data());
    qToLittleEndian(height, bytes.data() + 4);
    bytes.append(QByteArray(pixels * 4, '\x40'));
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = qgetenv("KVIZORY_FAKE_HELPER");
    const bool file = argc > 2 && std::strcmp(argv[2], "pixels") != 0;
    if (mode == "answer") {
        if (file) {
            QFile in;
            in.open(stdin, QIODevice::ReadOnly);
            const QByteArray bytes = "file:" + in.readAll();
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        } else {
            writePixels(2, 1, 2);
        }
        return 0;
    }
    if (mode == "refuse") {
        std::fputs("рисунок не тот\n", stderr);
        return 1;
    }
    if (mode == "hang")
        std::this_thread::sleep_for(std::chrono::minutes(10));
    if (mode == "crash")
        std::raise(SIGSEGV);
    if (mode == "flood") {
        static char block[65536];
        while (std::fwrite(block, 1, sizeof block, stdout) == sizeof block) {
        }
        return 0;
    }
    if (mode == "allocate") {
        constexpr size_t twoGiB = size_t(2) << 30;
        auto *memory = static_cast<char *>(std::malloc(twoGiB));
        if (!memory)
            return 3;
        std::memset(memory, 1, twoGiB);
        writePixels(2, 1, 2);
        return 0;
    }
    if (mode == "lie") {
        writePixels(100, 100, 10);
        return 0;
    }
    return 4;
}
