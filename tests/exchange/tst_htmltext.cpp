// Moodle's HTML texts as the plain texts of a test, and back.
#include "exchange/htmltext.h"
#include "exchange/markdowntext.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Compares the conversions between HTML, Markdown and plain text with exact strings. A function
// whose name ends in _data fills a table, and Qt Test runs the function of the same name without
// that ending once per row, so the column names and types in the one must match the QFETCH calls
// in the other. Markdown is read through markdownToHtml and then readHtml, and plain text also
// goes through plainTextToHtml and back. No state passes from one test to the next.
class TestHtmlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readHtml_givesTheTextABrowserShows_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain words") << u"Столица Франции?"_s << u"Столица Франции?"_s;
        QTest::newRow("br breaks a line") << u"один<br>два<BR/>три<br />"_s << u"один\nдва\nтри"_s;
        QTest::newRow("paragraphs are lines") << u"<p>один</p><p>два</p>"_s << u"один\nдва"_s;
        // The br and the end of its own paragraph count as one line end, not two: the lines are
        // "один", an empty one and "два", so two line ends stand in a row.
        QTest::newRow("an empty paragraph of Moodle's editor is an empty line")
            << u"<p>один</p><p><br></p><p>два</p>"_s << u"один\n\nдва"_s;
        QTest::newRow("blocks and list items")
            << u"<div>Выберите:</div><ul><li>a</li><li>b</li></ul>"_s << u"Выберите:\na\nb"_s;
        QTest::newRow("source line ends and runs of blanks collapse")
            << u"<p>\n  один\n   два  </p>"_s << u"один два"_s;
        QTest::newRow("inline tags drop, their words stay")
            << u"<p>Это <b>важно</b> и <span style=\"color:red\">красно</span></p>"_s
            << u"Это важно и красно"_s;
        QTest::newRow("entities")
            << u"&lt;a&gt; &amp; &quot;b&quot; &#1071; &#x44F; &laquo;x&raquo;"_s
            << u"<a> & \"b\" Я я «x»"_s;
        // These blanks are exempt from the collapsing in the rows above: two entities give two
        // blanks.
        QTest::newRow("non-breaking blanks are kept, as blanks")
            << u"a&nbsp;&nbsp;b"_s << u"a  b"_s;
        QTest::newRow("unknown entity and lone ampersand stay text")
            << u"&bogus; A & B &#xZZ;"_s << u"&bogus; A & B &#xZZ;"_s;
        QTest::newRow("a less-than sign that opens no tag")
            << u"2 < 3 and 3 <= 4"_s << u"2 < 3 and 3 <= 4"_s;
        // Read as markup, the comment's paragraph would add a line and the script's "a<b" would
        // open a tag that swallows what follows.
        QTest::newRow("comments, scripts and styles leave nothing")
            << u"a<!-- <p>x</p> --><script>if (a<b) alert(1)</script><style>p{}</style>b"_s
            << u"ab"_s;
        QTest::newRow("a quoted > inside a tag does not end it")
            << u"<img alt=\"a > b\" src=\"x.png\">текст"_s << u"текст"_s;
        QTest::newRow("a link to an embedded file keeps its words, without the tag")
            << u"Listen <a href=\"@@PLUGINFILE@@/song.wav\">to this song</a> and answer."_s
            << u"Listen to this song and answer."_s;
        // " q.wav " matches the last part of "sub/q.wav" although blanks surround it and the
        // folder is missing from it.
        QTest::newRow("a link whose words are its file's name leaves none")
            << u"Послушайте:<a href=\"@@PLUGINFILE@@/sub/q.wav\"> q.wav </a> и ответьте"_s
            << u"Послушайте: и ответьте"_s;
        QTest::newRow("a link naming its file takes back no blank before it")
            << u"<p>Что звучит?</p><p><a href=\"@@PLUGINFILE@@/q.wav\">q.wav</a></p>"_s
            << u"Что звучит?"_s;
        QTest::newRow("a link elsewhere keeps its words")
            << u"см. <a href=\"https://example.org\">сайт</a>"_s << u"см. сайт"_s;
        QTest::newRow("preformatted text keeps blanks and lines")
            << u"<pre>a  b\nc</pre>"_s << u"a  b\nc"_s;
        QTest::newRow("control character entity becomes a blank") << u"a&#1;b"_s << u"a b"_s;
        // U+1F600 lies above U+FFFF, so a QString holds it as two code units, D83D and DE00; one
        // QChar could not take it.
        QTest::newRow("character beyond the basic plane") << u"&#x1F600;"_s << u"😀"_s;
        QTest::newRow("a tag that never closes ends the text") << u"ab<p class=\"x"_s << u"ab"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void readHtml_givesTheTextABrowserShows()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(Exchange::readHtml(html).text, text);
    }

    void markdownToHtml_readsAsThePlainTextMoodleShows_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("text");
        QTest::newRow("emphasis marks go")
            << u"**жирный**, *курсив* и __ещё__"_s << u"жирный, курсив и ещё"_s;
        QTest::newRow("paragraphs are lines; a single line end is a blank")
            << u"первая\nстрока\n\nвторая"_s << u"первая строка\nвторая"_s;
        QTest::newRow("list items are lines")
            << u"Выберите:\n\n1. один\n2. два\n\n* три"_s << u"Выберите:\nодин\nдва\nтри"_s;
        QTest::newRow("headings and code keep their words")
            << u"# Вопрос\n\n`x < y` и a\\*b"_s << u"Вопрос\nx < y и a*b"_s;
        QTest::newRow("a link keeps its words") << u"[сайт](https://example.org)"_s << u"сайт"_s;
        // The Markdown step has to hand raw tags and entities on unescaped. If it escaped them,
        // readHtml would show the tags as words.
        QTest::newRow("raw HTML loses its tags") << u"a <b>b</b> &amp; c"_s << u"a b & c"_s;
    }

    void markdownToHtml_readsAsThePlainTextMoodleShows()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, text);
        QCOMPARE(Exchange::readHtml(Exchange::markdownToHtml(markdown)).text, text);
    }

    void readHtml_autoFormat_breaksAtSourceLineEnds()
    {
        // With LineEnds::Break a source line end is kept where the default reading turns it into a
        // blank. The pair \r\n counts once, or an empty line would follow "один".
        QCOMPARE(
            Exchange::readHtml(u"один\r\nдва <b>три</b>\nчетыре"_s, Exchange::LineEnds::Break).text,
            u"один\nдва три\nчетыре"_s);
    }

    void readHtml_fileReferences_inOrderAndDecoded_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("references");
        QTest::newRow("image and sound")
            << u"<img src=\"@@PLUGINFILE@@/a.png\"><a href=\"@@PLUGINFILE@@/b.wav\">b</a>"_s
            << QStringList{u"a.png"_s, u"b.wav"_s};
        // The percent codes are the UTF-8 bytes of "рис", two to a letter. The bare blank in the
        // address is accepted, and the name ends before the question mark.
        QTest::newRow("percent-encoded name, query dropped")
            << u"<img src='@@PLUGINFILE@@/%D1%80%D0%B8%D1%81 1.png?time=5'>"_s
            << QStringList{u"рис 1.png"_s};
        QTest::newRow("file in a subfolder")
            << u"<IMG SRC=@@PLUGINFILE@@/sub/c.jpg>"_s << QStringList{u"sub/c.jpg"_s};
        QTest::newRow("audio source")
            << u"<audio><source src=\"@@PLUGINFILE@@/d.wav\"></audio>"_s << QStringList{u"d.wav"_s};
        QTest::newRow("pictures from the web are no embedded files")
            << u"<img src=\"https://example.org/e.png\">"_s << QStringList();
    }

    void readHtml_fileReferences_inOrderAndDecoded()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, references);
        QCOMPARE(Exchange::readHtml(html).fileReferences, references);
    }

    void plainTextToHtml_escapesAndBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("markup characters")
            << u"a<b & \"c\">"_s << u"a&lt;b &amp; &quot;c&quot;&gt;"_s;
        QTest::newRow("line ends") << u"один\nдва"_s << u"один<br>два"_s;
        // HTML collapses ordinary blanks, so those at either end and those in runs become
        // entities: two, two and one here. A single blank between words stays as it is, as the
        // first row shows.
        QTest::newRow("runs of blanks stay")
            << u"  a  b "_s << u"&nbsp;&nbsp;a&nbsp;&nbsp;b&nbsp;"_s;
        QTest::newRow("a tab") << u"a\tb"_s << u"a&#9;b"_s;
    }

    void plainTextToHtml_escapesAndBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(Exchange::plainTextToHtml(text), html);
    }

    void plainTextToHtml_readsBackAsTheSameText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("several lines") << u"Вопрос\nвторая строка\n\nпосле пустой"_s;
        QTest::newRow("blanks and tabs") << u"  отступ\tи  два пробела "_s;
        // The text itself holds an entity, so it must be escaped once and decoded once; a second
        // decoding would turn its end into a blank.
        QTest::newRow("markup and entities as text") << u"<p>&amp;nbsp; 2<3>1"_s;
        QTest::newRow("empty line first") << u"\nвторая"_s;
    }

    void plainTextToHtml_readsBackAsTheSameText()
    {
        QFETCH(QString, text);
        QCOMPARE(Exchange::readHtml(Exchange::plainTextToHtml(text)).text, text);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHtmlText)
#include "tst_htmltext.moc"
