/*
 * Checks the help text as a list of lines: headings, indents, lengths, gaps and the phrases a user
 * would look for. sections() cuts the list once per test object into index ranges, and the tests
 * go back to the lines through them. Only a row of equal signs marks a section, so a heading
 * without one would count as text of the section before it. Most failures quote the line through
 * where().
 */
#include "help/helptext.h"
#include "platform/cp1251.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The headings as the user is promised them, each line as it stands in the text.
QList<QStringList> expectedHeadings()
{
    // The same indent that the line test demands of ordinary lines; the headings are compared with
    // their blanks included.
    const QString indent(3, u' ');
    QList<QStringList> headings;
    for (const QString &heading : {
             u"КВИЗОРИЙ"_s,
             u"ПРАВИЛА РАБОТЫ:"_s,
             u"РАЗДЕЛ  \"ВВЕДИТЕ ТЕКСТ ВОПРОСА\""_s,
             u"РАЗДЕЛ \"ВВЕДИТЕ ВАРИАНТЫ ОТВЕТОВ\""_s,
             u"РАЗДЕЛ \"ЗВУК\""_s,
             u"РАЗДЕЛ \"РИСУНОК\""_s,
             u"КНОПКИ \"ПРЕДЫДУЩИЙ ВОПРОС\" И \"СЛЕДУЮЩИЙ ВОПРОС\":"_s,
             u"КНОПКА \"ЗАПОМНИТЬ\"/\"РЕДАКТИРОВАТЬ\""_s,
             u"КНОПКА \"СОХРАНИТЬ ТЕСТ И ЗАКОНЧИТЬ РАБОТУ\"/"_s,
             u"РАЗДЕЛ \"ВВЕДИТЕ КРИТЕРИИ ОЦЕНКИ\""_s,
             u"КОМАНДА \"ФАЙЛ -> ОТКРЫТЬ ТЕСТ\":"_s,
             u"КОМАНДА \"ФАЙЛ -> СОЗДАТЬ ТЕСТ\":"_s,
             u"КОМАНДА \"ФАЙЛ -> СОХРАНИТЬ И ВЫЙТИ\":"_s,
             u"КОМАНДА \"ФАЙЛ -> ПЕЧАТЬ\":"_s,
             u"КОМАНДА \"ШРИФТ->СМЕНИТЬ ШРИФТ\":"_s,
             u"РЕЗЮМЕ:"_s,
             u"О СОЗДАТЕЛЯХ:"_s,
         })
        headings.append({indent + heading});
    // The ninth heading runs over two lines, which is why each heading is a list. The index has to
    // be changed if a heading is added or removed before it.
    headings[8].append(QString(19, u' ') + u"\"ПРОСМОТР КРИТЕРИЕВ ОЦЕНКИ И ВЫХОД\""_s);
    return headings;
}

bool isRule(const QString &line)
{
    const QString rule = line.trimmed();
    // Without the first condition an empty line would pass, having no equal signs among no
    // characters.
    return !rule.isEmpty() && rule.count(u'=') == rule.size();
}

// A section of the text: its heading lines, the row of "=" under them and the lines up to
// the next heading, as places in the text.
struct Section
{
    qsizetype headingStart = 0;
    qsizetype rule = 0;
    // One past the last line of text; the empty lines before the next heading are left out.
    qsizetype end = 0;
};

QList<Section> sections(const QStringList &lines)
{
    QList<Section> found;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (!isRule(lines[at]))
            continue;
        qsizetype start = at;
        // Climbing to the nearest empty line takes in headings of two lines. It also means that a
        // heading must have an empty line above it, or the text before it would be taken as part
        // of the heading.
        while (start > 0 && !lines[start - 1].isEmpty())
            --start;
        if (!found.isEmpty()) {
            qsizetype end = start;
            while (end > 0 && lines[end - 1].isEmpty())
                --end;
            found.last().end = end;
        }
        // The end is provisional: the next row found pulls it back, and the last section keeps the
        // end of the text.
        found.append({start, at, lines.size()});
    }
    return found;
}

QString where(qsizetype index, const QString &line)
{
    // Counts from 1, as editors do. The line goes in last, so a percent sign in it is not taken
    // for a place marker.
    return u"line %1: \"%2\""_s.arg(index + 1).arg(line);
}

// A section's sentences with its line breaks undone, so that a phrase is found across them.
QString body(const QStringList &lines, const Section &section)
{
    QStringList words;
    // Starts below the row, so a phrase that stands only in the heading is not found. Empty lines
    // turn into extra blanks, which simplified() folds into one.
    for (qsizetype at = section.rule + 1; at < section.end; ++at)
        words.append(lines[at].trimmed());
    return words.join(u' ').simplified();
}

} // namespace

class TestHelpText : public QObject
{
    Q_OBJECT

private:
    // Must stay declared before m_sections, which is computed from it: members are initialised in
    // the order of their declaration.
    const QStringList m_lines = HelpText::lines();
    const QList<Section> m_sections = sections(m_lines);

private Q_SLOTS:
    void headings_areTheSeventeenInTheirOrder()
    {
        // Comparing whole lists checks the number, the order, the indents and the line breaks of
        // the headings at once.
        QList<QStringList> headings;
        for (const Section &section : m_sections)
            headings.append(m_lines.mid(section.headingStart, section.rule - section.headingStart));
        QCOMPARE(headings, expectedHeadings());
    }

    void headings_areCapitalsOverARowOfEqualSignsAsLong()
    {
        for (const Section &section : m_sections) {
            qsizetype longest = 0;
            for (qsizetype at = section.headingStart; at < section.rule; ++at) {
                // Quotes, colons and arrows have no capital form and pass unchanged.
                QVERIFY2(m_lines[at] == m_lines[at].toUpper(), qPrintable(where(at, m_lines[at])));
                longest = std::max(longest, m_lines[at].trimmed().size());
            }
            const QString rule = m_lines[section.rule];
            // The row is measured against the longest line of its heading, give or take two: a
            // heading of 8 characters may have a row of 6 to 10.
            QVERIFY2(std::abs(rule.trimmed().size() - longest) <= 2,
                     qPrintable(where(section.rule, rule)));
        }
    }

    void text_beginsWithOneEmptyLineAndEndsWithText()
    {
        // Comes first because the checks below read fixed places in the list.
        QVERIFY(m_lines.size() > 2);
        QVERIFY(m_lines[0].isEmpty());
        QVERIFY(!m_lines[1].isEmpty());
        QVERIFY(!m_lines.last().isEmpty());
    }

    void lines_beginWithThreeSpacesAndHoldAtMost69Characters()
    {
        for (qsizetype at = 0; at < m_lines.size(); ++at) {
            const QString &line = m_lines[at];
            if (line.isEmpty())
                continue;
            // Only the second line of a two-line heading stands further in.
            QVERIFY2(line.startsWith(u"   "_s) &&
                         (!line.at(3).isSpace() || line.startsWith(QString(19, u' '))),
                     qPrintable(where(at, line)));
            // The indent is counted in, which leaves 66 characters for the text of an ordinary
            // line.
            QVERIFY2(line.size() <= 69, qPrintable(where(at, line)));
            QVERIFY2(!line.endsWith(u' '), qPrintable(where(at, line)));
        }
    }

    // One empty line between paragraphs and after a heading's row, three between sections;
    // printing follows saving after one only.
    void emptyLines_separateParagraphsByOneAndSectionsByThree()
    {
        QHash<qsizetype, qsizetype> sectionGaps;
        for (const Section &section : m_sections) {
            const bool printing =
                m_lines[section.headingStart].trimmed() == u"КОМАНДА \"ФАЙЛ -> ПЕЧАТЬ\":"_s;
            sectionGaps.insert(section.headingStart, section.headingStart == 1 || printing ? 1 : 3);
            // The bound is tested first, as a row might be the last line of the text.
            QVERIFY2(section.rule + 1 < m_lines.size() && m_lines[section.rule + 1].isEmpty(),
                     qPrintable(where(section.rule, m_lines[section.rule])));
        }
        qsizetype run = 0;
        for (qsizetype at = 0; at < m_lines.size(); ++at) {
            const QString &line = m_lines[at];
            if (line.isEmpty()) {
                ++run;
                continue;
            }
            // A line that starts no section may follow another directly or after one empty line: a
            // run of 0 expects 0, and a run of 2 expects 1 and fails. A heading's start has its
            // fixed number from the map, so there a run of 0 fails too.
            const qsizetype expected = sectionGaps.value(at, run == 0 ? 0 : 1);
            QVERIFY2(run == expected,
                     qPrintable(where(at, line) + u" follows %1 empty lines"_s.arg(run)));
            run = 0;
        }
    }

    void lines_areNeverBlanksAlone()
    {
        // Such a line looks empty but is not empty to isEmpty(), so sections() and the counting of
        // gaps would both take it for text.
        for (qsizetype at = 0; at < m_lines.size(); ++at)
            QVERIFY2(m_lines[at].isEmpty() || !m_lines[at].trimmed().isEmpty(),
                     qPrintable(where(at, m_lines[at])));
    }

    void sections_stateWhatTheUserLooksFor_data()
    {
        // Sections are numbered from 1 in the order of expectedHeadings(). The last column tells
        // whether the phrase must be there or must be absent.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("stated");
        QTest::newRow("about: the pair of programs")
            << 1 << u"отдельной программой тестирования"_s << true;
        QTest::newRow("rules: the test file's type") << 2 << u"\".kvz\""_s << true;
        QTest::newRow("rules: the naming button") << 2 << u"\"Ок\""_s << true;
        QTest::newRow("rules: the key that names") << 2 << u"Enter"_s << true;
        QTest::newRow("rules: the boxes that open")
            << 2
            << u"\"Введите текст вопроса\", \"Введите варианты ответов\", \"Звук\" и \"Рисунок\""_s
            << true;
        QTest::newRow("answers: at most five") << 4 << u"не больше 5"_s << true;
        QTest::newRow("answers: at least two") << 4 << u"не меньше 2"_s << true;
        QTest::newRow("sound: the file dialog") << 5 << u"\"Открытие файла\""_s << true;
        QTest::newRow("sound: the button's second caption") << 5 << u"\"Удалить\""_s << true;
        QTest::newRow("sound: the format") << 5 << u"*.wav"_s << true;
        QTest::newRow("picture: the formats") << 6 << u"*.bmp; *.wmf; *.emf; *.ico;"_s << true;
        QTest::newRow("picture: the recommended width") << 6 << u"205 точек"_s << true;
        QTest::newRow("picture: the recommended height") << 6 << u"190 точек"_s << true;
        QTest::newRow("edit button: its caption in view mode") << 8 << u"\"Изменить\""_s << true;
        QTest::newRow("finishing: where it leads") << 9 << u"\"Критерии оценки\""_s << true;
        QTest::newRow("criteria: the decimal point") << 10 << u"точкой"_s << true;
        QTest::newRow("criteria: back") << 10 << u"\"Назад\""_s << true;
        QTest::newRow("criteria: exit") << 10 << u"\"Выход\""_s << true;
        QTest::newRow("save and exit: the button it stands for")
            << 13 << u"\"Сохранить тест и закончить работу\""_s << true;
        QTest::newRow("printing: the word processor in use")
            << 14 << u"LibreOffice Writer"_s << true;
        // The comparison is by substring and minds the case, so a longer word containing this one
        // would fail the row as well.
        QTest::newRow("printing: not the one of the old platform") << 14 << u"Word"_s << false;
        QTest::newRow("font: the default face")
            << 15 << u"\"MS Sans Serif\", обычный, размер 8"_s << true;
        QTest::newRow("font: the key that leaves a box") << 15 << u"\"Tab\""_s << true;
        QTest::newRow("summary: the scrambled file") << 16 << u"зашифрован"_s << true;
        QTest::newRow("about: the test-running program for Linux") << 1 << u"kvizory-run"_s << true;
        QTest::newRow("summary: the test-running program for Linux")
            << 16 << u"kvizory-run"_s << true;
        QTest::newRow("summary: the table of results") << 16 << u"kvizory-kvz results"_s << true;
        QTest::newRow("makers: the project's developers")
            << 17 << u"разработчики его проекта"_s << true;
        QTest::newRow("makers: the repository") << 17 << u"репозитории проекта"_s << true;
        QTest::newRow("makers: the README") << 17 << u"README"_s << true;
    }

    void sections_stateWhatTheUserLooksFor()
    {
        QFETCH(int, section);
        QFETCH(QString, phrase);
        QFETCH(bool, stated);
        // Guards the index below, should the text have fewer sections than the rows expect.
        QVERIFY(section <= m_sections.size());
        QCOMPARE(body(m_lines, m_sections[section - 1]).contains(phrase), stated);
    }

    void text_fitsTheCodePage()
    {
        // A typographic arrow, for one, has no place in Windows-1251, while the "->" used in the
        // headings has.
        for (qsizetype at = 0; at < m_lines.size(); ++at)
            QVERIFY2(Cp1251::canEncode(m_lines[at]), qPrintable(where(at, m_lines[at])));
    }
};

// Only strings are handled here, so no application object is created.
QTEST_APPLESS_MAIN(TestHelpText)
#include "tst_helptext.moc"
