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

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QList<bool> marksOf(const char *marks)
{
    QList<bool> correct;
    for (const char *c = marks; *c; ++c)
        correct.append(*c == '1');
    return correct;
}

} // namespace

class TestExchangeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("backslash first, so escapes are not doubled")
            << uR"(C:\temp)"_s << uR"(C\:\\temp)"_s;
        QTest::newRow("line ends")
            << u"строка 1\r\nстрока 2\nстрока 3"_s << uR"(строка 1\nстрока 2\nстрока 3)"_s;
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
        QTest::newRow("parent folder") << u"../x.png"_s << std::optional<QString>();
        QTest::newRow("dot dot alone") << u".."_s << std::optional<QString>();
        QTest::newRow("dot alone") << u"."_s << std::optional<QString>();
        QTest::newRow("absolute path") << u"/etc/x"_s << std::optional<QString>();
        QTest::newRow("drive letter") << u"C:\\x.png"_s << std::optional<QString>();
        QTest::newRow("drive without a slash") << u"C:x.png"_s << std::optional<QString>();
        QTest::newRow("subfolder") << u"a/b.png"_s << std::optional<QString>();
        QTest::newRow("backslash") << u"a\\b.png"_s << std::optional<QString>();
        QTest::newRow("NUL") << u"a\0b.png"_s << std::optional<QString>();
        QTest::newRow("line end") << u"a\nb.png"_s << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
        QTest::newRow("letters beyond code page 1251")
            << u"日本.png"_s << std::optional(u"__.png"_s);
        QTest::newRow("characters Windows refuses")
            << u"a?b*c<d>e|f\"g.png"_s << std::optional(u"a_b_c_d_e_f_g.png"_s);
        QTest::newRow("trailing dots and blanks") << u"x.png. ."_s << std::optional(u"x.png"_s);
        QTest::newRow("nothing left but dots") << u"..."_s << std::optional<QString>();
        QTest::newRow("device name") << u"CON.wav"_s << std::optional(u"_CON.wav"_s);
    }

    void testFolderFileName_keepsEveryNameInsideTheFolder()
    {
        QFETCH(QString, embedded);
        QFETCH(std::optional<QString>, name);
        QCOMPARE(Exchange::testFolderFileName(embedded), name);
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
        QTest::newRow("one mark only, its own # stays")
            << QStringList{u"C##"_s, u"Java"_s} << u"10"_s << QStringList{u"+C#"_s, u"-Java"_s}
            << QStringList();
        QTest::newRow("empty places close up")
            << QStringList{u"a#"_s, {}, u"b"_s, {}, u"c#"_s} << u"10001"_s
            << QStringList{u"+a"_s, u"-b"_s, u"+c"_s} << QStringList();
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
        const TestModel model =
            testOf(u"Т", {question(u"Текст\r\nвторая строка", answers, marks.toStdString())});
        const Exchange::ExportResult exported =
            Exchange::testForExport(model, {}, Exchange::Media::NamedOnly, {});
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
        QTest::newRow("texts as typed") << u" 8"_s << u"$A"_s << QString() << u"два"_s;
    }

    void criteriaNotes_readBackAsTheSameCriteria()
    {
        QFETCH(QString, five);
        QFETCH(QString, four);
        QFETCH(QString, three);
        QFETCH(QString, time);
        const Criteria criteria{Cp1251::fromUnicode(five), Cp1251::fromUnicode(four),
                                Cp1251::fromUnicode(three), Cp1251::fromUnicode(time)};
        const QStringList notes = Exchange::criteriaNotes(criteria);
        QCOMPARE(notes.first(), u"Оценка 5 — от %1 правильных ответов"_s.arg(five));
        QCOMPARE(Exchange::criteriaFromNotes(notes), criteria);
    }
};

QTEST_GUILESS_MAIN(TestExchangeRules)
#include "tst_exchangerules.moc"
