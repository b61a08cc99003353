/*
 * Checks the builders of the printed parts of a test: the title, an answer line, a question and
 * the grading criteria. The first two return text that is compared directly; the other two append
 * items to a PrintDocument, which PrintDescription::items turns into readable strings. There a
 * carriage return shows as a backslash and an r, hence the doubled backslashes in the expected
 * lists. Table-driven slots take their rows from the slot of the same name ending in _data. Input
 * is written as Unicode and passed through cp1251, since the builders take encoded text.
 */
#include "printdescription.h"

#include "model/criteria.h"
#include "print/printblocks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using PrintDescription::cp1251;

// QTest keeps column values in QVariant, so the type has to be a metatype; QFETCH then hands the
// test its own copy.
Q_DECLARE_METATYPE(PrintedQuestion)
Q_DECLARE_METATYPE(Criteria)

namespace {

PrintedQuestion question(std::uint16_t number, const QStringList &lines)
{
    PrintedQuestion printed;
    printed.number = number;
    for (const QString &line : lines)
        printed.textLines.push_back(cp1251(line));
    return printed;
}

// The question comes in by value, so the caller's stays unchanged and calls can be nested to fill
// several boxes. Places count from 1: place 5 goes to answers[4], while 0 would wrap round to a
// huge index.
PrintedQuestion withAnswer(PrintedQuestion printed, int place, const QString &text, bool correct)
{
    printed.answers[std::size_t(place - 1)] = {cp1251(text), correct};
    return printed;
}

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled to be the same in each run.
    image.fill(Qt::darkGreen);
    return image;
}

// Members are set by position: the thresholds for the marks 5, 4 and 3, then the minutes per
// question. An empty string is a box left empty.
Criteria criteria(const QString &five, const QString &four, const QString &three,
                  const QString &time)
{
    return {cp1251(five), cp1251(four), cp1251(three), cp1251(time)};
}

} // namespace

class TestPrintBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleBlock_namesTheTestInQuotesThenAnEmptyParagraph()
    {
        // Quotes inside the name are not escaped. The first return ends the title, the second
        // makes the empty paragraph.
        QCOMPARE(TitleBlock(cp1251(u"Дроби \"7 класс\""_s)),
                 cp1251(u"Тест \"Дроби \"7 класс\"\".\r\r"_s));
    }

    void answerLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<bool>("markCorrect");
        QTest::addColumn<QString>("expected");

        // An empty expected text stands for no line at all, an empty optional, and not for an
        // empty paragraph.
        QTest::newRow("empty answer gives nothing, marked or not")
            << u""_s << true << true << u""_s;
        QTest::newRow("marks printed: a correct answer says so")
            << u"Москва"_s << true << true << u"Москва (правильный)\r"_s;
        QTest::newRow("marks printed: a wrong answer stays plain")
            << u"Киев"_s << false << true << u"Киев\r"_s;
        QTest::newRow("marks not printed: a correct answer stays plain")
            << u"Москва"_s << true << false << u"Москва\r"_s;
        // AnswerLine does not strip the # of a stored answer, so its caller has to pass the text
        // without it.
        QTest::newRow("a # in the text is printed as it stands")
            << u"abc#"_s << true << true << u"abc# (правильный)\r"_s;
    }
    void answerLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, correct);
        QFETCH(bool, markCorrect);
        QFETCH(QString, expected);

        const std::optional<std::string> line = AnswerLine(cp1251(text), correct, markCorrect);
        QCOMPARE(line.has_value(), !expected.isEmpty());
        if (line)
            QCOMPARE(Cp1251::toUnicode(*line), expected);
    }

    void questionBlock_data()
    {
        QTest::addColumn<PrintedQuestion>("question");
        QTest::addColumn<bool>("markCorrect");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("failure");

        const PrintedQuestion base = withAnswer(question(3, {u"Столица?"_s}), 1, u"Москва"_s, true);

        // The two empty lines vanish. The lone return after the text comes from the block itself
        // and is there even when a question has no text.
        QTest::newRow("empty text lines give no paragraphs")
            << withAnswer(question(3, {u"Первая"_s, u""_s, u""_s, u"Четвёртая"_s}), 1, u"да"_s,
                          true)
            << false << QStringList{u"Вопрос №3\\r"_s, u"Первая\\r"_s, u"Четвёртая\\r"_s, u"\\r"_s,
                                    u"Ответы:\\r"_s,   u"да\\r"_s,     u"\\r"_s}
            << QString();
        QTest::newRow("no text: the number, then the empty paragraph")
            << withAnswer(question(1, {}), 1, u"да"_s, true) << false
            << QStringList{u"Вопрос №1\\r"_s, u"\\r"_s, u"Ответы:\\r"_s, u"да\\r"_s, u"\\r"_s}
            << QString();
        // Empty boxes leave no gap, and nothing in the output tells which box an answer came from.
        QTest::newRow("answers in boxes 1 and 3 only: two paragraphs, unnumbered")
            << withAnswer(withAnswer(question(2, {u"Q"_s}), 1, u"один"_s, false), 3, u"три"_s, true)
            << false << QStringList{u"Вопрос №2\\r"_s, u"Q\\r"_s,   u"\\r"_s, u"Ответы:\\r"_s,
                                    u"один\\r"_s,      u"три\\r"_s, u"\\r"_s}
            << QString();
        QTest::newRow("marks printed: only the correct answers carry the mark")
            << withAnswer(
                   withAnswer(withAnswer(question(2, {}), 1, u"a"_s, true), 2, u"b"_s, false), 5,
                   u"e"_s, true)
            << true << QStringList{u"Вопрос №2\\r"_s, u"\\r"_s,
                                   u"Ответы:\\r"_s,   u"a (правильный)\\r"_s,
                                   u"b\\r"_s,         u"e (правильный)\\r"_s,
                                   u"\\r"_s}
            << QString();
        QTest::newRow("marks not printed: no answer carries the mark")
            << withAnswer(withAnswer(question(2, {}), 1, u"a"_s, true), 2, u"b"_s, true) << false
            << QStringList{u"Вопрос №2\\r"_s, u"\\r"_s,  u"Ответы:\\r"_s,
                           u"a\\r"_s,         u"b\\r"_s, u"\\r"_s}
            << QString();

        PrintedQuestion media = base;
        media.soundName = "q3.wav";
        media.pictureName = cp1251(u"карта.bmp"_s);
        media.picture = LoadedPicture{picture(40, 30), {}};
        media.pictureParagraph = true;
        const QStringList mediaStart{u"Вопрос №3\\r"_s,
                                     u"Столица?\\r"_s,
                                     u"\\r"_s,
                                     u"Ответы:\\r"_s,
                                     u"Москва\\r"_s,
                                     u"\\r"_s,
                                     u"Файл звука: q3.wav\\r"_s,
                                     u"Файл рисунка: карта.bmp\\r"_s};
        QTest::newRow("sound and picture lines, the picture, its paragraph")
            << media << false << (mediaStart + QStringList{u"[picture 40x30]"_s, u"\\r"_s})
            << QString();

        PrintedQuestion inline_ = media;
        inline_.pictureParagraph = false;
        QTest::newRow("a picture without a paragraph of its own")
            << inline_ << false << (mediaStart + QStringList{u"[picture 40x30]"_s}) << QString();

        PrintedQuestion missing = media;
        // An empty optional means no picture to place, which is no failure. pictureParagraph is
        // still true, yet no paragraph follows without a picture.
        missing.picture.reset();
        QTest::newRow("a picture name without its picture: the line alone")
            << missing << false << mediaStart << QString();

        PrintedQuestion unreadable = media;
        // A null image with a message, unlike the empty optional above, is a failure: the items
        // added so far stay, the message becomes the document's, and the paragraph after the
        // picture is left out.
        unreadable.picture = LoadedPicture{{}, u"Unsupported image format"_s};
        QTest::newRow("an unreadable picture ends the block where it would stand")
            << unreadable << false << mediaStart << u"Unsupported image format"_s;

        PrintedQuestion soundOnly = base;
        soundOnly.soundName = "a.wav";
        QTest::newRow("a sound alone: its line, no picture line")
            << soundOnly << false
            << QStringList{u"Вопрос №3\\r"_s,        u"Столица?\\r"_s, u"\\r"_s,
                           u"Ответы:\\r"_s,          u"Москва\\r"_s,   u"\\r"_s,
                           u"Файл звука: a.wav\\r"_s}
            << QString();

        // The largest 16-bit unsigned number would print as -1 if read as signed. Without answers
        // their heading and the closing empty paragraph still appear.
        QTest::newRow("the highest number in decimal")
            << question(65535, {}) << false
            << QStringList{u"Вопрос №65535\\r"_s, u"\\r"_s, u"Ответы:\\r"_s, u"\\r"_s} << QString();
    }
    void questionBlock()
    {
        QFETCH(PrintedQuestion, question);
        QFETCH(bool, markCorrect);
        QFETCH(QStringList, expected);
        QFETCH(QString, failure);

        PrintDocument document;
        QuestionBlock(question, markCorrect, document);
        // Compared for failing rows too, because what was appended before the failure has to stay
        // in the document.
        QCOMPARE(PrintDescription::items(document), expected);
        QCOMPARE(document.failure().value_or(QString()), failure);
    }

    void criteriaBlock_data()
    {
        QTest::addColumn<int>("questionCount");
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("failure");

        const QString heading = u"Критерии оценки:\\r"_s;
        const QString countOf10 = u"Количество вопросов в тесте: 10\\r"_s;

        // Each upper bound is the next higher mark's threshold less one: 9, 7 and 5 out of 10
        // questions give 9 to 10, 7 to 8 and 5 to 6. The line for mark 2 reuses the threshold for
        // 3.
        QTest::newRow("all three thresholds and the time")
            << 10 << criteria(u"9"_s, u"7"_s, u"5"_s, u"2"_s)
            << QStringList{heading,
                           countOf10,
                           u"Оценка \"5\" - от 9 до 10 правильных ответов.\\r"_s,
                           u"Оценка \"4\" - от 7 до 8 правильных ответов.\\r"_s,
                           u"Оценка \"3\" - от 5 до 6 правильных ответов.\\r"_s,
                           u"Оценка \"2\" - меньше 5 правильных ответов.\\r\\r"_s,
                           u"Время, отводимое для ответа на 1 вопрос: 2 мин.\\r"_s}
            << QString();
        QTest::newRow("only the 5 threshold: only its line")
            << 10 << criteria(u"8"_s, u""_s, u""_s, u""_s)
            << QStringList{heading, countOf10,
                           u"Оценка \"5\" - от 8 до 10 правильных ответов.\\r"_s}
            << QString();
        // The 4 line needs the 5 threshold less one, so an empty 5 box fails as no number. The
        // time is filled in but never reached.
        QTest::newRow("4 filled, 5 empty: stops at the 4 line")
            << 10 << criteria(u""_s, u"6"_s, u""_s, u"1"_s) << QStringList{heading, countOf10}
            << u"'' не является целым числом"_s;
        // An empty 4 box merely skips its own line; the failure comes when the 3 line needs it for
        // an upper bound.
        QTest::newRow("3 filled, 4 empty: stops at the 3 line")
            << 10 << criteria(u"8"_s, u""_s, u"5"_s, u""_s)
            << QStringList{heading, countOf10,
                           u"Оценка \"5\" - от 8 до 10 правильных ответов.\\r"_s}
            << u"'' не является целым числом"_s;
        // The 5 line copies its threshold as typed and ends at the question count, so letters pass
        // there. They are first read as a number for the 4 line.
        QTest::newRow("letters in the 5 threshold: its line as typed, then the 4 line fails")
            << 10 << criteria(u"пять"_s, u"4"_s, u""_s, u""_s)
            << QStringList{heading, countOf10,
                           u"Оценка \"5\" - от пять до 10 правильных ответов.\\r"_s}
            << u"'пять' не является целым числом"_s;
        // The 4 line prints the blank as typed, hence the two spaces; the 3 line then fails on
        // computing 7 less one.
        QTest::newRow("a blank after the 4 threshold makes it no number")
            << 10 << criteria(u"9"_s, u"7 "_s, u"5"_s, u""_s)
            << QStringList{heading, countOf10,
                           u"Оценка \"5\" - от 9 до 10 правильных ответов.\\r"_s,
                           u"Оценка \"4\" - от 7  до 8 правильных ответов.\\r"_s}
            << u"'7 ' не является целым числом"_s;
        QTest::newRow("no questions: no count line, the 5 line up to 0")
            << 0 << criteria(u"1"_s, u""_s, u""_s, u""_s)
            << QStringList{heading, u"Оценка \"5\" - от 1 до 0 правильных ответов.\\r"_s}
            << QString();
        QTest::newRow("all boxes empty: the heading and the count")
            << 3 << criteria(u""_s, u""_s, u""_s, u""_s)
            << QStringList{heading, u"Количество вопросов в тесте: 3\\r"_s} << QString();
        // 07 and $5 are read as 7 and 5, giving the bounds 6 and 4, but are printed as typed. No
        // bound is computed from the 3 with its leading blank.
        QTest::newRow("thresholds and time as typed, bounds in plain decimal")
            << 12 << criteria(u"07"_s, u"$5"_s, u" 3"_s, u"0.5"_s)
            << QStringList{u"Критерии оценки:\\r"_s,
                           u"Количество вопросов в тесте: 12\\r"_s,
                           u"Оценка \"5\" - от 07 до 12 правильных ответов.\\r"_s,
                           u"Оценка \"4\" - от $5 до 6 правильных ответов.\\r"_s,
                           u"Оценка \"3\" - от  3 до 4 правильных ответов.\\r"_s,
                           u"Оценка \"2\" - меньше  3 правильных ответов.\\r\\r"_s,
                           u"Время, отводимое для ответа на 1 вопрос: 0.5 мин.\\r"_s}
            << QString();
        // One less than -2147483648 does not fit 32 bits, so the bound has to be computed in a
        // wider type.
        QTest::newRow("the lowest integer as threshold: its bound does not wrap round")
            << 65535 << criteria(u"-2147483648"_s, u"1"_s, u""_s, u""_s)
            << QStringList{heading, u"Количество вопросов в тесте: 65535\\r"_s,
                           u"Оценка \"5\" - от -2147483648 до 65535 правильных ответов.\\r"_s,
                           u"Оценка \"4\" - от 1 до -2147483649 правильных ответов.\\r"_s}
            << QString();
    }
    void criteriaBlock()
    {
        QFETCH(int, questionCount);
        QFETCH(Criteria, criteria);
        QFETCH(QStringList, expected);
        QFETCH(QString, failure);

        PrintDocument document;
        CriteriaBlock(std::uint16_t(questionCount), criteria, document);
        QCOMPARE(PrintDescription::items(document), expected);
        QCOMPARE(document.failure().value_or(QString()), failure);
    }

    void failedDocument_takesNothingMore()
    {
        // The first failure closes the document: later text, pictures and failures are dropped
        // silently, so the message kept is the first one.
        PrintDocument document;
        document.appendText("a\r");
        document.fail(u"first"_s);
        document.appendText("b\r");
        document.appendPicture(picture(2, 2));
        document.fail(u"second"_s);
        QCOMPARE(PrintDescription::items(document), QStringList{u"a\\r"_s});
        QCOMPARE(document.failure(), u"first"_s);
    }
};

// QImage works without a GUI application, so the core one is enough. The moc output is included
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPrintBlocks)
#include "tst_printblocks.moc"
