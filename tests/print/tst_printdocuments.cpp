/*
 * Checks three kinds of document built from a test model: the whole test, the current question and
 * the criteria alone. The helpers make a small model in memory, the slots print it with criteria
 * or form boxes, and the resulting PrintDocument is compared as a list of readable items, where a
 * carriage return shows as a backslash and an r. Whole-test printing reads the stored questions
 * and their picture files; current-question printing takes text, answers and picture from the form
 * and only the media names from the model. Picture files are copied from fixtures into one
 * temporary folder that the slots share.
 */
#include "printdescription.h"

#include "model/criteria.h"
#include "model/testmodel.h"
#include "print/printdocuments.h"
#include "workflow/questionform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using PrintDescription::cp1251;

Q_DECLARE_METATYPE(Vopros)
Q_DECLARE_METATYPE(Criteria)

namespace {

// Answers are stored exactly as given, a trailing # included. The # and the correct flag are set
// independently: a plain answer "a" with its flag set still prints as correct, so the printed mark
// follows the flag.
Vopros stored(const QString &text, const QStringList &answers, const QList<int> &correct,
              const QString &sound = {}, const QString &picture = {})
{
    Vopros question;
    question.QuestionText = cp1251(text);
    // Places count from 1 and the list from 0, so answers[0] goes to place 1; places beyond the
    // list keep their defaults.
    for (int place = 1; place <= answers.size(); ++place)
        question.answer(place) = cp1251(answers[place - 1]);
    for (const int place : correct)
        question.correct(place) = 1;
    question.SoundFile = cp1251(sound);
    question.PictureFile = cp1251(picture);
    return question;
}

TestModel testOf(const QString &name, const QList<Vopros> &questions)
{
    TestModel model;
    model.TestName = cp1251(name);
    // Questions are numbered from 1, so slot 0 stays unused, and one spare slot follows the last
    // question. Three questions give five slots, filled from 1 to 3; even a test without questions
    // has a slot 1 for CurrentQuestion to point at.
    model.Questions.resize(std::size_t(questions.size()) + 2);
    for (qsizetype i = 0; i < questions.size(); ++i)
        model.Questions[std::size_t(i) + 1] = questions[i];
    model.QuestionCount = std::uint16_t(questions.size());
    model.CurrentQuestion = 1;
    return model;
}

Criteria criteria(const QString &five, const QString &four, const QString &three,
                  const QString &time)
{
    return {cp1251(five), cp1251(four), cp1251(three), cp1251(time)};
}

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image;
}

// The title as PrintDescription::items shows it: one item with both returns spelled out. It fits
// only a test named Дроби.
const QString title = u"Тест \"Дроби\".\\r\\r"_s;

// Pictures to put into the test folder: the name there, and the fixture it is a copy of.
using Copies = QMap<QString, QString>;

bool copyFixture(const QString &fixture, const QString &destination)
{
    // QFile::copy refuses to overwrite, and names do recur: flag.jpg and damaged.jpg are both
    // copied to рисунок.jpg. The result is ignored because usually there is no file to remove.
    QFile::remove(destination);
    return QFile::copy(QStringLiteral(KVIZORY_MEDIA_FIXTURES "/") + fixture, destination);
}

} // namespace

class TestPrintDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots and moves the locations given by QStandardPaths away from
    // the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void wholeTest_workedExample_givesItsParagraphsInOrder()
    {
        // Nothing copies vopros1.wav into the folder: the sound line needs only the stored name.
        const TestModel model =
            testOf(u"Арифметика"_s,
                   {stored(u"Сколько будет 2 + 2?"_s, {u"4#"_s, u"5"_s}, {1}, u"vopros1.wav"_s)});
        const PrintDocument document = wholeTestDocument(
            model, criteria(u"1"_s, u""_s, u""_s, u"2"_s), m_folder.path(), {}, true);

        // This list is split at the returns and not by item, so the title's second return shows as
        // an empty string, and the final empty string is what remains after the last return.
        QCOMPARE(PrintDescription::paragraphs(document),
                 (QStringList{u"Тест \"Арифметика\"."_s, u""_s, u"Вопрос №1"_s,
                              u"Сколько будет 2 + 2?"_s, u""_s, u"Ответы:"_s, u"4 (правильный)"_s,
                              u"5"_s, u""_s, u"Файл звука: vopros1.wav"_s, u"Критерии оценки:"_s,
                              u"Количество вопросов в тесте: 1"_s,
                              u"Оценка \"5\" - от 1 до 1 правильных ответов."_s,
                              u"Время, отводимое для ответа на 1 вопрос: 2 мин."_s, u""_s}));
        QVERIFY(!document.failed());
    }

    void wholeTest_data()
    {
        QTest::addColumn<QList<Vopros>>("questions");
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<Copies>("pictureFiles");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("fails");

        // With all boxes empty the criteria shrink to their heading and the question count, so the
        // rows using this differ only in their questions.
        const Criteria none = criteria({}, {}, {}, {});
        // At most one # is dropped from the end, so an answer that really ends in # is stored with
        // two.
        QTest::newRow("stored marks: one # goes, so abc# prints abc and abc## prints abc#")
            << QList<Vopros>{stored(u"Q"_s, {u"abc#"_s, u"abc##"_s, u"x"_s}, {1, 2})} << none
            << Copies{}
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"Q\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"abc (правильный)\\r"_s,
                           u"abc# (правильный)\\r"_s,
                           u"x\\r"_s,
                           u"\\r"_s,
                           u"Критерии оценки:\\r"_s,
                           u"Количество вопросов в тесте: 1\\r"_s}
            << false;
        // The Cyrillic file name checks that the encoded name in the model leads to the right
        // file. Here an empty paragraph follows the picture, unlike in the current-question print.
        QTest::newRow("a picture of the test folder: its line, the picture and its paragraph")
            << QList<Vopros>{stored(u"Q"_s, {u"a#"_s}, {1}, {}, u"рисунок.bmp"_s),
                             stored(u"R"_s, {u"b#"_s}, {1})}
            << none << Copies{{u"рисунок.bmp"_s, u"flag.bmp"_s}}
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"Q\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"a (правильный)\\r"_s,
                           u"\\r"_s,
                           u"Файл рисунка: рисунок.bmp\\r"_s,
                           u"[picture 8x6]"_s,
                           u"\\r"_s,
                           u"Вопрос №2\\r"_s,
                           u"R\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"b (правильный)\\r"_s,
                           u"\\r"_s,
                           u"Критерии оценки:\\r"_s,
                           u"Количество вопросов в тесте: 2\\r"_s}
            << false;
        // The stored name is printed whether or not the file exists. A missing file is no failure;
        // it only leaves out the picture and the paragraph after it.
        QTest::newRow("a picture missing from the test folder: its line and no picture")
            << QList<Vopros>{stored(u""_s, {u"a"_s}, {1}, u"s.wav"_s, u"нет.bmp"_s)} << none
            << Copies{}
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"a (правильный)\\r"_s,
                           u"\\r"_s,
                           u"Файл звука: s.wav\\r"_s,
                           u"Файл рисунка: нет.bmp\\r"_s,
                           u"Критерии оценки:\\r"_s,
                           u"Количество вопросов в тесте: 1\\r"_s}
            << false;
        // The file does exist, one level above the test folder, so the absent picture shows that
        // the name is refused for where it leads and not for want of a file.
        QTest::newRow("a picture name leading out of the test folder: its line and no picture")
            << QList<Vopros>{stored(u""_s, {u"a"_s}, {1}, {}, u"../outside.bmp"_s)} << none
            << Copies{{u"../outside.bmp"_s, u"flag.bmp"_s}}
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"a (правильный)\\r"_s,
                           u"\\r"_s,
                           u"Файл рисунка: ../outside.bmp\\r"_s,
                           u"Критерии оценки:\\r"_s,
                           u"Количество вопросов в тесте: 1\\r"_s}
            << false;
        // Unlike a missing file, an unreadable one is a failure, and all that would follow the
        // picture line is left out, here the second question and the criteria.
        QTest::newRow("a damaged picture file stops the print where the picture would go")
            << QList<Vopros>{stored(u"Q"_s, {u"a#"_s}, {1}, {}, u"broken.jpg"_s),
                             stored(u"R"_s, {u"b#"_s}, {1})}
            << none << Copies{{u"broken.jpg"_s, u"damaged.jpg"_s}}
            << QStringList{title,           u"Вопрос №1\\r"_s,
                           u"Q\\r"_s,       u"\\r"_s,
                           u"Ответы:\\r"_s, u"a (правильный)\\r"_s,
                           u"\\r"_s,        u"Файл рисунка: broken.jpg\\r"_s}
            << true;
        // A default question still counts: it gets its number and the answers heading, and it
        // raises the count in the criteria to 2.
        QTest::newRow("a last question never stored: its number and empty parts")
            << QList<Vopros>{stored(u"Q"_s, {u"a#"_s}, {1}), Vopros{}} << none << Copies{}
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"Q\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"a (правильный)\\r"_s,
                           u"\\r"_s,
                           u"Вопрос №2\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"\\r"_s,
                           u"Критерии оценки:\\r"_s,
                           u"Количество вопросов в тесте: 2\\r"_s}
            << false;
        QTest::newRow("no questions: the title, then the criteria without a count")
            << QList<Vopros>{} << criteria(u"3"_s, {}, {}, {}) << Copies{}
            << QStringList{title, u"Критерии оценки:\\r"_s,
                           u"Оценка \"5\" - от 3 до 0 правильных ответов.\\r"_s}
            << false;
        // The 4 threshold is set while the 5 box is empty, so the upper bound of the 4 line cannot
        // be computed.
        QTest::newRow("a criteria failure after the questions leaves them in")
            << QList<Vopros>{stored(u"Q"_s, {u"a#"_s}, {1})} << criteria({}, u"2"_s, {}, {})
            << Copies{} << QStringList{title,
                                       u"Вопрос №1\\r"_s,
                                       u"Q\\r"_s,
                                       u"\\r"_s,
                                       u"Ответы:\\r"_s,
                                       u"a (правильный)\\r"_s,
                                       u"\\r"_s,
                                       u"Критерии оценки:\\r"_s,
                                       u"Количество вопросов в тесте: 1\\r"_s}
            << true;
    }
    void wholeTest()
    {
        QFETCH(QList<Vopros>, questions);
        QFETCH(Criteria, criteria);
        QFETCH(Copies, pictureFiles);
        QFETCH(QStringList, expected);
        QFETCH(bool, fails);

        // A subfolder, so that ../outside.bmp still lands inside the temporary folder. It is
        // shared by the rows and their files stay in it, so a name meant to be missing, such as
        // нет.bmp, must not be copied by another row.
        const QString folder = m_folder.filePath(u"Дроби"_s);
        QVERIFY(QDir().mkpath(folder));
        for (auto copy = pictureFiles.cbegin(); copy != pictureFiles.cend(); ++copy)
            QVERIFY(copyFixture(copy.value(), QDir(folder).filePath(copy.key())));

        const PrintDocument document =
            wholeTestDocument(testOf(u"Дроби"_s, questions), criteria, folder, {}, true);
        QCOMPARE(PrintDescription::items(document), expected);
        QCOMPARE(document.failed(), fails);
        if (fails)
            QVERIFY(!document.failure()->isEmpty());
    }

    void wholeTest_reportsEachQuestionAndStopsWhenTold_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<QString>("lastPrinted");
        // Question numbers start at 1, so 0 matches none and the callback keeps returning true.
        QTest::newRow("never stopped: the criteria follow") << 0 << u"Критерии оценки:\\r"_s;
        // The callback is asked before its question is added: stopping at 2 keeps question 1
        // whole, down to its closing empty paragraph, and stopping at 1 leaves just the title.
        QTest::newRow("stopped at the second: only the first") << 2 << u"\\r"_s;
        QTest::newRow("stopped at the first: the title alone") << 1 << u"Тест \"Дроби\".\\r\\r"_s;
    }

    void wholeTest_reportsEachQuestionAndStopsWhenTold()
    {
        QFETCH(int, stopAt);
        QFETCH(QString, lastPrinted);
        const QList<Vopros> questions{stored(u"Один"_s, {u"a#"_s}, {1}),
                                      stored(u"Два"_s, {u"b#"_s}, {1}),
                                      stored(u"Три"_s, {u"c#"_s}, {1})};
        QStringList reported;
        const PrintDocument document =
            wholeTestDocument(testOf(u"Дроби"_s, questions), {}, m_folder.path(), {}, false,
                              [&](int question, int count) {
                                  reported.append(u"%1/%2"_s.arg(question).arg(count));
                                  return question != stopAt;
                              });
        const QStringList all{u"1/3"_s, u"2/3"_s, u"3/3"_s};
        // The question that stops the print is itself reported: stopAt 2 gives 1/3 and 2/3.
        QCOMPARE(reported, stopAt == 0 ? all : all.mid(0, stopAt));
        // Stopping is kept apart from failing: the document counts as cancelled and carries no
        // failure.
        QCOMPARE(document.cancelled(), stopAt != 0);
        QVERIFY(!document.failed());
        QStringList items = PrintDescription::items(document);
        QVERIFY(!items.isEmpty());
        // An unstopped print runs on through the criteria, so the list is cut after their heading
        // to make that the last item.
        if (stopAt == 0)
            items = items.mid(0, items.indexOf(u"Критерии оценки:\\r"_s) + 1);
        QCOMPARE(items.last(), lastPrinted);
    }

    void wholeTest_placesEveryKindOfPicture_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("placed");

        for (const char *kind : {"bmp", "ico", "jpg", "wmf", "emf"})
            QTest::newRow(kind) << u"flag."_s + QLatin1String(kind) << true;
        // The damaged jpg has to be noticed as well, although an intact one is passed on
        // undecoded.
        for (const char *kind : {"jpg", "wmf", "emf"})
            QTest::newRow(qPrintable(u"damaged "_s + QLatin1String(kind)))
                << u"damaged."_s + QLatin1String(kind) << false;
    }
    void wholeTest_placesEveryKindOfPicture()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, placed);

        // Keeps the extension of the fixture, dot included: flag.wmf becomes рисунок.wmf.
        const QString name = u"рисунок"_s + fixture.mid(fixture.indexOf(u'.'));
        QVERIFY(copyFixture(fixture, m_folder.filePath(name)));
        const PrintDocument document =
            wholeTestDocument(testOf(u"Дроби"_s, {stored(u"Q"_s, {u"a#"_s}, {1}, {}, name)}), {},
                              m_folder.path(), {}, false);

        const QStringList items = PrintDescription::items(document);
        // A placed picture is the item right after its name line. The title holds index 0 and a
        // line not found gives -1, so the index must be above 0.
        const qsizetype pictureLine = items.indexOf(u"Файл рисунка: "_s + name + u"\\r"_s);
        QVERIFY(pictureLine > 0);
        // Past the end value() gives an empty string, which is the case when a damaged picture
        // ended the document at its name line.
        const bool isPicture = items.value(pictureLine + 1).startsWith(u"[picture "_s);
        QCOMPARE(isPicture, placed);
        QCOMPARE(document.failed(), !placed);
        if (!placed)
            return;
        // Relies on the description having one string per document item, so that the same index
        // finds the picture itself.
        const auto &picture =
            std::get<PrintPicture>(document.items().at(std::size_t(pictureLine + 1)));
        // A photograph goes as its file's own bytes, undecoded; any other kind as its image.
        QCOMPARE(picture.isJpeg(), fixture.endsWith(u".jpg"_s));
        if (picture.isJpeg()) {
            QFile file(m_folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(picture.jpeg.bytes, file.readAll());
            // The file is decoded here only to learn its real size, against which the size carried
            // beside the raw bytes is checked.
            QCOMPARE(picture.jpeg.size, QImage(m_folder.filePath(name)).size());
        } else {
            QVERIFY(!picture.picture.isNull());
        }
    }

    void wholeTest_splitsStoredTextAtTheBoxsWrapPoints()
    {
        const QString text = u"Первая строка вопроса, достаточно длинная, чтобы перенестись"
                             u"\r\nвторая"_s;
        TextBoxLayout narrow;
        narrow.font = QFont(u"Liberation Sans"_s, 8);
        narrow.textWidth = 120;
        const PrintDocument document = wholeTestDocument(
            testOf(u"Дроби"_s, {stored(text, {u"a#"_s}, {1})}), {}, m_folder.path(), narrow, false);

        // Drops the title and the number, then cuts at the empty paragraph after the text, which
        // leaves the text lines alone.
        QStringList lines = PrintDescription::items(document).mid(2);
        lines = lines.mid(0, lines.indexOf(u"\\r"_s));
        // The hard break by itself gives two lines, so more than two shows that the first stored
        // line was wrapped at the narrow width.
        QVERIFY2(lines.size() > 2, qPrintable(lines.join(u'|')));
        QCOMPARE(lines.last(), u"вторая\\r"_s);
        // Joined again, the pieces must equal the text without its hard break: wrapping loses no
        // character, not even the blank at a wrap point. The text is copied because remove()
        // changes a string in place.
        QCOMPARE(lines.join(QString()).remove(u"\\r"_s), QString(text).remove(u"\r\n"_s));
    }

    void currentQuestion_data()
    {
        QTest::addColumn<Workflow::QuestionForm>("boxes");
        QTest::addColumn<QImage>("shownPicture");
        QTest::addColumn<Vopros>("storedQuestion");
        QTest::addColumn<bool>("markCorrect");
        QTest::addColumn<QStringList>("expected");

        Workflow::QuestionForm typed;
        typed.QuestionText = cp1251(u"Новый текст\r\n\r\nещё строка"_s);
        typed.Answers = {cp1251(u"да#"_s), "", cp1251(u"нет"_s), "", ""};
        // The fifth mark belongs to an empty box, which prints nothing in spite of it.
        typed.Marks = {true, false, false, false, true};
        // A null image means that no picture is shown; the test turns it into an empty optional.
        const QImage placeholder;
        // Text and answers differ from those in the boxes, so a stored one reaching the print
        // would show. Only the sound and picture names are expected from here.
        const Vopros older = stored(u"Старый"_s, {u"x#"_s}, {1}, u"звук.wav"_s, u"p.bmp"_s);

        // The # in да# is part of what was typed and stays, whereas a stored answer loses one. The
        // blank line in the typed text gives no paragraph.
        QTest::newRow("the boxes as typed, never stored, a # at the end included; a stored "
                      "picture behind the placeholder gives no picture line")
            << typed << placeholder << older << true
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"Новый текст\\r"_s,
                           u"ещё строка\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"да# (правильный)\\r"_s,
                           u"нет\\r"_s,
                           u"\\r"_s,
                           u"Файл звука: звук.wav\\r"_s};
        QTest::newRow("marks not printed") << typed << placeholder << older << false
                                           << QStringList{title,
                                                          u"Вопрос №1\\r"_s,
                                                          u"Новый текст\\r"_s,
                                                          u"ещё строка\\r"_s,
                                                          u"\\r"_s,
                                                          u"Ответы:\\r"_s,
                                                          u"да#\\r"_s,
                                                          u"нет\\r"_s,
                                                          u"\\r"_s,
                                                          u"Файл звука: звук.wav\\r"_s};

        // No file p.bmp is needed: the image is handed over by the caller, and the stored question
        // supplies only the name.
        QTest::newRow("a picture shown: its stored name and the image, no paragraph after")
            << typed << picture(20, 10) << older << false
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"Новый текст\\r"_s,
                           u"ещё строка\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"да#\\r"_s,
                           u"нет\\r"_s,
                           u"\\r"_s,
                           u"Файл звука: звук.wav\\r"_s,
                           u"Файл рисунка: p.bmp\\r"_s,
                           u"[picture 20x10]"_s};

        Vopros soundRemoved = older;
        soundRemoved.SoundFile.clear();
        // The boxes and the picture are the same as in the row above, so the missing line can only
        // come from the cleared name.
        QTest::newRow("a sound removed from the question: no sound line")
            << typed << picture(20, 10) << soundRemoved << false
            << QStringList{title,
                           u"Вопрос №1\\r"_s,
                           u"Новый текст\\r"_s,
                           u"ещё строка\\r"_s,
                           u"\\r"_s,
                           u"Ответы:\\r"_s,
                           u"да#\\r"_s,
                           u"нет\\r"_s,
                           u"\\r"_s,
                           u"Файл рисунка: p.bmp\\r"_s,
                           u"[picture 20x10]"_s};
    }
    void currentQuestion()
    {
        QFETCH(Workflow::QuestionForm, boxes);
        QFETCH(QImage, shownPicture);
        QFETCH(Vopros, storedQuestion);
        QFETCH(bool, markCorrect);
        QFETCH(QStringList, expected);

        const TestModel model = testOf(u"Дроби"_s, {storedQuestion});
        const PrintDocument document = currentQuestionDocument(
            model, boxes,
            shownPicture.isNull() ? std::nullopt : std::optional(PrintPicture{shownPicture, {}}),
            {}, markCorrect);
        QCOMPARE(PrintDescription::items(document), expected);
        QVERIFY(!document.failed());
    }

    void currentQuestion_numberIsTheCurrentOne()
    {
        TestModel model = testOf(u"Дроби"_s, {Vopros{}, Vopros{}, Vopros{}});
        // Differs from the 1 that testOf sets, so a number fixed at 1 would be noticed.
        model.CurrentQuestion = 3;
        const PrintDocument document = currentQuestionDocument(model, {}, {}, {}, false);
        QCOMPARE(PrintDescription::items(document).value(1), u"Вопрос №3\\r"_s);
    }

    void criteriaDocument_isTheTitleAndTheCriteria()
    {
        const TestModel model = testOf(u"Дроби"_s, {Vopros{}, Vopros{}});
        // The x does no harm in its own line, whose upper bound is 2 less one; the 3 line fails
        // because it needs x less one. The two questions appear only as a count.
        const PrintDocument document =
            criteriaDocument(model, criteria(u"2"_s, u"x"_s, u"1"_s, u""_s));
        QCOMPARE(
            PrintDescription::items(document),
            (QStringList{title, u"Критерии оценки:\\r"_s, u"Количество вопросов в тесте: 2\\r"_s,
                         u"Оценка \"5\" - от 2 до 2 правильных ответов.\\r"_s,
                         u"Оценка \"4\" - от x до 1 правильных ответов.\\r"_s}));
        QCOMPARE(document.failure(), u"'x' не является целым числом"_s);
    }

private:
    // Lives as long as the test object and is deleted with its files afterwards. Files left by one
    // slot or row are visible to the next.
    QTemporaryDir m_folder;
};

// Wrapping text with a QFont needs a GUI application, so the core-only main would not do here.
QTEST_MAIN(TestPrintDocuments)
#include "tst_printdocuments.moc"
