/*
 * Generates tests of random Russian words for the benchmarks and gives them a shared temporary
 * folder, common timing settings and a write that waits for the disk. A test is built on the first
 * request for its size and kept until the program ends, so callers share it and copy the model to
 * change it. The file is composed from the model and the plain lines are cut from that file, so
 * all three agree.
 */
#include "bench/benchdata.h"

#include "platform/cp1251.h"
#include "storage/testfile.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

constexpr std::size_t textLength = 200;
constexpr std::size_t optionLength = 30;

const std::vector<std::string> &words()
{
    static const std::vector<std::string> all = [] {
        const QStringList unicode =
            u"какой год битва река город столица сколько будет если число площадь треугольник "
            "равна ответ выберите правильный вариант реформа Петра первого Куликовская "
            "Ломоносов основал университет периметр квадрата сторона умножить разделить "
            "уравнение корень дробь половина четверть электричество закон Ома напряжение сила "
            "тока сопротивление Волга впадает Каспийское море Пушкин написал роман в стихах"_s
                .split(u' ');
        std::vector<std::string> encoded;
        for (const QString &word : unicode)
            encoded.push_back(Cp1251::fromUnicode(word));
        return encoded;
    }();
    return all;
}

std::string phrase(std::mt19937 &random, std::size_t length)
{
    std::uniform_int_distribution<std::size_t> pick(0, words().size() - 1);
    std::string text;
    // Whole words are added until the length is reached, so a phrase may run past it by part of a
    // word.
    while (text.size() < length) {
        if (!text.empty())
            text += ' ';
        text += words()[pick(random)];
    }
    return text;
}

Vopros makeQuestion(std::mt19937 &random, std::size_t number)
{
    Vopros question;
    // Question 1 gets two lines of at least 100 bytes, question 2 three of 66, question 3 one of
    // 200.
    const std::size_t lines = 1 + number % 3;
    for (std::size_t line = 0; line < lines; ++line) {
        if (line > 0)
            question.QuestionText += "\r\n";
        question.QuestionText += phrase(random, textLength / lines);
    }
    question.QuestionText += '?';
    for (int place = 1; place <= Vopros::PlaceCount; ++place)
        question.answer(place) = phrase(random, optionLength);
    // Question 4 has place 5 correct and also place 2, from (4 + 2) % 5 + 1. The shift by 2 keeps
    // the second place different from the first.
    question.correct(1 + static_cast<int>(number % 5)) = 1;
    if (number % 4 == 0)
        question.correct(1 + static_cast<int>((number + 2) % 5)) = 1;
    if (number % 3 == 0) {
        question.SoundFile = Cp1251::fromUnicode(u"вопрос_%1.wav"_s.arg(number));
        question.PictureFile = Cp1251::fromUnicode(u"рисунок_%1.jpg"_s.arg(number));
    }
    return question;
}

std::unique_ptr<BenchTest> makeTest(std::uint16_t questionCount)
{
    auto made = std::make_unique<BenchTest>();
    TestModel &test = made->model;
    // Seeded with the size, so repeated runs of one build measure the same texts.
    std::mt19937 random(questionCount);
    test.TestName = Cp1251::fromUnicode(u"Итоговая проверочная работа"_s);
    test.Questions.resize(std::size_t{questionCount} + 1);
    test.QuestionCount = questionCount;
    for (std::size_t i = 1; i <= questionCount; ++i)
        test.Questions[i] = makeQuestion(random, i);
    // Whole-number division: 10 questions give 9, 7 and 5; 65535 give 58981, 45874 and 32767.
    test.criteria =
        Criteria{std::to_string(questionCount * 9 / 10), std::to_string(questionCount * 7 / 10),
                 std::to_string(questionCount / 2), "1.5"};
    made->file = composeTestFile(test);
    // Lines end in CR LF, so each piece split at LF still carries a CR, which is dropped. The
    // empty piece after the last LF has none and is skipped. Scrambling is an XOR with a fixed
    // mask, so a second pass restores the plain text.
    for (const QByteArray &line : made->file.split('\n')) {
        if (line.endsWith('\r'))
            made->plainLines.push_back(Scramble(std::string_view(line.data(), line.size() - 1)));
    }
    return made;
}

} // namespace

const BenchTest &benchTest(std::uint16_t questionCount)
{
    static std::map<std::uint16_t, std::unique_ptr<BenchTest>> made;
    // A size not seen before gets a null entry here, which is filled at once.
    std::unique_ptr<BenchTest> &test = made[questionCount];
    if (!test)
        test = makeTest(questionCount);
    return *test;
}

QTemporaryDir &benchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void measureFileWork(benchmark::internal::Benchmark *benchmark)
{
    // Real time is used because waiting for the disk does not count as processor time.
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly();
}

bool writeSynced(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Unbuffered, so the bytes have reached the system before fdatasync is asked to flush them. A
    // failed open, short write or failed flush gives false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) &&
           file.write(bytes) == bytes.size() && ::fdatasync(file.handle()) == 0;
}
