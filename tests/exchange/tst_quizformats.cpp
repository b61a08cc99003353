// Moodle XML and GIFT as the exchange writes and reads them, in memory.
#include "exchange/gift.h"
#include "exchange/moodlexml.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

// Makes Option known to Qt's meta-type system, for the QList<Exchange::Option> column in
// writeGift_answersAsMoodleReadsThem_data. The macro specialises a template of Qt's and therefore
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Exchange::Option)

namespace {

Exchange::Option right(const QString &text)
{
    return {text, true};
}

Exchange::Option wrong(const QString &text)
{
    return {text, false};
}

// The quiz that both writer tests and the Moodle XML round trip share; a change here changes the
// expected output of both writers. The first question has one correct option, the second has two,
// because the two cases are written with different weights. The slash in the title, the line end,
// the blank and Cyrillic letters in a file name, and the less-than and ampersand signs each need
// some form of escaping on the way out.
Exchange::Test fractionsTest()
{
    Exchange::Test test;
    test.title = u"Дроби/2"_s;
    test.notes = {u"Оценка 5 — от 2 правильных ответов"_s, u"Время на один вопрос — 1 мин."_s};
    Exchange::Question first;
    first.name = u"Вопрос 1"_s;
    first.text = u"1/2 + 1/4 = ?\nвторая строка"_s;
    first.options = {right(u"3/4"_s), wrong(u"2/6"_s)};
    // The contents are short so that their base64 can be read in the expected XML: the three bytes
    // "abc" give YWJj, and the four bytes "RIFF" give UklGRg== with padding.
    first.picture = Exchange::EmbeddedFile{u"пирог 1.jpg"_s, "abc"};
    first.sound = Exchange::EmbeddedFile{u"q1.wav"_s, "RIFF"};
    Exchange::Question second;
    second.name = u"Вопрос 2"_s;
    second.text = u"a<b"_s;
    second.options = {right(u"A"_s), right(u"B & C"_s), wrong(u"D"_s)};
    test.questions = {first, second};
    return test;
}

// The document as lines "path@attribute=value" and "path=text", comments as "<!--text-->",
// so that a failure shows what differs.
QStringList describeXml(const QByteArray &xml)
{
    // path holds the names of the elements open at the moment, outermost first, and text holds the
    // characters met since the last start or end tag.
    QStringList lines;
    QStringList path;
    QString text;
    QXmlStreamReader reader(xml);
    // atEnd() also turns true after an error, so the loop stops at the first fault in the document
    // and only hasError() below tells that from a normal end.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            lines.append(u"xml %1 %2"_s.arg(reader.documentVersion(), reader.documentEncoding()));
            break;
        case QXmlStreamReader::Comment:
            lines.append(u"<!--"_s + reader.text().toString() + u"-->"_s);
            break;
        case QXmlStreamReader::StartElement:
            path.append(reader.name().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                lines.append(path.join(u'/') + u'@' + attribute.name().toString() + u'=' +
                             attribute.value().toString());
            // Cleared at start tags as well as end tags, so that a child does not inherit its
            // parent's text. Characters ahead of a child are lost by this: for an element with
            // "x", a child and then "z", only "z" is reported for the parent.
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // Appended, not assigned, because the reader may deliver one element's text in several
            // pieces, for instance where a CDATA section meets ordinary characters.
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            // White space alone gives no line, so the writer's indentation does not matter. Other
            // text is listed untrimmed, and a blank too many at either end still shows as a
            // difference. An empty element without attributes leaves no trace.
            if (!text.trimmed().isEmpty())
                lines.append(path.join(u'/') + u'=' + text);
            text.clear();
            path.removeLast();
            break;
        default:
            break;
        }
    }
    // An error is appended after everything else, so a caller finds it by looking at the last line
    // alone.
    if (reader.hasError())
        lines.append(u"error: "_s + reader.errorString());
    return lines;
}

QByteArray dataFile(const QString &name)
{
    // EXCHANGE_DATA_DIR has to be defined by the build as a string literal, since it is joined to
    // "/" at compile time. A file that cannot be opened gives an empty array, which readMoodleXml
    // answers with an error, so the test that reads the bank fails on its first check.
    QFile file(QStringLiteral(EXCHANGE_DATA_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Questions as readable lines: name, text, options with "+" for a correct one, media.
QStringList describeQuestions(const QList<Exchange::Question> &questions)
{
    QStringList lines;
    for (const Exchange::Question &question : questions) {
        QStringList options;
        for (const Exchange::Option &option : question.options)
            options.append((option.correct ? u"+"_s : u"-"_s) + option.text);
        // Gives, for example, "Q | ? | +a -b | picture - | sound song.wav", where "-" in a media
        // place means no file. Only the names of the files appear, so a test that cares about
        // their bytes has to compare those itself.
        lines.append(question.name + u" | "_s + question.text + u" | "_s + options.join(u' ') +
                     u" | picture "_s + (question.picture ? question.picture->name : u"-"_s) +
                     u" | sound "_s + (question.sound ? question.sound->name : u"-"_s));
    }
    return lines;
}

QStringList describeSkipped(const QList<Exchange::Skipped> &skipped)
{
    QStringList lines;
    for (const Exchange::Skipped &question : skipped)
        lines.append(question.name + u": "_s + question.reason);
    return lines;
}

// What a reader made of a quiz: its questions, what it skipped and why, what it said, and how
// many files it left out.
QStringList describeRead(const Exchange::ReadResult &read)
{
    // The order is fixed: questions, then skipped ones, then warnings, then the count, which is
    // there even when it is 0. Expected lists must follow it. The error and the notes of the
    // result are not included, so callers check the error separately.
    QStringList lines = describeQuestions(read.questions);
    for (const QString &skipped : describeSkipped(read.skipped))
        lines.append(u"skipped "_s + skipped);
    for (const QString &warning : read.warnings)
        lines.append(u"said "_s + warning);
    lines.append(u"files left out: %1"_s.arg(read.filesLeftOut));
    return lines;
}

QString oneQuestionQuiz(const QString &body)
{
    // The body goes in as it is and must be well-formed XML. It also has to bring its own question
    // text and answers, because only the name Q is supplied; that is the name in the expected
    // lines and messages.
    return u"<quiz><question type=\"multichoice\"><name><text>Q</text></name>%1</question></quiz>"_s
        .arg(body);
}

QString answers(std::initializer_list<std::pair<const char *, const char16_t *>> graded)
{
    QString xml;
    // Both values are passed to a single arg() call, so a percent sign in the first is not taken
    // for the place of the second. The text sits in CDATA and may hold tags as they are, but not
    // the characters that end such a section. Fractions are strings so that spellings such as
    // 100.0000000 reach the reader unchanged.
    for (const auto &[fraction, text] : graded)
        xml +=
            u"<answer fraction=\"%1\" format=\"html\"><text><![CDATA[%2]]></text></answer>"_s.arg(
                QLatin1StringView(fraction), QString::fromUtf16(text));
    return xml;
}

QString embeddedFile(const QString &name)
{
    // The name goes into an attribute unescaped, so it must not hold quotes, ampersands or
    // less-than signs. The content is the same for any name: the rows below expect it as a picture
    // under new.png and as a sound under song.wav, so these bytes do not decide which of the two a
    // file becomes.
    return u"<file name=\"%1\" path=\"/\" encoding=\"base64\">iVBORw0KGgo=</file>"_s.arg(name);
}

} // namespace

// Checks the writers and readers of both formats on byte arrays. The writers are compared with
// exact output and the readers with the readable lines that the describe helpers above make of a
// result. Write-then-read tests join the two sides. What was read arrives in separate parts of a
// ReadResult: questions taken, questions skipped with a reason, warnings, a count of files left
// out, and an error for a document refused as a whole. Tables in the _data functions feed the test
// of the same name, column by column.
class TestQuizFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeMoodleXml_givesMoodlesMultipleChoiceQuestions()
    {
        // Lines come in document order, an element's attributes ahead of its text. The slash of
        // the title is doubled because a single one separates levels in a Moodle category path. In
        // the HTML the picture's address is percent-encoded UTF-8, with %20 for the blank, while
        // alt and the file element carry the plain name. A single correct option gets 100 and the
        // wrong one 0. Two correct ones get 100 / 2 = 50 each and the wrong one -100, so ticking
        // all three earns 50 + 50 - 100 = 0.
        const QStringList expected = {
            u"xml 1.0 UTF-8"_s,
            u"<!--\nОценка 5 — от 2 правильных ответов\nВремя на один вопрос — 1 мин.\n-->"_s,
            u"quiz/question@type=category"_s,
            u"quiz/question/category/text=$course$/Дроби//2"_s,
            u"quiz/question@type=multichoice"_s,
            u"quiz/question/name/text=Вопрос 1"_s,
            u"quiz/question/questiontext@format=html"_s,
            u"quiz/question/questiontext/text=<p>1/2 + 1/4 = ?<br>вторая строка</p>"
            u"<p><img src=\"@@PLUGINFILE@@/%D0%BF%D0%B8%D1%80%D0%BE%D0%B3%201.jpg\" "
            u"alt=\"пирог 1.jpg\"></p>"
            u"<p><a href=\"@@PLUGINFILE@@/q1.wav\">q1.wav</a></p>"_s,
            u"quiz/question/questiontext/file@name=пирог 1.jpg"_s,
            u"quiz/question/questiontext/file@path=/"_s,
            u"quiz/question/questiontext/file@encoding=base64"_s,
            u"quiz/question/questiontext/file=YWJj"_s,
            u"quiz/question/questiontext/file@name=q1.wav"_s,
            u"quiz/question/questiontext/file@path=/"_s,
            u"quiz/question/questiontext/file@encoding=base64"_s,
            u"quiz/question/questiontext/file=UklGRg=="_s,
            u"quiz/question/defaultgrade=1"_s,
            u"quiz/question/single=true"_s,
            u"quiz/question/shuffleanswers=0"_s,
            u"quiz/question/answernumbering=abc"_s,
            u"quiz/question/answer@fraction=100"_s,
            u"quiz/question/answer@format=html"_s,
            u"quiz/question/answer/text=3/4"_s,
            u"quiz/question/answer@fraction=0"_s,
            u"quiz/question/answer@format=html"_s,
            u"quiz/question/answer/text=2/6"_s,
            u"quiz/question@type=multichoice"_s,
            u"quiz/question/name/text=Вопрос 2"_s,
            u"quiz/question/questiontext@format=html"_s,
            u"quiz/question/questiontext/text=<p>a&lt;b</p>"_s,
            u"quiz/question/defaultgrade=1"_s,
            u"quiz/question/single=false"_s,
            u"quiz/question/shuffleanswers=0"_s,
            u"quiz/question/answernumbering=abc"_s,
            u"quiz/question/answer@fraction=50"_s,
            u"quiz/question/answer@format=html"_s,
            u"quiz/question/answer/text=A"_s,
            u"quiz/question/answer@fraction=50"_s,
            u"quiz/question/answer@format=html"_s,
            u"quiz/question/answer/text=B &amp; C"_s,
            u"quiz/question/answer@fraction=-100"_s,
            u"quiz/question/answer@format=html"_s,
            u"quiz/question/answer/text=D"_s,
        };
        // Compares what a parser makes of the XML, not its bytes, so indentation and the choice
        // between CDATA and escaping stay free.
        QCOMPARE(describeXml(Exchange::writeMoodleXml(fractionsTest())), expected);
    }

    void writeMoodleXml_keepsCommentsAndTextsWellFormed()
    {
        Exchange::Test test;
        // The literal is split because a hexadecimal escape takes in as many hex digits as follow:
        // with "b" joined on, it would be the one character 0x1B. U+0001 is not allowed in XML
        // 1.0, not even as a character reference, and a blank takes its place in the category
        // below.
        test.title = u"a\x01"
                     "b"_s;
        // XML forbids two hyphens in a row inside a comment and a hyphen right before its end;
        // this note has both.
        test.notes = {u"Оценка 5 — от --1-"_s};
        Exchange::Question question;
        question.name = u"Вопрос 1"_s;
        // These three characters end a CDATA section. The expected text holds the last of them as
        // an entity, which is the escaping of the HTML inside the XML.
        question.text = u"]]> конец CDATA"_s;
        question.options = {right(u"]]>"_s), wrong(u"x"_s)};
        test.questions = {question};
        const QStringList lines = describeXml(Exchange::writeMoodleXml(test));
        // Parsing stops at the first fault and describeXml puts the error last, so this one check
        // covers the whole document. It stands first because after an error the lines looked for
        // below might be missing for that reason alone, and its message names the cause.
        QVERIFY2(!lines.last().startsWith(u"error"), qPrintable(lines.last()));
        QVERIFY(lines.contains(u"quiz/question/questiontext/text=<p>]]&gt; конец CDATA</p>"_s));
        QVERIFY(lines.contains(u"quiz/question/category/text=$course$/a b"_s));
    }

    void writeThenReadMoodleXml_givesTheSameQuestions()
    {
        const Exchange::Test test = fractionsTest();
        // The writer adds a picture, and a link whose words are the sound's file name, to the
        // question text. The texts come back equal only because the reader takes both out again
        // and turns them into the question's media.
        const Exchange::ReadResult read = Exchange::readMoodleXml(Exchange::writeMoodleXml(test));
        QCOMPARE(read.error, QString());
        // Compares the questions themselves, not their descriptions, so the bytes of picture and
        // sound count too.
        QCOMPARE(read.questions, test.questions);
        QCOMPARE(read.filesLeftOut, 0);
        // Asks only that the notes are contained, since the writer puts line ends around them
        // inside the comment.
        QVERIFY(read.notes.join(u'\n').contains(test.notes.join(u'\n')));
    }

    void readMoodleXml_handWrittenBank_takesMultipleChoiceAndSkipsTheRest()
    {
        const Exchange::ReadResult read = Exchange::readMoodleXml(dataFile(u"moodle-sample.xml"_s));
        QCOMPARE(read.error, QString());
        const QStringList questions = {
            u"Столицы | Какой город — столица Франции?\nгимн | -Лион +Париж -Марсель"
            u" | picture flag.png | sound anthem.wav"_s,
            u"Реки России | Какие реки текут по России?\nОтметьте все."
            u" | +Волга -Нил +Обь & Иртыш -Амазонка | picture карта.bmp | sound -"_s,
            u"Мелодия | Что звучит?\nВыберите один ответ. | +Вальс -Марш"
            u" | picture - | sound -"_s,
            u"Неравенство | Верно ли: 2 < 3 & 3 > 1? | +Да, <b> верно -Нет"
            u" | picture - | sound -"_s,
        };
        // A failing QCOMPARE returns from the test. The indexes and the picture and sound accesses
        // further down are therefore reached only when these four questions, with their media, are
        // present.
        QCOMPARE(describeQuestions(read.questions), questions);
        const QStringList skipped = {
            u"Земля круглая: a question of type \"truefalse\", not multiple choice"_s,
            u"Столица Италии: a question of type \"shortanswer\", not multiple choice"_s,
            u"Страны и столицы: a question of type \"matching\", not multiple choice"_s,
            u"Эссе: a question of type \"essay\", not multiple choice"_s,
            u"Высота Эвереста: a question of type \"numerical\", not multiple choice"_s,
            u"Вступление: a question of type \"description\", not multiple choice"_s,
            u"Шесть вариантов: 6 options; a test question has 2 to 5"_s,
            u"Пропуски: a question of type \"multianswer\", not multiple choice"_s,
        };
        QCOMPARE(describeSkipped(read.skipped), skipped);
        // unused.gif is shown nowhere; tune.mp3 is no wave; dance.gif belongs to an option.
        QCOMPARE(read.filesLeftOut, 3);
        // The descriptions show names only, so the opening bytes are checked here: the signatures
        // of PNG, RIFF and BMP appear only if the base64 was decoded.
        QCOMPARE(read.questions[0].picture->data.left(4), QByteArray("\x89PNG"));
        QCOMPARE(read.questions[0].sound->data.left(4), QByteArray("RIFF"));
        QCOMPARE(read.questions[1].picture->data.left(2), QByteArray("BM"));
    }

    void readMoodleXml_questionsThatCannotBeATestQuestion_areSkippedWithWhy_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("reason");
        QTest::newRow("one option") << uR"(<answer fraction="100"><text>a</text></answer>)"_s
                                    << u"1 options; a test question has 2 to 5"_s;
        QTest::newRow("no option correct") << uR"(<answer fraction="0"><text>a</text></answer>
                   <answer fraction="-50"><text>b</text></answer>)"_s
                                           << u"no option is correct"_s;
        // Options are judged by their text after the HTML has been read. The image leaves no text,
        // and the message counts options from 1.
        QTest::newRow("an option of only a picture")
            << uR"(<answer fraction="100"><text>a</text></answer>
                   <answer fraction="0"><text><![CDATA[<img src="x.png">]]></text></answer>)"_s
            << u"option 2 has no text"_s;
        // Neither "many" nor an empty fraction is an error of the document. Both options end up
        // wrong, and the question is skipped for that.
        QTest::newRow("a fraction that is no number counts as 0")
            << uR"(<answer fraction="many"><text>a</text></answer>
                   <answer fraction=""><text>b</text></answer>)"_s
            << u"no option is correct"_s;
    }

    void readMoodleXml_questionsThatCannotBeATestQuestion_areSkippedWithWhy()
    {
        QFETCH(QString, question);
        QFETCH(QString, reason);
        const QString xml =
            u"<quiz><question type=\"multichoice\"><name><text>Q</text></name>"
            u"<questiontext><text>?</text></questiontext>%1</question></quiz>"_s.arg(question);
        const Exchange::ReadResult read = Exchange::readMoodleXml(xml.toUtf8());
        // A question that cannot be used is no error of the document: the reason goes to the
        // skipped list and error stays empty.
        QCOMPARE(read.error, QString());
        QCOMPARE(describeSkipped(read.skipped), QStringList{u"Q: "_s + reason});
        QVERIFY(read.questions.isEmpty());
    }

    void readMoodleXml_questionsAsMoodleReadsThem_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("read");
        // The common tail of many rows, seen as "+a -b" in the expected lines; the rows with it
        // are about the question text or its files.
        const QString twoAnswers = answers({{"100", u"a"}, {"0", u"b"}});
        QTest::newRow("old image tags: the question's picture")
            << u"<questiontext format=\"html\"><text>Чей флаг?</text></questiontext>"
               u"<image>images/flag.png</image><image_base64>iVBORw0KGgo=</image_base64>"_s +
                   twoAnswers
            << QStringList{u"Q | Чей флаг? | +a -b | picture flag.png | sound -"_s,
                           u"files left out: 0"_s};
        // A question holds one picture, and the one shown in the text wins, so old.png is counted
        // as left out. The text consists of the image alone and reads as empty, hence the two
        // blanks between the bars; the question is still taken.
        QTest::newRow("old image tags after a picture of the text: left out and counted")
            << u"<questiontext format=\"html\"><text><![CDATA[<img src=\"@@PLUGINFILE@@/new.png\">"
               u"]]></text>"_s +
                   embeddedFile(u"new.png"_s) +
                   u"</questiontext><image>old.png</image><image_base64>iVBORw0KGgo=</image_base64>"_s +
                   twoAnswers
            << QStringList{u"Q |  | +a -b | picture new.png | sound -"_s, u"files left out: 1"_s};
        QTest::newRow("a link to an embedded file keeps its words")
            << u"<questiontext format=\"html\"><text><![CDATA[Послушайте <a href=\"@@PLUGINFILE@@/"
               u"song.wav\">эту песню</a> и ответьте.]]></text>"_s +
                   embeddedFile(u"song.wav"_s) + u"</questiontext>"_s + twoAnswers
            << QStringList{
                   u"Q | Послушайте эту песню и ответьте. | +a -b | picture - | sound song.wav"_s,
                   u"files left out: 0"_s};
        QTest::newRow("a link whose words are its file's name leaves none")
            << u"<questiontext format=\"html\"><text><![CDATA[<p>Что звучит?</p><p><a href=\""
               u"@@PLUGINFILE@@/song.wav\">song.wav</a></p>]]></text>"_s +
                   embeddedFile(u"song.wav"_s) + u"</questiontext>"_s + twoAnswers
            << QStringList{u"Q | Что звучит? | +a -b | picture - | sound song.wav"_s,
                           u"files left out: 0"_s};
        // 50 % is partial credit when only one answer may be chosen. The option stays, unmarked,
        // and the warning names it by its number from 1, so "средний" is option 2.
        QTest::newRow("partial credit in a one-answer question: only full marks are correct")
            << u"<questiontext><text>Лучший?</text></questiontext><single>true</single>"_s +
                   answers({{"0", u"плохой"}, {"50", u"средний"}, {"100", u"лучший"}})
            << QStringList{u"Q | Лучший? | -плохой -средний +лучший | picture - | sound -"_s,
                           u"said Q: option 2 earns 50 % of a one-answer question and comes in "
                           u"unmarked"_s,
                           u"files left out: 0"_s};
        // 100.0000000 has to count as full marks, so fractions are compared as numbers and not as
        // text. The message gives 33.33333 with six significant digits, as 33.3333.
        QTest::newRow("without <single> a question is one-answer, as in Moodle")
            << u"<questiontext><text>?</text></questiontext>"_s +
                   answers({{"33.33333", u"a"}, {"100.0000000", u"b"}})
            << QStringList{
                   u"Q | ? | -a +b | picture - | sound -"_s,
                   u"said Q: option 1 earns 33.3333 % of a one-answer question and comes in "
                   u"unmarked"_s,
                   u"files left out: 0"_s};
        // The same 50 % that earns a warning in a one-answer question means correct here, because
        // two halves make up the full mark. No "said" line is expected.
        QTest::newRow("several answers: every option above 0 % is correct")
            << u"<questiontext><text>?</text></questiontext><single>false</single>"_s +
                   answers({{"50", u"a"}, {"50", u"b"}, {"-100", u"c"}})
            << QStringList{u"Q | ? | +a +b -c | picture - | sound -"_s, u"files left out: 0"_s};
        // The value 1 counts like true. With one answer allowed and 50 % as the best, no option is
        // fully correct and there is nothing to mark.
        QTest::newRow("a one-answer question without full marks is skipped")
            << u"<questiontext><text>?</text></questiontext><single>1</single>"_s +
                   answers({{"50", u"a"}, {"0", u"b"}})
            << QStringList{u"skipped Q: no option of this one-answer question earns 100 %"_s,
                           u"files left out: 0"_s};
        // An option is a single line, unlike a question text. Two breaks in a row also give one
        // blank: "три" and "четыре" stand one blank apart.
        QTest::newRow("<br> in an option becomes a blank")
            << u"<questiontext><text>?</text></questiontext>"_s +
                   answers({{"100", u"один<br>два"}, {"0", u"три<br/><br/>четыре"}})
            << QStringList{u"Q | ? | +один два -три четыре | picture - | sound -"_s,
                           u"files left out: 0"_s};
        QTest::newRow("a Markdown text loses its marks")
            << u"<questiontext format=\"markdown\"><text>**Жирный** и *курсив*\n\n- один\n- два"
               u"</text></questiontext>"_s +
                   twoAnswers
            << QStringList{u"Q | Жирный и курсив\nодин\nдва | +a -b | picture - | sound -"_s,
                           u"files left out: 0"_s};
    }

    void readMoodleXml_questionsAsMoodleReadsThem()
    {
        QFETCH(QString, question);
        QFETCH(QStringList, read);
        const Exchange::ReadResult result =
            Exchange::readMoodleXml(oneQuestionQuiz(question).toUtf8());
        QCOMPARE(result.error, QString());
        QCOMPARE(describeRead(result), read);
    }

    void readMoodleXml_hostileOrForeignDocument_readsNothing_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("reason");
        // The entities would grow tenfold at each step: 10 letters, then 100, then 1000. The
        // expected reason names the document type, so the declaration itself is what gets refused,
        // in this row and the next.
        QTest::newRow("entity expansion")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE quiz [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                          "<quiz><question type=\"multichoice\"><name><text>&c;</text></name>"
                          "</question></quiz>")
            << u"document type"_s;
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE quiz [<!ENTITY x SYSTEM "
                          "\"file:///etc/passwd\">]><quiz><question type=\"multichoice\">"
                          "<name><text>&x;</text></name></question></quiz>")
            << u"document type"_s;
        QTest::newRow("another root")
            << QByteArray("<html><question/></html>") << u"where a Moodle quiz has <quiz>"_s;
        // No particular wording is asked for: contains() is true for an empty string, so rows with
        // an empty reason require only that there is some error.
        QTest::newRow("not well-formed")
            << QByteArray("<quiz><question type=\"multichoice\"><name></quiz>") << QString();
        // 100000 levels must end in an ordinary error message. A reader that called itself once
        // per level could run out of stack first.
        QTest::newRow("nested deeper than any question")
            << (QByteArray("<quiz><question>") + QByteArray("<a>").repeated(100000) +
                QByteArray("</a>").repeated(100000) + QByteArray("</question></quiz>"))
            << u"nested more than"_s;
        QTest::newRow("NUL in a name") << QByteArray("<quiz><question type=\"multichoice\">"
                                                     "<name><text>a&#0;b</text></name>"
                                                     "</question></quiz>")
                                       << QString();
        QByteArray manyAttributes = "<quiz>\n<question type=\"multichoice\"";
        for (int i = 0; i < 33; ++i)
            manyAttributes += " a" + QByteArray::number(i) + "='x>'";
        QTest::newRow("more attributes on one element than any Moodle quiz has")
            << (manyAttributes + "/></quiz>")
            << u"line 2: an element with 34 attributes; no Moodle quiz has more than 32"_s;
        QTest::newRow("empty file") << QByteArray() << QString();
    }

    void readMoodleXml_hostileOrForeignDocument_readsNothing()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, reason);
        const Exchange::ReadResult read = Exchange::readMoodleXml(xml);
        QVERIFY(!read.error.isEmpty());
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        // Nothing is handed over in part: when there is an error, both lists must be empty,
        // whatever stood ahead of the fault.
        QVERIFY(read.questions.isEmpty());
        QVERIFY(read.skipped.isEmpty());
    }

    void writeGift_givesOneQuestionPerQuestion()
    {
        // Picture and sound appear by name only, in comments above their question. The title's
        // slash is doubled in the category but not in the comment. In the question text the equals
        // sign is escaped, and a line end becomes a backslash and the letter n, so the text stays
        // on one line. One correct option is written with = and the wrong one with ~; two correct
        // ones get ~ and the weights 50, 50 and -100 that the XML writer uses.
        const QString expected = u"// Дроби/2\n"
                                 u"// Оценка 5 — от 2 правильных ответов\n"
                                 u"// Время на один вопрос — 1 мин.\n"
                                 u"\n"
                                 u"$CATEGORY: $course$/Дроби//2\n"
                                 u"\n"
                                 u"// Картинка: пирог 1.jpg\n"
                                 u"// Звук: q1.wav\n"
                                 u"::Вопрос 1::[plain]1/2 + 1/4 \\= ?\\nвторая строка{\n"
                                 u"\t=3/4\n"
                                 u"\t~2/6\n"
                                 u"}\n"
                                 u"\n"
                                 u"::Вопрос 2::[plain]a<b{\n"
                                 u"\t~%50%A\n"
                                 u"\t~%50%B & C\n"
                                 u"\t~%-100%D\n"
                                 u"}\n"_s;
        QCOMPARE(QString::fromUtf8(Exchange::writeGift(fractionsTest())), expected);
    }

    void writeGift_answersAsMoodleReadsThem_data()
    {
        QTest::addColumn<QList<Exchange::Option>>("options");
        QTest::addColumn<QString>("answers");
        // An arrow separates the pairs of a GIFT matching question, yet here it is plain text and
        // is written without escaping.
        QTest::newRow("one correct option holding an arrow: = and ~, as any one-answer question")
            << QList{right(u"A -> B"_s), wrong(u"B -> A"_s)} << u"\t=A -> B\n\t~B -> A\n"_s;
        QTest::newRow("several correct options: Moodle's weights")
            << QList{right(u"a"_s), right(u"b -> c"_s), wrong(u"d"_s)}
            << u"\t~%50%a\n\t~%50%b -> c\n\t~%-100%d\n"_s;
        // Written bare after ~, "%50% b" would be read as half marks for "b". A weight of 0 in
        // front takes that place, and what follows it is text.
        QTest::newRow("a wrong option starting like a weight gets its weight")
            << QList{right(u"a"_s), wrong(u"%50% b"_s)} << u"\t=a\n\t~%0%%50% b\n"_s;
        // The same idea for a format: a marker of its own ends the search for one, so "[html]"
        // stays part of the answer.
        QTest::newRow("an option starting like a format marker gets one")
            << QList{right(u"[html]a"_s), wrong(u"b"_s)} << u"\t=[plain][html]a\n\t~b\n"_s;
    }

    void writeGift_answersAsMoodleReadsThem()
    {
        QFETCH(QList<Exchange::Option>, options);
        QFETCH(QString, answers);
        Exchange::Test test;
        test.title = u"T"_s;
        Exchange::Question question;
        question.name = u"Вопрос 1"_s;
        question.text = u"?"_s;
        question.options = options;
        test.questions = {question};
        const QString gift = QString::fromUtf8(Exchange::writeGift(test));
        // The title, name and text of this test hold no braces, so the first opening brace and the
        // last closing one enclose the answers. Adding 2 steps over the brace and its line end.
        const qsizetype open = gift.indexOf(u"{\n"_s) + 2;
        QCOMPARE(gift.sliced(open, gift.lastIndexOf(u'}') - open), answers);
    }

    void writeThenReadGift_givesTheExactTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("option");
        // The text ends in a backslash and the letter n as two characters. They must not come back
        // as a line end, so the backslash has to be escaped itself.
        QTest::newRow("every special") << u"~=#{}:\\ и \\n"_s << u"{a} = b # c ~ d: \\"_s;
        QTest::newRow("several lines") << u"первая\nвторая\n\nчетвёртая"_s << u"x"_s;
        QTest::newRow("markup stays text") << u"<b>жирный</b> &amp;"_s << u"<i>"_s;
        // Two slashes mark a comment only at the start of a line. The option opens like a weight,
        // so it would lose its first characters without the writer's extra weight.
        QTest::newRow("comment marks and a weight inside") << u"a // b"_s << u"%50% // c"_s;
        QTest::newRow("arrow and equals") << u"a -> b"_s << u"c -> = d"_s;
        QTest::newRow("a format marker") << u"[html]<b>"_s << u"[html]x"_s;
        QTest::newRow("a weight") << u"%50%"_s << u"%50% x"_s;
    }

    void writeThenReadGift_givesTheExactTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, option);
        Exchange::Test test;
        Exchange::Question question;
        question.name = u"Вопрос 1"_s;
        question.text = text;
        // One correct option and several are written differently.
        question.options = {right(option), wrong(option), wrong(u"y"_s)};
        Exchange::Question several = question;
        several.name = u"Вопрос 2"_s;
        // With two correct options the writer uses ~ and weights instead of = and ~. The text
        // under test thus passes as a correct and as a wrong option in both notations, and equal
        // option texts within a question are kept.
        several.options = {right(option), wrong(option), right(u"z"_s)};
        test.questions = {question, several};
        const Exchange::ReadResult read = Exchange::readGift(Exchange::writeGift(test));
        // Checked ahead of the questions, so that a question which fails to read shows its reason
        // and not just a missing line.
        QCOMPARE(describeSkipped(read.skipped), QStringList());
        QCOMPARE(describeQuestions(read.questions), describeQuestions(test.questions));
    }

    void readGift_takesMultipleChoiceAsMoodleReadsIt_data()
    {
        QTest::addColumn<QString>("gift");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("one right, feedback dropped")
            << u"::Цвет::Цвет неба? {=синий#Да ~зелёный#Нет ~красный}"_s
            << QStringList{u"Цвет | Цвет неба? | +синий -зелёный -красный"
                           u" | picture - | sound -"_s}
            << QStringList();
        // The two options of 50 % are correct, those of 0 and -100 are not. A question without a
        // name is called by its number, "question 1".
        QTest::newRow("weights; a zero weight is wrong")
            << u"Планеты?{~%50%Марс ~%50%Венера ~%0%Луна ~%-100%Солнце}"_s
            << QStringList{u"question 1 | Планеты? | +Марс +Венера -Луна -Солнце"
                           u" | picture - | sound -"_s}
            << QStringList();
        // Text after the closing brace makes this a missing-word question: five underscores stand
        // where the answers were, and the blanks around them stay. In the rows above nothing
        // follows the brace and no underscores appear.
        QTest::newRow("answers inside the text")
            << u"Москва — столица {=России ~Франции} уже давно."_s
            << QStringList{u"question 1 | Москва — столица _____ уже давно. | +России -Франции"
                           u" | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("html text, general feedback dropped")
            << u"[html]<p>Два<br>ряда</p>{=a ~b ####<p>Общий отзыв</p>}"_s
            << QStringList{u"question 1 | Два\nряда | +a -b | picture - | sound -"_s}
            << QStringList();
        // A text without a format marker keeps its source line ends, while in the HTML row above
        // only tags break lines.
        QTest::newRow("moodle text breaks at line ends")
            << u"Строка\nещё{\n=a\n~b\n}"_s
            << QStringList{u"question 1 | Строка\nещё | +a -b | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("comments and a category between questions")
            << u"// комментарий\n$CATEGORY: $course$/x\n\n::A::a{=1 ~2}\n\n// ещё\n::B::b{~1 =2}"_s
            << QStringList{u"A | a | +1 -2 | picture - | sound -"_s,
                           u"B | b | -1 +2 | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("a name on several lines stays on one, for the messages")
            << u"::Первый\n  вопрос::a{=1 ~2}"_s
            << QStringList{u"Первый вопрос | a | +1 -2 | picture - | sound -"_s} << QStringList();
        // toUtf8() turns U+FEFF into the bytes EF BB BF. If they stayed, the text would not begin
        // with the two colons of the name. The doubled \r\n has to count as the empty line between
        // questions.
        QTest::newRow("Windows line ends and a byte-order mark")
            << u"\uFEFF::A::a{\r\n=1\r\n~2\r\n}\r\n\r\n::B::b{=1 ~2}"_s
            << QStringList{u"A | a | +1 -2 | picture - | sound -"_s,
                           u"B | b | +1 -2 | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("answers end at the first closing brace; the rest is text")
            << u"::two::A {~a =b} and {~c =d} end"_s
            << QStringList{u"two | A _____ and {~c =d} end | -a +b | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("an escaped closing brace is part of an answer")
            << u"::Q::Скобка?{=\\} ~\\{}"_s
            << QStringList{u"Q | Скобка? | +} -{ | picture - | sound -"_s} << QStringList();
        QTest::newRow("missing word: exactly _____ where the answers stood")
            << u"Grant is {~buried =entombed ~living} in Grant's tomb."_s
            << QStringList{u"question 1 | Grant is _____ in Grant's tomb. | -buried +entombed "
                           u"-living | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("missing word before a full stop")
            << u"The tomb is from {=1897 ~1900} ."_s
            << QStringList{u"question 1 | The tomb is from _____ . | +1897 -1900 | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("missing word first, a comma after it")
            << u"{=Grant ~No one}, in the tomb"_s
            << QStringList{u"question 1 | _____, in the tomb | +Grant -No one | picture - | sound -"_s}
            << QStringList();
        // The = makes this a one-answer question, so the option with 50 % is treated as in Moodle
        // XML: kept, unmarked and reported.
        QTest::newRow("a one-answer question with partial credit: only = is correct, said")
            << u"::Лучший::Какой лучше? {~wrong ~%50%half =full}"_s
            << QStringList{u"Лучший | Какой лучше? | -wrong -half +full | picture - | sound -"_s}
            << QStringList{u"Лучший: option 2 earns 50 % of a one-answer question and comes in "
                           u"unmarked"_s};
        // The ~ option decides here. The matching row of
        // readGift_otherKinds_areSkippedWithWhy_data has arrows too, but there each answer starts
        // with =.
        QTest::newRow("an arrow in a one-answer question keeps it multiple choice")
            << u"::Реакция::H2 + O2? {=H2O -> вода ~O2 -> H2}"_s
            << QStringList{u"Реакция | H2 + O2? | +H2O -> вода -O2 -> H2 | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("a line break in an option becomes a blank")
            << u"::Q::?{=один\\nдва ~три}"_s
            << QStringList{u"Q | ? | +один два -три | picture - | sound -"_s} << QStringList();
        QTest::newRow("markdown: marks dropped, paragraphs and list items are lines")
            << u"::Q::[markdown]**Жирный** и *курсив*\\n\\n- один\\n- два{=a ~b}"_s
            << QStringList{u"Q | Жирный и курсив\nодин\nдва | +a -b | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("Moodle's example: the correct answer last")
            << u"Who's buried in Grant's tomb?{~Grant ~Jefferson =no one}"_s
            << QStringList{u"question 1 | Who's buried in Grant's tomb? | -Grant -Jefferson +no one"
                           u" | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("Moodle's example: weights of several answers")
            << u"What two people are entombed in Grant's tomb? {~%-100%No one ~%50%Grant "
               u"~%50%Grant's wife ~%-100%Grant's father}"_s
            << QStringList{u"question 1 | What two people are entombed in Grant's tomb? | -No one "
                           u"+Grant +Grant's wife -Grant's father | picture - | sound -"_s}
            << QStringList();
        QTest::newRow("Moodle's example: feedback on every answer, over lines")
            << u"::Q2:: What's between orange and green in the spectrum?\n{ =yellow # right; good! "
               u"~red # wrong, it's yellow ~blue # wrong, it's yellow }"_s
            << QStringList{u"Q2 | What's between orange and green in the spectrum? | +yellow -red "
                           u"-blue | picture - | sound -"_s}
            << QStringList();
        // A bare = opens the correct answer, an escaped one is a character of the text. In "+= 2 +
        // 3" the plus is the mark from describeQuestions and the option itself is "= 2 + 3".
        QTest::newRow("Moodle's example: escaped equals signs in the answers")
            << u"Which answer equals 5? {~ \\= 2 + 2 = \\= 2 + 3 ~ \\= 2 + 4}"_s
            << QStringList{u"question 1 | Which answer equals 5? | -= 2 + 2 += 2 + 3 -= 2 + 4"
                           u" | picture - | sound -"_s}
            << QStringList();
    }

    void readGift_takesMultipleChoiceAsMoodleReadsIt()
    {
        QFETCH(QString, gift);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, said);
        const Exchange::ReadResult read = Exchange::readGift(gift.toUtf8());
        QCOMPARE(describeSkipped(read.skipped), QStringList());
        QCOMPARE(describeQuestions(read.questions), questions);
        QCOMPARE(read.warnings, said);
    }

    void readGift_fileInCodePage1251_readsAsItsLetters()
    {
        // These bytes are no valid UTF-8: C2 would need a byte from 80 to BF after it, and EE
        // follows. The reader must fall back to the code page, or the letters would be lost.
        const QByteArray gift =
            "::\xC2\xEE\xEF\xF0\xEE\xF1::\xD6\xE2\xE5\xF2?{=\xF1\xE8\xED\xE8\xE9 ~x}";
        QCOMPARE(describeQuestions(Exchange::readGift(gift).questions),
                 QStringList{u"Вопрос | Цвет? | +синий -x | picture - | sound -"_s});
    }

    void readGift_otherKinds_areSkippedWithWhy_data()
    {
        QTest::addColumn<QString>("gift");
        QTest::addColumn<QString>("reason");
        QTest::newRow("true/false")
            << u"::Q::Земля круглая.{TRUE}"_s << u"a true/false question, not multiple choice"_s;
        QTest::newRow("true/false short, with feedback")
            << u"::Q::Земля плоская.{F#Нет}"_s << u"a true/false question, not multiple choice"_s;
        // Each answer starts with = and there is neither ~ nor an arrow; that tells a short answer
        // from multiple choice and from matching.
        QTest::newRow("short answer") << u"::Q::Столица Италии? {=Рим =рим}"_s
                                      << u"a short-answer question, not multiple choice"_s;
        QTest::newRow("matching") << u"::Q::Пары {=Франция -> Париж =Италия -> Рим}"_s
                                  << u"a matching question, not multiple choice"_s;
        QTest::newRow("numerical")
            << u"::Q::Сколько? {#8849:10}"_s << u"a numerical question, not multiple choice"_s;
        // Empty braces mean an essay, while no braces at all, as in the next row, mean a
        // description.
        QTest::newRow("essay") << u"::Q::Опишите город.{}"_s
                               << u"an essay question, not multiple choice"_s;
        QTest::newRow("description")
            << u"::Q::Вступление без ответов."_s << u"a description without answers"_s;
        QTest::newRow("six options")
            << u"::Q::?{=1 ~2 ~3 ~4 ~5 ~6}"_s << u"6 options; a test question has 2 to 5"_s;
        QTest::newRow("nothing correct") << u"::Q::?{~1 ~2}"_s << u"no option is correct"_s;
        QTest::newRow("a brace that is not closed")
            << u"::Q::Сколько? {=1 ~2"_s << u"its \"{\" is not closed"_s;
        // In the file the brace follows a backslash, so it belongs to the second answer and the
        // opening one stays open. The reason is the same as with no closing brace.
        QTest::newRow("an escaped brace closes nothing")
            << u"::Q::Сколько? {=1 ~2\\}"_s << u"its \"{\" is not closed"_s;
        QTest::newRow("a closing brace without an opening one")
            << u"::Q::Сколько? =1 ~2}"_s << u"its \"}\" closes no \"{\""_s;
        QTest::newRow("an empty option") << u"::Q::?{=1 ~ ~3}"_s << u"option 2 has no text"_s;
    }

    void readGift_otherKinds_areSkippedWithWhy()
    {
        QFETCH(QString, gift);
        QFETCH(QString, reason);
        const Exchange::ReadResult read = Exchange::readGift(gift.toUtf8());
        QVERIFY(read.questions.isEmpty());
        // The whole list is compared, so the question must be skipped exactly once and under its
        // own name, which the reader has to find even where the braces do not match.
        QCOMPARE(describeSkipped(read.skipped), QStringList{u"Q: "_s + reason});
    }
};

// This macro defines main(), as the one in tst_htmltext.cpp does, so the two files must be built
// as separate programs.
QTEST_GUILESS_MAIN(TestQuizFormats)
#include "tst_quizformats.moc"
