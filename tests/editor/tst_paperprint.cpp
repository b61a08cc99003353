/*
 * Checks printing by comparing two outputs of the same test: the paragraphs recorded by the
 * fixture's word processor and the text and pictures of a PDF painted by the print command. The
 * print dialog is scripted to write to pdfPath(), and poppler's pdftotext and pdfimages, which
 * must be installed, read the file back. The tests cover the choices of the print panel, page
 * breaks in a long test, a cancelled dialog and a document that cannot be composed. The panel
 * raises a notice when it opens, so openPanel() queues that first, and the print dialog is queued
 * just before the print button is clicked.
 */
#include "editorfixture.h"
#include "finishedtest.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "editor/radiogroup.h"

using namespace Qt::StringLiterals;

namespace {

const QString notice = u"Печать будет производиться из программы Recording Writer"_s;
const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;

// The output of a poppler tool, or why there is none.
QString runPoppler(const QString &tool, const QStringList &arguments, QString *problem)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished() is false both when the tool could not be started and after 60 seconds, and
    // only after it has returned true do the exit status and code mean anything. On success
    // *problem is left untouched, so callers start with an empty string and take one that is still
    // empty as success.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *problem = tool + u" failed (poppler-utils installed?): "_s +
                   QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's pages as pdftotext reads them, each a list of its non-empty lines.
QList<QStringList> pagesOf(const QString &pdf, QString *problem)
{
    // The "-" sends the text to standard output, in the UTF-8 that runPoppler() decodes.
    const QString text = runPoppler(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s}, problem);
    QList<QStringList> pages;
    // pdftotext ends a page with a form feed, so the split leaves an empty piece at the end, which
    // the check below drops. A page without text is dropped too, so the result counts only pages
    // that carry text.
    for (const QString &page : text.split(u'\f')) {
        QStringList lines;
        for (const QString &line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

// Each picture the PDF holds, from pdfimages -list: "WxH", its pixels, and how wide it is on
// the page, "at N in" to a tenth of an inch.
QStringList picturesOf(const QString &pdf, QString *problem)
{
    const QString list = runPoppler(u"pdfimages"_s, {u"-list"_s, pdf}, problem);
    QStringList sizes;
    // The two header lines, then: page num type width height ...
    for (const QString &line : list.split(u'\n').mid(2)) {
        // The columns are padded with spaces; simplified() reduces them to single ones so that a
        // field can be found by its index.
        const QStringList fields = line.simplified().split(u' ');
        // Field 12 is the horizontal resolution in pixels per inch, so pixels divided by it give
        // the width on the page: 1600 / 239 is 6.69, shown as 6.7. Entries of another type, such
        // as soft masks, are left out.
        if (fields.size() > 12 && fields[2] == u"image"_s) {
            const double inches = fields[3].toDouble() / fields[12].toDouble();
            sizes << u"%1x%2 at %3 in"_s.arg(fields[3], fields[4], QString::number(inches, 'f', 1));
        }
    }
    return sizes;
}

} // namespace

// "Напечатать…" in the real window: the print panel's documents, painted into a PDF file that
// the scripted print dialog chooses, and read back with poppler's tools.
class TestPaperPrint : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }
    QString pdfPath() const { return m_editor.inStart(u"печать.pdf"_s); }

    void openPanel()
    {
        // Opening the panel brings up this notice, so its answer must be queued before the
        // trigger.
        m_editor.prompts().expectNotice(notice);
        control<QAction>(u"N11"_s)->trigger();
    }
    // Item 0 prints the current question and item 1 the whole test.
    void choose(int item)
    {
        QRadioButton *button = control<RadioGroup>(u"RadioGroup1"_s)->item(item);
        // Clicks near the left edge, where the round indicator is drawn. The default point, the
        // middle of the widget, can lie beyond a short label, where a radio button does not react.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // A picture wider than the page, in a file of its own.
    QString widePicture() const
    {
        QImage picture(1600, 400, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = m_editor.inStart(u"широкий.bmp"_s);
        return picture.save(path, "BMP") ? path : QString();
    }
    // The paragraphs the word processor got for the same choices, without the empty ones and
    // the pictures, which a PDF's text does not show.
    QStringList wordParagraphs()
    {
        QStringList paragraphs = m_editor.word().paragraphs();
        paragraphs.removeIf([](const QString &paragraph) {
            return paragraph.isEmpty() || paragraph.startsWith(u"[picture"_s);
        });
        return paragraphs;
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void print_paintsTheWordProcessorsParagraphsUnderTheTitle_data()
    {
        // The width of 6.7 inches comes from A4: 210 mm less two margins of 20 mm is 170 mm, and
        // 170 / 25.4 is 6.69.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("pictures");
        // The scripted dialog chooses A4 with margins of 20 mm: 6.7 inches of text width.
        QTest::newRow("the current question, a wide picture in full, shrunk to the text")
            << u"current question"_s << u"wide"_s << QStringList{u"1600x400 at 6.7 in"_s};
        QTest::newRow("the whole test, marks on, a small picture at its own size")
            << u"whole test"_s << u"flag.bmp"_s << QStringList{u"8x6 at 0.1 in"_s};
        QTest::newRow("the whole test, a photograph, which comes as its JPEG bytes")
            << u"whole test"_s << u"flag.jpg"_s << QStringList{u"16x12 at 0.2 in"_s};
        // The question still gets the wide picture here; the empty list shows that printing the
        // criteria leaves it out.
        QTest::newRow("the criteria") << u"criteria"_s << u"wide"_s << QStringList();
    }

    void print_paintsTheWordProcessorsParagraphsUnderTheTitle()
    {
        QFETCH(QString, choice);
        QFETCH(QString, picture);
        QFETCH(QStringList, pictures);
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        m_editor.typeQuestion(u"Первый"_s, {u"да"_s, u"нет"_s}, {1});
        m_editor.click(u"BitBtn2"_s);
        m_editor.typeQuestion(u"Чей флаг?"_s, {u"наш"_s, u"чужой"_s}, {2});
        m_editor.prompts().expectOpenPicture(
            picture == u"wide"_s ? widePicture()
                                 : QStringLiteral(KVIZORY_MEDIA_FIXTURES "/") + picture);
        m_editor.click(u"Button3"_s);
        // Stores the second question. A whole-test print works from the stored questions, not from
        // what stands in the boxes.
        m_editor.click(u"BitBtn3"_s);
        if (choice == u"criteria")
            m_editor.click(u"Button6"_s);

        // The same choices, once for the word processor and once on paper.
        for (const QString &button : {u"Button10"_s, u"Button12"_s}) {
            // The panel is opened anew in each pass, but CheckBox6 may still be ticked from the
            // first one. It is clicked only when unchecked, since a blind second click would clear
            // it and the two outputs would no longer match.
            openPanel();
            if (choice != u"criteria") {
                choose(choice == u"whole test" ? 1 : 0);
                if (choice == u"whole test" && !control<QCheckBox>(u"CheckBox6"_s)->isChecked())
                    m_editor.click(u"CheckBox6"_s);
            }
            // Only the paper pass raises a print dialog. Its answer carries the expected document
            // name and the file to print into.
            if (button == u"Button12")
                m_editor.prompts().expectPrintDialog(u"Дроби"_s, pdfPath());
            m_editor.click(button);
        }

        QString problem;
        const QList<QStringList> pages = pagesOf(pdfPath(), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].first(), u"Дроби"_s);
        QCOMPARE(pages[0].last(), u"Страница 1 из 1"_s);
        // The title and the page number frame the page and are not part of the word processor's
        // text. Of 10 lines, mid(1, 8) keeps the second to the ninth.
        QCOMPARE(pages[0].mid(1, pages[0].size() - 2), wordParagraphs());
        QCOMPARE(picturesOf(pdfPath(), &problem), pictures);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void longTest_numbersEveryPageAndHeadsItWithTheTitle()
    {
        std::vector<Vopros> questions;
        for (int number = 1; number <= 40; ++number)
            questions.push_back(
                question(toCp1251(u"Вопрос %1"_s.arg(number)), {"да#", "нет"}, "1"));
        const QString folder = m_editor.inStart(u"Тесты"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(u"Длинный.kvz"_s);
        QVERIFY(WriteTestFile(path, testOf(u"Длинный", questions)).ok);
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, path);
        control<QAction>(u"N3"_s)->trigger();

        openPanel();
        choose(1);
        m_editor.prompts().expectPrintDialog(u"Длинный"_s, pdfPath());
        m_editor.click(u"Button12"_s);

        QString problem;
        const QList<QStringList> pages = pagesOf(pdfPath(), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // More than two pages are needed so that there is a page with a break both before and
        // after it.
        QVERIFY2(pages.size() > 2, "forty questions should fill several pages");
        QStringList body;
        for (int page = 0; page < pages.size(); ++page) {
            QCOMPARE(pages[page].first(), u"Длинный"_s);
            // The index counts from 0 and the footer from 1: with three pages, the last must read
            // "Страница 3 из 3".
            QCOMPARE(pages[page].last(), u"Страница %1 из %2"_s.arg(page + 1).arg(pages.size()));
            body += pages[page].mid(1, pages[page].size() - 2);
        }
        // No line lost or doubled where a page ends.
        QCOMPARE(body.count(u"Вопрос №40"_s), 1);
        // The anchored pattern takes only lines that are a heading as a whole; the question text
        // "Вопрос 40" lacks the "№" and does not count. A heading lost or repeated at a page break
        // would move the total away from 40.
        QCOMPARE(body.filter(QRegularExpression(u"^Вопрос №\\d+$"_s)).size(), 40);
    }

    void cancel_printsNothingAndShowsTheStoredQuestionAsAWholeTestPrintDoes_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("the current question: the boxes stay as typed") << 0 << u"Не запомнен"_s;
        QTest::newRow("the whole test: the stored question again") << 1 << u"Второй"_s;
    }

    void cancel_printsNothingAndShowsTheStoredQuestionAsAWholeTestPrintDoes()
    {
        QFETCH(int, choice);
        QFETCH(QString, shownAfter);
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        m_editor.typeQuestion(u"Второй"_s, {u"а"_s, u"б"_s}, {1});
        m_editor.click(u"BitBtn3"_s);
        // Typed over the stored question without storing it, so the boxes and the test now differ,
        // and the text shown afterwards tells which of the two was kept.
        m_editor.typeQuestion(u"Не запомнен"_s, {u"x"_s, u"y"_s}, {2});
        openPanel();
        choose(choice);
        // The empty path plays the user cancelling the dialog. For a whole test the boxes have
        // gone back to the stored question even so, while for the current question they keep the
        // typed text.
        m_editor.prompts().expectPrintDialog(u"Дроби"_s, QString());
        m_editor.click(u"Button12"_s);

        QVERIFY(!QFile::exists(pdfPath()));
        QVERIFY(!control<QWidget>(u"Panel3"_s)->isVisible());
        QCOMPARE(m_editor.shownText(), shownAfter);
        // Shows that the paper route makes no use of the word processor.
        QCOMPARE(m_editor.word().calls(), QStringList());
    }

    void documentThatCannotBeComposed_saysWhyAndOffersNoPrinter()
    {
        QVERIFY(FinishedTest::finish(m_editor, u"Дроби"_s, {u"Первый"_s, u"Второй"_s}));
        FinishedTest::enterCriteria(m_editor, u"02"_s, u""_s, u"1"_s, u"3"_s);
        openPanel();
        // The empty second criterion cannot be read as a whole number. No print dialog is queued,
        // because composing the document comes first and its failure has to end the command there.
        m_editor.prompts().expectError(u"'' не является целым числом"_s);
        m_editor.click(u"Button12"_s);
        QVERIFY(!QFile::exists(pdfPath()));
        QCOMPARE(m_editor.word().calls(), QStringList());
    }
};

QTEST_MAIN(TestPaperPrint)
#include "tst_paperprint.moc"
