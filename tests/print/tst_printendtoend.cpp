/*
 * Composes a three-question test, sends it through SendToWord to an OpenDocumentWordProcessor and
 * lets real LibreOffice read the resulting file back. During the hand-over a recorder named
 * soffice takes the launch, so its arguments can be checked. Afterwards convert() runs the real
 * program twice on the same file, to plain text and to flat OpenDocument, and both results are
 * held against one list of expected paragraphs. The real program's path has to be found in
 * initTestCase(), before the recorder of the same name is added.
 */
#include "fakeprograms.h"
#include "printdescription.h"

#include "model/criteria.h"
#include "model/testmodel.h"
#include "platform/opendocumentwordprocessor.h"
#include "print/printdocuments.h"
#include "print/sendtoword.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using PrintDescription::cp1251;

namespace {

// Limit for one soffice run; the test makes two, so it can wait 240 s for them in all.
constexpr int conversionTimeoutMs = 120'000;

// Places are one-based while the list is zero-based: correct = 3 with {"Волк", "", "Лиса#"} marks
// the place filled from answers[2]. An empty string still takes up its place, and places beyond
// the list keep what a new Vopros holds.
Vopros question(const QString &text, const QStringList &answers, int correct,
                const QString &sound = {}, const QString &picture = {})
{
    Vopros stored;
    stored.QuestionText = cp1251(text);
    for (int place = 1; place <= answers.size(); ++place)
        stored.answer(place) = cp1251(answers[place - 1]);
    stored.correct(correct) = 1;
    stored.SoundFile = cp1251(sound);
    stored.PictureFile = cp1251(picture);
    return stored;
}

// The paragraphs of a flat OpenDocument text in order, a picture as "[picture WxH]" from the
// image data embedded in it. Text inside a picture's frame is layout, not the paragraph's, and
// so are the blanks at a paragraph's ends: the writer indents a picture's frame inside its
// span, which reads as a blank beside the picture.
QStringList paragraphsOf(const QByteArray &flatDocument, QString *problem)
{
    QStringList paragraphs;
    QXmlStreamReader xml(flatDocument);
    // A flat document carries its styles, page headers included, ahead of the body, and those can
    // hold text:p elements too, so nothing counts until office:text opens.
    bool inText = false;
    // A text box in a frame can put paragraphs inside a paragraph, so the depth is counted and
    // only the outermost one starts and closes an entry.
    int paragraphDepth = 0;
    int frameDepth = 0;
    QString paragraph;
    // atEnd() is also true after a parse error, so a broken document ends the loop and is reported
    // below it.
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        if (xml.isStartElement() && name == "office:text"_L1)
            inText = true;
        if (!inText)
            continue;
        if (xml.isEndElement() && name == "office:text"_L1)
            break;
        if (xml.isStartElement() && name == "text:p"_L1) {
            if (paragraphDepth++ == 0)
                paragraph.clear();
        } else if (xml.isEndElement() && name == "text:p"_L1) {
            if (--paragraphDepth == 0)
                paragraphs.append(paragraph.trimmed());
        } else if (xml.isStartElement() && name == "draw:frame"_L1) {
            ++frameDepth;
        } else if (xml.isEndElement() && name == "draw:frame"_L1) {
            --frameDepth;
        } else if (xml.isStartElement() && name == "text:s"_L1) {
            // A run of blanks is stored as one element with a count: text:c="3" adds three blanks,
            // and without the attribute it means one.
            const QStringView count = xml.attributes().value("text:c"_L1);
            paragraph += QString(count.isEmpty() ? 1 : count.toInt(), u' ');
        } else if (xml.isStartElement() && name == "office:binary-data"_L1) {
            // readElementText() moves the reader on to the closing tag, and fromBase64() skips
            // line breaks within the data.
            const QImage picture =
                QImage::fromData(QByteArray::fromBase64(xml.readElementText().toLatin1()));
            // The image data sits inside the frame, so the tag is added whatever frameDepth says.
            paragraph += PrintDescription::pictureTag(PrintPicture{picture, {}});
            // For a 64x48 picture the centre is pixel (32, 24). The limits leave room around pure
            // red (255, 0, 0) because JPEG does not keep colours exactly.
            if (picture.isNull())
                *problem = u"an embedded picture cannot be read"_s;
            else if (const QColor centre =
                         picture.pixelColor(picture.width() / 2, picture.height() / 2);
                     centre.red() < 200 || centre.green() > 60 || centre.blue() > 60)
                *problem = u"the embedded picture is not the question's"_s;
        } else if (xml.isCharacters() && paragraphDepth > 0 && frameDepth == 0) {
            paragraph += xml.text();
        }
    }
    // A parse error replaces a picture problem found earlier, since *problem holds one message.
    if (xml.hasError())
        *problem = xml.errorString();
    return paragraphs;
}

} // namespace

// A whole-test print goes through the real word processor of this platform, and real
// LibreOffice then reads the document it hands over.
class TestPrintEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the test functions, and a skip here skips them all. Test mode
    // keeps the standard writable locations apart from the user's own.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_soffice = QStandardPaths::findExecutable(u"soffice"_s);
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice is not installed (no soffice on the PATH): the Debian package "
                  "libreoffice-writer provides it, and scripts/dev test installs it.");
    }

    void wholeTestPrint_opensInLibreOfficeWithItsParagraphsAndPicture()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(work.path()));
        // Declared after work and so destroyed before it: TMPDIR is put back before the directory
        // goes. Until then the temporary directories made in convert() land in work as well.
        const auto restoreTmp = qScopeGuard([&] { qputenv("TMPDIR", oldTmp); });
        QDir folder(work.path());
        QVERIFY(folder.mkdir(u"Природа"_s) && folder.cd(u"Природа"_s));
        // The size comes back as "[picture 64x48]" and the colour is what paragraphsOf() looks for
        // at the centre.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath(u"лиса.bmp"_s), "BMP"));
        // A photograph goes into the document as its own JPEG bytes.
        QVERIFY(picture.save(folder.filePath(u"паук.jpg"_s), "JPEG", 90));

        TestModel model;
        model.TestName = cp1251(u"Природа"_s);
        // The questions sit at indexes 1 to 3 between two empty entries, and QuestionCount counts
        // only those three. They cover a CR LF inside a question, an empty answer between two
        // others, and pictures in two formats.
        model.Questions = {
            Vopros{},
            question(u"Кто живёт в норе?\r\nВыберите один ответ."_s, {u"Лиса#"_s, u"Щука"_s}, 1),
            question(u"Кто на рисунке?"_s, {u"Волк"_s, u""_s, u"Лиса#"_s}, 3, u"лиса.wav"_s,
                     u"лиса.bmp"_s),
            question(u"Сколько ног у паука?"_s, {u"6"_s, u"8#"_s}, 2, {}, u"паук.jpg"_s), Vopros{}};
        model.QuestionCount = 3;
        model.CurrentQuestion = 1;
        // The first three are the correct answers needed for grades 5, 4 and 3, the last the
        // minutes per question. Each grade ends one below the next: grade 4 runs from 2 to 3 - 1 =
        // 2.
        const Criteria criteria{"3", "2", "1", "1.5"};

        const QString record = work.filePath(u"soffice.args"_s);
        // Lives outside the block because the file is still converted after the word processor
        // object is gone.
        QString handedOver;
        {
            FakePrograms programs;
            QVERIFY(programs.addRecorder(u"soffice"_s, record));
            OpenDocumentWordProcessor word(work.filePath(u"prints"_s));
            const std::optional<QString> failure = SendToWord(
                word, [&] { return wholeTestDocument(model, criteria, folder.path(), {}, true); });
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
            handedOver = word.lastDocumentFile();
            // The launched program writes its record in its own time, so wait for the first bytes
            // while the fake programs and the word processor still exist. A file not yet there has
            // size 0.
            QTRY_COMPARE(QFile(record).size() > 0, true);
        }
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(recorded.readAll()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{u"-n"_s, handedOver}));

        // Shared by both conversions. The CR LF of question 1 makes two paragraphs, the empty
        // second answer of question 2 leaves no line, and the "#" after an answer is not printed.
        const QStringList expected{u"Тест \"Природа\"."_s,
                                   u""_s,
                                   u"Вопрос №1"_s,
                                   u"Кто живёт в норе?"_s,
                                   u"Выберите один ответ."_s,
                                   u""_s,
                                   u"Ответы:"_s,
                                   u"Лиса (правильный)"_s,
                                   u"Щука"_s,
                                   u""_s,
                                   u"Вопрос №2"_s,
                                   u"Кто на рисунке?"_s,
                                   u""_s,
                                   u"Ответы:"_s,
                                   u"Волк"_s,
                                   u"Лиса (правильный)"_s,
                                   u""_s,
                                   u"Файл звука: лиса.wav"_s,
                                   u"Файл рисунка: лиса.bmp"_s,
                                   u"[picture 64x48]"_s,
                                   u"Вопрос №3"_s,
                                   u"Сколько ног у паука?"_s,
                                   u""_s,
                                   u"Ответы:"_s,
                                   u"6"_s,
                                   u"8 (правильный)"_s,
                                   u""_s,
                                   u"Файл рисунка: паук.jpg"_s,
                                   u"[picture 64x48]"_s,
                                   u"Критерии оценки:"_s,
                                   u"Количество вопросов в тесте: 3"_s,
                                   u"Оценка \"5\" - от 3 до 3 правильных ответов."_s,
                                   u"Оценка \"4\" - от 2 до 2 правильных ответов."_s,
                                   u"Оценка \"3\" - от 1 до 1 правильных ответов."_s,
                                   u"Оценка \"2\" - меньше 1 правильных ответов."_s,
                                   u""_s,
                                   u"Время, отводимое для ответа на 1 вопрос: 1.5 мин."_s,
                                   u""_s};

        const QByteArray text = convert(handedOver, u"txt:Text (encoded):UTF8"_s, u"txt"_s);
        // The text export may begin with a byte order mark, which would spoil the first
        // comparison; trimming also drops a CR left by the split.
        QStringList lines = QString::fromUtf8(text).remove(QChar(0xFEFF)).split(u'\n');
        for (QString &line : lines)
            line = line.trimmed();
        QStringList withoutPicture = expected;
        // Plain text has no pictures, but their paragraphs remain as empty lines, so the entries
        // are blanked and not removed.
        std::replace(withoutPicture.begin(), withoutPicture.end(), u"[picture 64x48]"_s, QString());
        // Only as many lines as expected are compared, because the split leaves a further empty
        // entry after a final line break.
        QCOMPARE(lines.mid(0, withoutPicture.size()), withoutPicture);

        QString problem;
        const QStringList paragraphs =
            paragraphsOf(convert(handedOver, u"fodt"_s, u"fodt"_s), &problem);
        // Checked first, so that a failed conversion shows up as a parse error: empty data is not
        // a complete XML document.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(paragraphs, expected);
    }

private:
    // The document converted by LibreOffice without a window, in a profile of its own.
    QByteArray convert(const QString &document, const QString &filter, const QString &suffix)
    {
        // With a shared profile, a LibreOffice already running would take over the command. Both
        // directories vanish on return, so the result is read into memory before that.
        QTemporaryDir profile;
        QTemporaryDir out;
        QProcess soffice;
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        // UserInstallation takes a URL, not a plain path. The full path in m_soffice keeps the
        // start independent of what the name soffice finds.
        soffice.start(m_soffice,
                      {u"-env:UserInstallation="_s + QUrl::fromLocalFile(profile.path()).toString(),
                       u"--headless"_s, u"--norestore"_s, u"--convert-to"_s, filter, u"--outdir"_s,
                       out.path(), document});
        if (!soffice.waitForFinished(conversionTimeoutMs)) {
            soffice.kill();
            // Collects the killed process, so that it is not still running when the QProcess is
            // destroyed.
            soffice.waitForFinished();
            qWarning("soffice did not finish within %d s: %s", conversionTimeoutMs / 1000,
                     soffice.readAll().constData());
            return {};
        }
        // LibreOffice keeps the name up to the last dot and changes the suffix: "a.b.odt" becomes
        // "a.b.txt". The suffix passed in must therefore match the filter.
        QFile converted(
            QDir(out.path()).filePath(QFileInfo(document).completeBaseName() + u'.' + suffix));
        // A missing output file is what counts as failure here. The empty result then fails the
        // caller's comparison, with soffice's own messages in the warning.
        if (!converted.open(QIODevice::ReadOnly)) {
            qWarning("soffice made no %s: %s", qPrintable(suffix), soffice.readAll().constData());
            return {};
        }
        return converted.readAll();
    }

    // Full path of the real LibreOffice, set once in initTestCase(); the tests do not run while it
    // is empty.
    QString m_soffice;
};

QTEST_MAIN(TestPrintEndToEnd)
#include "tst_printendtoend.moc"
