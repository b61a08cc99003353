// Writes the seed corpus of the test-file fuzzer: a few real tests as the editor writes them,
// and files with the oddities a reader meets. Run as: fuzz_makeseeds fuzz/corpus
#include "model/testmodel.h"
#include "storage/testfile.h"
#include "tests/support/testbuilders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Covers question texts with a line break and with an empty line inside, two to five options, and
// options whose own text ends in "#", the sign that marks a correct option in the file. The {}
// before the picture's name stands in the sound's place.
TestModel cyrillic()
{
    return testOf(u"География: столицы"_s,
                  {question(u"Столица Франции?\r\nВыберите один ответ."_s,
                            {u"Париж"_s, u"Лион"_s, u"Марсель"_s, u"Ницца"_s, u"Тулуза"_s}, "1"),
                   question(u"Какой город на снимке?"_s, {u"Москва"_s, u"Казань"_s}, "01", {},
                            u"кремль.jpg"_s),
                   question(u"Отметьте города России\r\n\r\n(несколько ответов)"_s,
                            {u"Омск"_s, u"Рига"_s, u"Тверь#"_s, u"C#"_s}, "101")},
                  {"3", "2", "1", ""});
}

TestModel withSound()
{
    return testOf(
        u"Music"_s,
        {question(u"Which instrument?"_s, {u"Violin"_s, u"Piano"_s}, "01", u"piano.wav"_s)},
        {"1", "1", "0", "2"});
}

// Only the text is scrambled. The CR LF is added afterwards and stays plain, since lines are found
// before they are scrambled back.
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

// The keys are kept as code page 1251 bytes, one for each Cyrillic letter, because lines are
// scrambled and written as bytes, not as Unicode text.
const std::string titleKey = toCp1251(u"Имя_Теста:"_s);
const std::string countKey = toCp1251(u"Кол_Вопросов:"_s);
const std::string questionKey = toCp1251(u"Вопрос:"_s);
const std::string answersKey = toCp1251(u"Ответы:"_s);
const std::string soundKey = toCp1251(u"Звук:"_s);
const std::string pictureKey = toCp1251(u"Картинка:"_s);
const std::string criteriaKey = toCp1251(u"Критерии:"_s);
const std::string timeKey = toCp1251(u"Время:"_s);

// The count is written as given and need not agree with the number of blocks: withCount("1", 4)
// announces one question and brings four.
QByteArray withCount(const std::string &count, int blocks)
{
    std::vector<std::string> plain = {titleKey, "Count", countKey, count};
    for (int i = 0; i < blocks; ++i) {
        // Five lines follow the answers key, one for each option place: a marked "yes#", an
        // unmarked "no" and three empty ones.
        plain.insert(plain.end(), {questionKey, "Q" + std::to_string(i + 1), answersKey, "yes#",
                                   "no", "", "", ""});
    }
    plain.insert(plain.end(), {criteriaKey, "1", "1", "0", ""});
    return lines(plain);
}

// Takes its own copy because replace() changes the array in place; the caller goes on using the
// same bytes for further seeds.
QByteArray replaced(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    return bytes.replace(from, to);
}

// Puts the end-of-file mark, byte 0x1A, between two whole lines, so that a complete second half
// follows it.
QByteArray subInTheMiddle()
{
    const QByteArray whole = composeTestFile(fractionsExample());
    // Looks for the first line end from the halfway point and steps over its two bytes: a CR LF at
    // 100 puts the mark at 102.
    const qsizetype middle = whole.indexOf("\r\n", whole.size() / 2) + 2;
    return whole.left(middle) + '\x1a' + whole.mid(middle);
}

// Scrambling a line a second time gives its plain text back, so the same function undoes what
// composeTestFile did.
QByteArray unscrambled()
{
    const QByteArray scrambledFile = composeTestFile(fractionsExample());
    QByteArray plain;
    for (const QByteArray &scrambledLine : scrambledFile.split('\n')) {
        // The CR left by splitting at LF must go before Scramble, or it would be scrambled as part
        // of the text. The piece after a final LF has no CR, hence the test.
        const QByteArray text = scrambledLine.chopped(scrambledLine.endsWith('\r') ? 1 : 0);
        plain += QByteArray::fromStdString(Scramble(text.toStdString())) + "\r\n";
    }
    return plain;
}

// Answers and a sound stand before the count, when the model has no elements yet to hold them.
QByteArray valuesBeforeCount()
{
    return lines({titleKey, "Early", answersKey, "stray#", soundKey, "early.wav", countKey, "1",
                  questionKey, "Q", answersKey, "a#", "b"});
}

// Answers and a picture stand after the count but before the first question key: the elements
// exist, yet no question has begun.
QByteArray elementZero()
{
    return lines({countKey, "1", answersKey, "zero#", pictureKey, "zero.bmp", questionKey, "Q",
                  answersKey, "a#", "b"});
}

// Gives keys more values than they have places, such as seven options for five, with marks on the
// fifth and sixth, on both sides of the limit. The title and criteria keys also come twice.
QByteArray surplusValues()
{
    return lines({titleKey, "First",     titleKey,   "Second", countKey, "1",     questionKey,
                  "one",    "two",       answersKey, "1",      "2",      "3",     "4",
                  "5#",     "6#",        "7",        soundKey, "a.wav",  "b.wav", criteriaKey,
                  "5",      "4",         "3",        "2",      "1",      timeKey, "1",
                  "2",      criteriaKey, "0"});
}

// The time key stands where the first option belongs. A line equal to a key is read as that key,
// so "10" and "x#" no longer follow the answers key.
QByteArray keyAsValue()
{
    return lines({countKey, "1", questionKey, "What is the key?", answersKey, timeKey, "10", "x#"});
}

} // namespace

// Returns 2 for a wrong call and 1 at the first seed that cannot be written; seeds written before
// that stay in the folder.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: fuzz_makeseeds FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    const std::vector<std::pair<QString, TestModel>> tests = {
        {u"fractions.kvz"_s, fractionsExample()},
        {u"cyrillic-multiline.kvz"_s, cyrillic()},
        {u"sound-only.kvz"_s, withSound()},
    };
    for (const auto &[name, test] : tests) {
        const FileResult written = WriteTestFile(folder.filePath(name), test);
        if (!written.ok) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(written.error));
            return 1;
        }
    }
    const QByteArray fractionsFile = composeTestFile(fractionsExample());
    // These are written as raw bytes, since they break the form composeTestFile gives. Several
    // counts pass 16 bits and are paired with the blocks their low 16 bits would give: "$10002" is
    // 65538, which leaves 2, while -65535 and 4294967297 both leave 1.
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
