// The rules the exchange formats share: grades, GIFT's escapes, the names media may take.
#include "exchange/fractions.h"
#include "exchange/gift.h"
#include "exchange/testexport.h"
#include "exchange/testimport.h"
#include "platform/cp1251.h"
#include "testbuilders.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// Makes an optional name usable as a column of a test table. An empty optional stands for a name
// that is refused, which is different from an empty string.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Turns a string such as "1010" into right, wrong, right, wrong. Only '1' means correct; the
// terminating NUL ends the list.
QList<bool> marksOf(const char *marks)
{
    QList<bool> correct;
    for (const char *c = marks; *c; ++c)
        correct.append(*c == '1');
    return correct;
}

} // namespace

// The tests call plain functions and share no state, so their order does not matter and no init is
// needed.
class TestExchangeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Correct options share 100 equally and wrong ones share -100, written with up to five
    // decimals: "01001" gives its two correct options 50 each and its three wrong ones -33.33333
    // each. With a single correct option the wrong ones cost nothing and stand at 0, and with none
    // correct all stand at 0.
    void optionFractions_followMoodlesGrades_data()
    {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QStringList>("fractions");
        QTest::newRow("one of two") << u"10"_s << QStringList{u"100"_s, u"0"_s};
        QTest::newRow("one of five, the last")
            << u"00001"_s << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"100"_s};
        QTest::newRow("two of three: the wrong one takes all of -100")
            << u"110"_s << QStringList{u"50"_s, u"50"_s, u"-100"_s};
        QTest::newRow("two of four")
            << u"1010"_s << QStringList{u"50"_s, u"-50"_s, u"50"_s, u"-50"_s};
        QTest::newRow("two of five: thirds")
            << u"01001"_s
            << QStringList{u"-33.33333"_s, u"50"_s, u"-33.33333"_s, u"-33.33333"_s, u"50"_s};
        QTest::newRow("three of four")
            << u"1101"_s << QStringList{u"33.33333"_s, u"33.33333"_s, u"-100"_s, u"33.33333"_s};
        QTest::newRow("four of five")
            << u"11110"_s << QStringList{u"25"_s, u"25"_s, u"25"_s, u"25"_s, u"-100"_s};
        QTest::newRow("all five correct")
            << u"11111"_s << QStringList{u"20"_s, u"20"_s, u"20"_s, u"20"_s, u"20"_s};
        QTest::newRow("none correct scores nothing")
            << u"000"_s << QStringList{u"0"_s, u"0"_s, u"0"_s};
    }

    void optionFractions_followMoodlesGrades()
    {
        QFETCH(QString, marks);
        QFETCH(QStringList, fractions);
        QCOMPARE(Exchange::optionFractions(marksOf(marks.toLatin1().constData())), fractions);
    }

    void escapeGift_escapesSpecialsAndLineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain text") << u"Сколько будет 2 + 2?"_s << u"Сколько будет 2 + 2?"_s;
        QTest::newRow("every special") << u"~ = # { } :"_s << uR"(\~ \= \# \{ \} \:)"_s;
        // Both the colon and the backslash of the text get one backslash in front. Were
        // backslashes escaped after the colon, the one just added to it would be doubled too and
        // the result would be C\\:\\temp.
        QTest::newRow("backslash first, so escapes are not doubled")
            << uR"(C:\temp)"_s << uR"(C\:\\temp)"_s;
        // The expected text is a raw string, so its \n is two characters, a backslash and an n. A
        // line end of either kind, \r\n or \n, becomes this one pair.
        QTest::newRow("line ends")
            << u"строка 1\r\nстрока 2\nстрока 3"_s << uR"(строка 1\nстрока 2\nстрока 3)"_s;
        // Here the text itself holds a backslash and an n. Doubling the backslash keeps it apart
        // from an escaped line end.
        QTest::newRow("a backslash n of the text stays text") << uR"(\n)"_s << uR"(\\n)"_s;
    }

    void escapeGift_escapesSpecialsAndLineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(Exchange::escapeGift(text), escaped);
    }

    void testFolderFileName_keepsEveryNameInsideTheFolder_data()
    {
        QTest::addColumn<QString>("embedded");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::newRow("bare name") << u"рисунок 1.png"_s << std::optional(u"рисунок 1.png"_s);
        // A name with any path in it is refused as a whole; it is not cut down to its last part.
        QTest::newRow("parent folder") << u"../x.png"_s << std::optional<QString>();
        QTest::newRow("dot dot alone") << u".."_s << std::optional<QString>();
        QTest::newRow("dot alone") << u"."_s << std::optional<QString>();
        QTest::newRow("absolute path") << u"/etc/x"_s << std::optional<QString>();
        QTest::newRow("drive letter") << u"C:\\x.png"_s << std::optional<QString>();
        QTest::newRow("drive without a slash") << u"C:x.png"_s << std::optional<QString>();
        QTest::newRow("subfolder") << u"a/b.png"_s << std::optional<QString>();
        QTest::newRow("backslash") << u"a\\b.png"_s << std::optional<QString>();
        // The _s literal knows its length, so the NUL stays inside a string of seven characters
        // and does not end it after the first.
        QTest::newRow("NUL") << u"a\0b.png"_s << std::optional<QString>();
        QTest::newRow("line end") << u"a\nb.png"_s << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
        // Each character that code page 1251 lacks becomes one underscore, so the name stays
        // usable and keeps its length.
        QTest::newRow("letters beyond code page 1251")
            << u"日本.png"_s << std::optional(u"__.png"_s);
        QTest::newRow("characters Windows refuses")
            << u"a?b*c<d>e|f\"g.png"_s << std::optional(u"a_b_c_d_e_f_g.png"_s);
        QTest::newRow("trailing dots and blanks") << u"x.png. ."_s << std::optional(u"x.png"_s);
        // Trailing dots are dropped as in the row above, which here leaves an empty name, and that
        // is refused.
        QTest::newRow("nothing left but dots") << u"..."_s << std::optional<QString>();
        // Windows reserves CON whatever extension follows it, so the stem itself has to change.
        QTest::newRow("device name") << u"CON.wav"_s << std::optional(u"_CON.wav"_s);
        // The limit counts UTF-8 bytes, and я takes two. 130 letters and .png make 264 bytes; 125
        // letters make 254, while 126 would make 256 and be too long.
        QTest::newRow("longer than 255 bytes: the stem is cut, the extension kept")
            << QString(u"я"_s.repeated(130) + u".png"_s)
            << std::optional(QString(u"я"_s.repeated(125) + u".png"_s));
        // The name has 250 + 8 + 4 = 262 bytes. With four kept for .wav, 251 remain for the stem,
        // and the last of them would be the blank, so it goes too and 250 letters are left.
        QTest::newRow("cut where the stem would end in a blank, which Windows drops")
            << QString(u"a"_s.repeated(250) + u" bcdefgh.wav"_s)
            << std::optional(QString(u"a"_s.repeated(250) + u".wav"_s));
        // The extension alone, dot included, takes 301 bytes, so not even a stem of one letter
        // would fit.
        QTest::newRow("an extension that leaves the stem no room")
            << QString(u"a."_s + u"b"_s.repeated(300)) << std::optional<QString>();
    }

    void testFolderFileName_keepsEveryNameInsideTheFolder()
    {
        QFETCH(QString, embedded);
        QFETCH(std::optional<QString>, name);
        QCOMPARE(Exchange::testFolderFileName(embedded), name);
    }

    void markOptions_oneAnswerTakesOnlyFullMarks_data()
    {
        QTest::addColumn<QList<double>>("fractions");
        QTest::addColumn<bool>("oneAnswer");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QStringList>("unmarked");
        // Options are counted from 1 in the message: the 50 stands second. The option itself stays
        // in the question, only without its mark.
        QTest::newRow("one answer: partial credit unmarked and said")
            << QList<double>{0, 50, 100} << true << u"001"_s
            << QStringList{u"option 2 earns 50 % of a one-answer question and comes in unmarked"_s};
        // Full marks are recognised with a small tolerance; an exact comparison with 100 would
        // leave this option unmarked.
        QTest::newRow("one answer: full marks as Moodle writes them to seven places")
            << QList<double>{99.99999999, 0} << true << u"10"_s << QStringList();
        QTest::newRow("one answer: two full marks are both correct")
            << QList<double>{100, 100, -50} << true << u"110"_s << QStringList();
        // With several answers allowed, any credit at all marks an option as correct, even 0.5 %;
        // 0 and negative grades do not.
        QTest::newRow("several answers: every option above 0 %")
            << QList<double>{33.33333, 0.5, 0, -100} << false << u"1100"_s << QStringList();
    }

    void markOptions_oneAnswerTakesOnlyFullMarks()
    {
        QFETCH(QList<double>, fractions);
        QFETCH(bool, oneAnswer);
        QFETCH(QString, marks);
        QFETCH(QStringList, unmarked);
        QList<Exchange::GradedOption> graded;
        // The text plays no part in the marking, so all options share one.
        for (const double fraction : fractions)
            graded.append({u"x"_s, fraction});
        const Exchange::MarkedOptions marked = Exchange::markOptions(graded, oneAnswer);
        QString shown;
        for (const Exchange::Option &option : marked.options)
            shown += option.correct ? u'1' : u'0';
        QCOMPARE(shown, marks);
        QCOMPARE(marked.unmarked, unmarked);
    }

    void testForExport_givesOptionsWithoutTheirMarks_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("the mark of a correct option goes")
            << QStringList{u"3/4#"_s, u"2/6"_s} << u"10"_s << QStringList{u"+3/4"_s, u"-2/6"_s}
            << QStringList();
        // Exactly one # at the end is the mark. The answer C# is held as "C##" and must come out
        // as "C#", not "C".
        QTest::newRow("one mark only, its own # stays")
            << QStringList{u"C##"_s, u"Java"_s} << u"10"_s << QStringList{u"+C#"_s, u"-Java"_s}
            << QStringList();
        // The marks are counted by place, empty places included: "10001" marks places 1 and 5,
        // which come out as the first and third of three options.
        QTest::newRow("empty places close up")
            << QStringList{u"a#"_s, {}, u"b"_s, {}, u"c#"_s} << u"10001"_s
            << QStringList{u"+a"_s, u"-b"_s, u"+c"_s} << QStringList();
        // The question is still exported, as the size check in the test shows; the warning only
        // tells that Moodle will not take it.
        QTest::newRow("no correct option is said")
            << QStringList{u"a"_s, u"b"_s} << u"00"_s << QStringList{u"-a"_s, u"-b"_s}
            << QStringList{u"Вопрос 1: Moodle takes no question without two options and a "
                           u"correct one"_s};
        QTest::newRow("one option is said")
            << QStringList{u"a#"_s} << u"1"_s << QStringList{u"+a"_s}
            << QStringList{u"Вопрос 1: Moodle takes no question without two options and a "
                           u"correct one"_s};
    }

    void testForExport_givesOptionsWithoutTheirMarks()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, marks);
        QFETCH(QStringList, options);
        QFETCH(QStringList, warnings);
        // Every row uses a question text with \r\n in it, so each also checks that the export
        // turns it into a plain \n.
        const TestModel model =
            testOf(u"Т", {question(u"Текст\r\nвторая строка", answers, marks.toStdString())});
        const Exchange::ExportResult exported =
            Exchange::testForExport(model, {}, Exchange::Media::NamedOnly, {});
        // first() must not be called on an empty list, so the count is checked before it.
        QCOMPARE(exported.test.questions.size(), 1);
        const Exchange::Question &first = exported.test.questions.first();
        QCOMPARE(first.text, u"Текст\nвторая строка"_s);
        QStringList shown;
        for (const Exchange::Option &option : first.options)
            shown.append((option.correct ? u"+"_s : u"-"_s) + option.text);
        QCOMPARE(shown, options);
        QCOMPARE(exported.warnings, warnings);
    }

    void criteriaNotes_readBackAsTheSameCriteria_data()
    {
        QTest::addColumn<QString>("five");
        QTest::addColumn<QString>("four");
        QTest::addColumn<QString>("three");
        QTest::addColumn<QString>("time");
        QTest::newRow("with time") << u"9"_s << u"7"_s << u"5"_s << u"1,5"_s;
        QTest::newRow("without time") << u"3"_s << u"2"_s << u"1"_s << QString();
        // Criteria are texts, not numbers. A leading blank, letters and words have to come back
        // from the notes unchanged.
        QTest::newRow("texts as typed") << u" 8"_s << u"$A"_s << QString() << u"два"_s;
        QTest::newRow("only the mark for 5") << u"4"_s << QString() << QString() << QString();
    }

    void criteriaNotes_readBackAsTheSameCriteria()
    {
        QFETCH(QString, five);
        QFETCH(QString, four);
        QFETCH(QString, three);
        QFETCH(QString, time);
        // The fields are filled in the order 5, 4, 3, time, and hold code page 1251 bytes, so the
        // texts are converted first.
        const Criteria criteria{Cp1251::fromUnicode(five), Cp1251::fromUnicode(four),
                                Cp1251::fromUnicode(three), Cp1251::fromUnicode(time)};
        const QStringList notes = Exchange::criteriaNotes(criteria);
        QCOMPARE(notes.first(), u"Оценка 5 — от %1 правильных ответов"_s.arg(five));
        QCOMPARE(Exchange::criteriaFromNotes(notes), criteria);
        // An empty criterion gives no line, rather than "от  правильных ответов".
        for (const QString &note : notes)
            QVERIFY2(!note.contains(u"от  правильных"_s), qPrintable(note));
        // The 1 stands for the mark for 5, which every row fills in. The row with "$A" and "два"
        // but no mark for 3 thus expects three notes, and the last row just one.
        const int filled = int(!four.isEmpty()) + int(!three.isEmpty()) + int(!time.isEmpty()) + 1;
        QCOMPARE(notes.size(), filled);
    }
};

// Starts only a QCoreApplication, so the tests run without a display; a test that needs a widget
// or a pixmap would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestExchangeRules)
#include "tst_exchangerules.moc"
