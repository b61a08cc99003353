// Writes the seed corpus of the test-file fuzzer: a few real tests as the editor writes them,
// and files with the oddities a reader meets. Run as: fuzz_makeseeds fuzz/corpus
#include "model/vopros.h"
#include "platform/cp1251.h"
#include "storage/testfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

std::string cp1251(const QString &text)
{
    return Cp1251::fromUnicode(text);
}

struct Test
{
    std::string title;
    std::vector<Vopros> Questions{Vopros{}};
    Criteria criteria;

    std::uint16_t count() const { return static_cast<std::uint16_t>(Questions.size() - 1); }

    QByteArray compose() const { return ComposeTestFile(title, Questions, count(), criteria); }
};

Vopros question(const QString &text, std::vector<QString> answers, std::vector<int> marked)
{
    Vopros q;
    q.QuestionText = cp1251(text);
    for (std::size_t i = 0; i < answers.size(); ++i)
        q.answer(int(i) + 1) = cp1251(answers[i]);
    for (const int place : marked)
        q.correct(place) = 1;
    return q;
}

Test fractions()
{
    Test test;
    test.title = "Fractions";
    test.Questions.push_back(question(u"1/2 + 1/4 = ?"_s, {u"3/4"_s, u"2/6"_s, {}, u"1"_s}, {1}));
    Vopros second =
        question(u"first line\r\nsecond line"_s, {u"2/3"_s, u"3/5"_s, u"4/7"_s}, {1, 3});
    second.SoundFile = "q2.wav";
    second.PictureFile = "pie.jpg";
    test.Questions.push_back(second);
    test.criteria = Criteria{"2", "1", "0", "0.5"};
    return test;
}

Test cyrillic()
{
    Test test;
    test.title = cp1251(u"География: столицы"_s);
    test.Questions.push_back(
        question(u"Столица Франции?\r\nВыберите один ответ."_s,
                 {u"Париж"_s, u"Лион"_s, u"Марсель"_s, u"Ницца"_s, u"Тулуза"_s}, {1}));
    Vopros picture = question(u"Какой город на снимке?"_s, {u"Москва"_s, u"Казань"_s}, {2});
    picture.PictureFile = cp1251(u"кремль.jpg"_s);
    test.Questions.push_back(picture);
    test.Questions.push_back(question(u"Отметьте города России\r\n\r\n(несколько ответов)"_s,
                                      {u"Омск"_s, u"Рига"_s, u"Тверь#"_s, u"C#"_s}, {1, 3}));
    test.criteria = Criteria{"3", "2", "1", {}};
    return test;
}

Test withSound()
{
    Test test;
    test.title = "Music";
    Vopros q = question(u"Which instrument?"_s, {u"Violin"_s, u"Piano"_s}, {2});
    q.SoundFile = "piano.wav";
    test.Questions.push_back(q);
    test.criteria = Criteria{"1", "1", "0", "2"};
    return test;
}

std::string line(const std::string &plain)
{
    return Scramble(plain) + "\r\n";
}

QByteArray lines(const std::vector<std::string> &plain)
{
    std::string bytes;
    for (const std::string &text : plain)
        bytes += line(text);
    return QByteArray::fromStdString(bytes);
}

const std::string titleKey = cp1251(u"Имя_Теста:"_s);
const std::string countKey = cp1251(u"Кол_Вопросов:"_s);
const std::string questionKey = cp1251(u"Вопрос:"_s);
const std::string answersKey = cp1251(u"Ответы:"_s);
const std::string soundKey = cp1251(u"Звук:"_s);
const std::string pictureKey = cp1251(u"Картинка:"_s);
const std::string criteriaKey = cp1251(u"Критерии:"_s);
const std::string timeKey = cp1251(u"Время:"_s);

QByteArray withCount(const std::string &count, int blocks)
{
    std::vector<std::string> plain = {titleKey, "Count", countKey, count};
    for (int i = 0; i < blocks; ++i) {
        plain.insert(plain.end(), {questionKey, "Q" + std::to_string(i + 1), answersKey, "yes#",
                                   "no", "", "", ""});
    }
    plain.insert(plain.end(), {criteriaKey, "1", "1", "0", ""});
    return lines(plain);
}

QByteArray replaced(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    return bytes.replace(from, to);
}

QByteArray subInTheMiddle()
{
    const QByteArray whole = fractions().compose();
    const qsizetype middle = whole.indexOf("\r\n", whole.size() / 2) + 2;
    return whole.left(middle) + '\x1a' + whole.mid(middle);
}

QByteArray unscrambled()
{
    const QByteArray scrambledFile = fractions().compose();
    QByteArray plain;
    for (const QByteArray &scrambledLine : scrambledFile.split('\n')) {
        const QByteArray text = scrambledLine.chopped(scrambledLine.endsWith('\r') ? 1 : 0);
        plain += QByteArray::fromStdString(Scramble(text.toStdString())) + "\r\n";
    }
    return plain;
}

QByteArray valuesBeforeCount()
{
    return lines({titleKey, "Early", answersKey, "stray#", soundKey, "early.wav", countKey, "1",
                  questionKey, "Q", answersKey, "a#", "b"});
}

QByteArray elementZero()
{
    return lines({countKey, "1", answersKey, "zero#", pictureKey, "zero.bmp", questionKey, "Q",
                  answersKey, "a#", "b"});
}

QByteArray surplusValues()
{
    return lines({titleKey, "First",     titleKey,   "Second", countKey, "1",     questionKey,
                  "one",    "two",       answersKey, "1",      "2",      "3",     "4",
                  "5#",     "6#",        "7",        soundKey, "a.wav",  "b.wav", criteriaKey,
                  "5",      "4",         "3",        "2",      "1",      timeKey, "1",
                  "2",      criteriaKey, "0"});
}

QByteArray keyAsValue()
{
    return lines({countKey, "1", questionKey, "What is the key?", answersKey, timeKey, "10", "x#"});
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: fuzz_makeseeds FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    const std::vector<std::pair<QString, Test>> tests = {
        {u"fractions.kvz"_s, fractions()},
        {u"cyrillic-multiline.kvz"_s, cyrillic()},
        {u"sound-only.kvz"_s, withSound()},
    };
    for (const auto &[name, test] : tests) {
        const FileResult written = WriteTestFile(folder.filePath(name), test.title, test.Questions,
                                                 test.count(), test.criteria);
        if (!written.ok) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(written.error));
            return 1;
        }
    }
    const QByteArray fractionsFile = fractions().compose();
    const std::vector<std::pair<QString, QByteArray>> oddities = {
        {u"line-ends-cr-only.kvz"_s, replaced(fractionsFile, "\r\n", "\r")},
        {u"line-ends-lf-only.kvz"_s, replaced(fractionsFile, "\r\n", "\n")},
        {u"no-final-empty-line.kvz"_s, fractionsFile.chopped(2)},
        {u"many-empty-lines.kvz"_s, replaced(fractionsFile, "\r\n", "\r\n\r\n\r\n")},
        {u"sub-in-the-middle.kvz"_s, subInTheMiddle()},
        {u"count-65535.kvz"_s, withCount("65535", 1)},
        {u"count-65536.kvz"_s, withCount("65536", 1)},
        {u"count-hex.kvz"_s, withCount("$10002", 2)},
        {u"count-negative.kvz"_s, withCount("  -65535", 1)},
        {u"count-letters.kvz"_s, withCount("two", 2)},
        {u"count-too-big.kvz"_s, withCount("4294967297", 1)},
        {u"surplus-blocks.kvz"_s, withCount("1", 4)},
        {u"surplus-values.kvz"_s, surplusValues()},
        {u"values-before-count.kvz"_s, valuesBeforeCount()},
        {u"element-zero.kvz"_s, elementZero()},
        {u"key-as-value.kvz"_s, keyAsValue()},
        {u"unscrambled.kvz"_s, unscrambled()},
    };
    for (const auto &[name, bytes] : oddities) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
