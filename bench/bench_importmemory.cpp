// The peak memory of `kvizory-kvz import` against the size of the quiz, as the whole process's
// largest resident set (wait4), beside its floor: the resident set of the same program importing
// a quiz of one question, plus the quiz itself, plus its largest picture at the size it is
// written (at most 1600 pixels on its longer side, 32 bits a pixel), which any import holds at
// some moment.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

constexpr int repetitions = 3;

struct Quiz
{
    Quiz(const QString &name, const QString &path) : name(name), path(path) {}

    QString name;
    QString path;
    qint64 bytes = 0;
    // Width × height × 4 of its largest picture as it is written.
    qint64 largestWritten = 0;
    QList<long> peaksKiB;
};

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString question(int n, const QString &html, const QByteArray &picture)
{
    const QString file =
        picture.isEmpty()
            ? QString()
            : u"<file name=\"p%1.png\" path=\"/\" encoding=\"base64\">%2</file>"_s.arg(
                  QString::number(n), QString::fromLatin1(picture.toBase64()));
    const QString image =
        picture.isEmpty() ? QString() : u"<img src=\"@@PLUGINFILE@@/p%1.png\">"_s.arg(n);
    return u"<question type=\"multichoice\"><name><text>Вопрос %1</text></name>"
           u"<questiontext format=\"html\"><text><![CDATA[<p>%2</p>%3]]></text>%4</questiontext>"
           u"<single>true</single>"
           u"<answer fraction=\"100\"><text>Правильный ответ номер %1</text></answer>"
           u"<answer fraction=\"0\"><text>Неправильный ответ номер %1</text></answer>"
           u"<answer fraction=\"0\"><text>Ещё один неправильный ответ</text></answer>"
           u"<answer fraction=\"0\"><text>И последний неправильный ответ</text></answer>"
           u"</question>\n"_s.arg(QString::number(n), html, image, file);
}

bool writeQuiz(Quiz &quiz, const QString &questions)
{
    QFile file(quiz.path);
    const QByteArray bytes =
        (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"_s + questions + u"</quiz>\n"_s)
            .toUtf8();
    quiz.bytes = bytes.size();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Twenty thousand questions of about 200 characters and four options, no pictures.
bool makeTextQuiz(Quiz &quiz)
{
    const QString text = u"Какой из городов, названных ниже, был столицей государства в то время, "
                         u"о котором говорится в параграфе учебника? Выберите один ответ и "
                         u"проверьте себя по карте на странице сорок два."_s;
    QString questions;
    for (int n = 1; n <= 20000; ++n)
        questions += question(n, text, {});
    return writeQuiz(quiz, questions);
}

// Twenty-four photographs of 800 × 600 as PNG: noise, which compresses as badly as a photograph.
bool makePhotoQuiz(Quiz &quiz)
{
    QString questions;
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int n = 1; n <= 24; ++n) {
        for (int y = 0; y < photo.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = 0xFF000000u | (QRandomGenerator::global()->generate() & 0x3F3F3Fu) |
                          quint32(x * 255 / photo.width()) << 16;
        }
        questions += question(n, u"Что на снимке?"_s, png(photo));
    }
    quiz.largestWritten = qint64(photo.width()) * photo.height() * 4;
    return writeQuiz(quiz, questions);
}

// Twenty pictures of 5000 × 5000 in one colour each: a quiz of 2 MB whose pictures would be
// 100 MB each if they were decoded at their full size.
bool makeLargePictureQuiz(Quiz &quiz)
{
    QString questions;
    QImage picture(5000, 5000, QImage::Format_RGB32);
    for (int n = 1; n <= 20; ++n) {
        picture.fill(QColor(10 * n, 255 - 10 * n, 128));
        questions += question(n, u"Какой это цвет?"_s, png(picture));
    }
    quiz.largestWritten = qint64(1600) * 1600 * 4;
    return writeQuiz(quiz, questions);
}

bool makeOneQuestionQuiz(Quiz &quiz)
{
    return writeQuiz(quiz, question(1, u"?"_s, {}));
}

// The largest resident set of the import, in KiB; -1 when it did not run or failed.
long importPeakKiB(const QString &kvz, const QString &quiz, const QString &folder)
{
    const QByteArray program = kvz.toLocal8Bit();
    const QByteArray quizPath = quiz.toLocal8Bit();
    const QByteArray folderPath = folder.toLocal8Bit();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        char *const arguments[] = {const_cast<char *>(program.constData()),
                                   const_cast<char *>("import"),
                                   const_cast<char *>(quizPath.constData()),
                                   const_cast<char *>(folderPath.constData()), nullptr};
        execv(program.constData(), arguments);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

long median(QList<long> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double mebibytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString kvz = QStringLiteral(KVIZORY_KVZ_PATH);

    Quiz baseline{u"one question"_s, dir.filePath(u"one.xml"_s)};
    QList<Quiz> quizzes = {
        {u"20,000 questions, no pictures"_s, dir.filePath(u"text.xml"_s)},
        {u"24 photographs 800 × 600, PNG"_s, dir.filePath(u"photos.xml"_s)},
        {u"20 pictures 5000 × 5000, PNG"_s, dir.filePath(u"large.xml"_s)},
    };
    if (!makeOneQuestionQuiz(baseline) || !makeTextQuiz(quizzes[0]) || !makePhotoQuiz(quizzes[1]) ||
        !makeLargePictureQuiz(quizzes[2])) {
        std::fprintf(stderr, "the quizzes cannot be written in %s\n", qPrintable(dir.path()));
        return 1;
    }

    // Interleaved, so that whatever else the machine does falls on every quiz alike.
    int run = 0;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (Quiz *quiz : {&baseline, &quizzes[0], &quizzes[1], &quizzes[2]}) {
            const long peak = importPeakKiB(kvz, quiz->path, dir.filePath(u"Тест %1"_s.arg(++run)));
            if (peak < 0) {
                std::fprintf(stderr, "%s: the import failed\n", qPrintable(quiz->path));
                return 1;
            }
            quiz->peaksKiB.append(peak);
        }
    }

    const double fixed = double(median(baseline.peaksKiB)) / 1024.0;
    std::printf("kvizory-kvz import, largest resident set, median of %d interleaved runs\n"
                "the program's own (a quiz of one question): %.1f MiB\n\n",
                repetitions, fixed);
    std::printf("| quiz | size | largest picture as written | peak | floor | peak / floor | "
                "(peak − own) / size |\n|---|---|---|---|---|---|---|\n");
    for (const Quiz &quiz : quizzes) {
        const double peak = double(median(quiz.peaksKiB)) / 1024.0;
        const double floor = fixed + mebibytes(quiz.bytes) + mebibytes(quiz.largestWritten);
        std::printf("| %s | %.1f MiB | %.1f MiB | %.1f MiB | %.1f MiB | %.2f× | %.1f× |\n",
                    qPrintable(quiz.name), mebibytes(quiz.bytes), mebibytes(quiz.largestWritten),
                    peak, floor, peak / floor, (peak - fixed) / mebibytes(quiz.bytes));
    }
    std::printf("\nfloor: the program's own resident set, the quiz held whole and its largest "
                "picture at the size it is written, as 32-bit pixels\n");
    return 0;
}
