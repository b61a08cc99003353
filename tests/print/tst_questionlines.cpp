/*
 * Checks that displayedLines() splits a cp1251 text into the same lines a question box shows. One
 * test gives it short texts with a default TextBoxLayout and compares with written-out lines. The
 * other shows a real QPlainTextEdit, reads the wrapped lines from its layout and passes
 * displayedLines() the layout taken from that same box, so the expected lines follow the fonts of
 * the machine.
 */
#include "printdescription.h"

#include "editor/questionboxlayout.h"
#include "print/questionlines.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList decoded(const std::vector<std::string> &lines)
{
    QStringList result;
    for (const std::string &line : lines)
        result.append(Cp1251::toUnicode(line));
    return result;
}

// The lines the box shows, read from its own layout.
QStringList shownLines(const QPlainTextEdit &box)
{
    QStringList lines;
    for (QTextBlock block = box.document()->firstBlock(); block.isValid(); block = block.next()) {
        // Called for its side effect: a plain text document lays out its blocks on demand, and
        // without this a block not yet laid out could report no lines. The rectangle is not
        // needed.
        box.document()->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Line positions count from the start of the block, not of the document. An empty
            // block has one line of length 0 and gives an empty string.
            lines.append(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

// Has no line break of its own, so extra lines shown for it come from wrapping.
const QString longQuestion =
    u"Какой город является столицей Российской Федерации и в каком году он стал ею впервые, "
    u"если считать с момента переноса столицы из Санкт-Петербурга?"_s;

} // namespace

class TestQuestionLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("no text: one empty line") << u""_s << QStringList{u""_s};
        QTest::newRow("CR LF between lines")
            << u"один\r\nдва"_s << QStringList{u"один"_s, u"два"_s};
        QTest::newRow("CR alone and LF alone break too")
            << u"a\rb\nc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        // Only CR followed by LF is a pair. Here LF ends "a", CR ends an empty line, and "b" is
        // the third.
        QTest::newRow("LF CR is two breaks") << u"a\n\rb"_s << QStringList{u"a"_s, u""_s, u"b"_s};
        // A break at the very end opens one more line, so "b\r\n" gives "b" and an empty line.
        QTest::newRow("empty lines between and at the end")
            << u"a\r\n\r\nb\r\n"_s << QStringList{u"a"_s, u""_s, u"b"_s, u""_s};
    }
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);

        QCOMPARE(decoded(displayedLines(PrintDescription::cp1251(text), TextBoxLayout{})), lines);
    }

    // The lines must be those the question box shows, wrap points included, for any width and
    // font it is given.
    void wrapsLikeTheQuestionBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("wordWrap");

        QTest::newRow("a long line in the box's design width")
            << longQuestion << 588 << 8 << false << true;
        QTest::newRow("a narrow box") << longQuestion << 150 << 8 << false << true;
        QTest::newRow("a wide box on a maximised window")
            << longQuestion + u' ' + longQuestion << 1500 << 8 << false << true;
        QTest::newRow("a large bold font") << longQuestion << 400 << 16 << true << true;
        // The words are too wide for 120 pixels, so breaks at blanks alone would not do.
        QTest::newRow("a word longer than the box breaks anywhere")
            << u"Электроэнцефалографический электроэнцефалографический"_s << 120 << 10 << false
            << true;
        QTest::newRow("several lines, each wrapped")
            << longQuestion + u"\r\n\r\n"_s + longQuestion + u"\r\nконец"_s << 300 << 9 << false
            << true;
        QTest::newRow("tabs and runs of blanks")
            << u"Поле:\tзначение     ещё\t\tодно       и ещё немного текста для переноса"_s << 200
            << 8 << false << true;
        QTest::newRow("no wrapping") << longQuestion << 200 << 8 << false << false;
    }
    void wrapsLikeTheQuestionBox()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        QFETCH(bool, wordWrap);

        QPlainTextEdit box;
        QFont font(u"Liberation Sans"_s, pointSize);
        font.setBold(bold);
        box.setFont(font);
        // A scroll bar that came and went with the amount of text would change the width left for
        // it, and the wrap points with it.
        box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (!wordWrap)
            box.setLineWrapMode(QPlainTextEdit::NoWrap);
        // This is the outer width; the frame and the scroll bar take their share, so the layout is
        // taken from the box and not computed from this number.
        box.resize(width, 120);
        box.setPlainText(text);
        box.show();
        // The box gets its final geometry when shown, so its lines are read only after that.
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        const QStringList shown = shownLines(box);
        // Keeps a row from passing without testing a wrap, should a font turn out narrow enough
        // for one line. The row without wrapping is exempt, as one line is right there.
        QVERIFY2(shown.size() > 1 || !wordWrap, "the case should wrap");
        QCOMPARE(decoded(displayedLines(PrintDescription::cp1251(text), layoutOfTextBox(box))),
                 shown);
    }
};

// A widget needs a full application object, which the guiless variant would not create.
QTEST_MAIN(TestQuestionLines)
#include "tst_questionlines.moc"
