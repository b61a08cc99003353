// The streaming JSON of kvizory-kvz against Qt's own documents: a dump is byte for byte what
// QJsonDocument writes, and a pack takes from a document exactly what testFromJson takes.
#include "app/kvz/kvzjson.h"
#include "app/kvz/kvzjsonreader.h"
#include "app/kvz/kvzjsonwriter.h"
#include "kvzjsondocuments.h"
#include "platform/cp1251.h"
#include "testbuilders.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <optional>

namespace {

using namespace Qt::StringLiterals;

// Turns code page text into a JSON string value. The models hold cp1251 bytes and Qt's documents
// hold Unicode, so each text field of the expected document passes through here.
QJsonValue json(std::string_view text)
{
    return Cp1251::toUnicode(text);
}

// The dump as a tree of Qt's, written by Qt: what the streaming writer must match.
QByteArray qtDocument(const TestModel &model)
{
    QJsonArray questions;
    // Questions are counted from 1, and the loop stops at the shorter of QuestionCount and the
    // vector. With a count of 3 and a vector of size 2, question 1 alone is written.
    for (std::size_t i = 1; i <= model.QuestionCount && i < model.Questions.size(); ++i) {
        const Vopros &question = model.Questions[i];
        QJsonArray answers;
        QJsonArray correct;
        // Places without an answer are written too, so both arrays have PlaceCount entries
        // whatever the question holds.
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            answers.append(json(question.answer(place)));
            correct.append(question.correct(place) != 0);
        }
        // QJsonObject keeps its keys sorted, so the order they are given in here does not show. Qt
        // writes answers, correct, picture, sound, text, and the streaming writer has to follow
        // that order.
        questions.append(QJsonObject{{"text"_L1, json(question.QuestionText)},
                                     {"answers"_L1, answers},
                                     {"correct"_L1, correct},
                                     {"sound"_L1, json(question.SoundFile)},
                                     {"picture"_L1, json(question.PictureFile)}});
    }
    const Criteria &criteria = model.criteria;
    // The same sorting applies at the top level: count, criteria, questions, time, title. The
    // count is LoadedCount as the model has it, not the length of the questions array.
    return QJsonDocument(
               QJsonObject{{"title"_L1, json(model.TestName)},
                           {"count"_L1, model.LoadedCount},
                           {"questions"_L1, questions},
                           {"criteria"_L1, QJsonArray{json(criteria.Five), json(criteria.Four),
                                                      json(criteria.Three)}},
                           {"time"_L1, json(criteria.Time)}})
        .toJson(QJsonDocument::Indented);
}

// Gives the writer's bytes, or on failure a text that is no JSON, so that a comparison with
// qtDocument fails and shows why.
QByteArray streamed(const TestModel &model)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Kvz::writeTestJson(model, buffer))
        return "<write failed>";
    return bytes;
}

std::optional<TestModel> streamedFrom(const QByteArray &document)
{
    // QBuffer needs an array it may change, hence the copy. The limit passed below is the exact
    // size, so a document is not left for its length here.
    QByteArray bytes = document;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Kvz::readTestJson(buffer, bytes.size());
}

// Every byte of the code page, so that each of its escapes and UTF-8 forms is written once.
std::string allBytes()
{
    // The string starts with a zero byte, so it has to be built byte by byte and not from a C
    // literal.
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    return bytes;
}

} // namespace

// Lets QtTest carry a whole model as a column of its data table.
Q_DECLARE_METATYPE(TestModel)

class TestKvzJsonStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dump_isQtsIndentedDocumentByteForByte_data()
    {
        QTest::addColumn<TestModel>("model");
        QTest::newRow("one question") << testOf("T", {question("Q", {"a", "b#"}, "01")});
        TestModel everyByte =
            testOf(allBytes(), {question(allBytes(), {allBytes(), "", "x"}, "10100")},
                   {allBytes(), "", "3", allBytes()});
        everyByte.Questions[1].SoundFile = allBytes();
        // Quotes and a backslash next to plain letters, each of which needs a backslash before it
        // in JSON.
        everyByte.Questions[1].PictureFile = "\"quoted\\path\"";
        QTest::newRow("every byte in every field") << everyByte;
        QTest::newRow("cyrillic, several questions")
            << testOf(u"Проверочная работа №1"_s,
                      {question(u"Ёлка — ель?"_s, {u"да"_s, u"нет"_s}, "10"),
                       question(u"Сколько?\r\nДве строки"_s, {u"1"_s}, "1"),
                       question(u"Третий"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, "11111")},
                      {"3", "2", "1", "1.5"});
        // One question with a count of 65535: the writer must take the count from LoadedCount and
        // the questions from QuestionCount.
        TestModel counted = testOf("T", {question("Q", {"a"}, "1")});
        counted.LoadedCount = 65535;
        QTest::newRow("count as the file gave it") << counted;
        TestModel shortModel = testOf("T", {question("Q", {"a"}, "1")});
        // The writer must stop where the vector ends, just as qtDocument does, and not read past
        // it.
        shortModel.QuestionCount = 3;
        QTest::newRow("model shorter than its count") << shortModel;
        TestModel none = testOf("", {});
        QTest::newRow("no questions") << none;
    }

    void dump_isQtsIndentedDocumentByteForByte()
    {
        QFETCH(TestModel, model);
        QCOMPARE(streamed(model), qtDocument(model));
    }

    void dump_largerThanItsBuffer_isWhole()
    {
        std::vector<Vopros> questions;
        // The letter runs through the code page from 0xE0 to 0xFF and takes two bytes in UTF-8.
        // The question texts alone come to 3000 x 200 = 600,000 bytes, and a piece lost or
        // repeated between two flushes would show.
        for (int i = 0; i < 3000; ++i)
            questions.push_back(
                question(std::string(100, char(0xE0 + i % 32)), {"a", "\"b\""}, "01"));
        const TestModel model = testOf("T", questions);
        QCOMPARE(streamed(model), qtDocument(model));
    }

    void dump_toAFailingDevice_saysSo()
    {
        // The buffer is never opened, so writes to it fail and the writer has to return false.
        QBuffer closed;
        QVERIFY(!Kvz::writeTestJson(testOf("T", {question("Q", {"a"}, "1")}), closed));
    }

    // Whatever the streaming reader takes, testFromJson takes the same; whatever it leaves,
    // testFromJson is asked, so each row says only whether the stream takes the document.
    void pack_streamTakesWhatTheTreeTakes_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("streamed");
        for (const auto &[name, document, streamed] : KvzJsonDocuments::documents())
            QTest::newRow(name) << document << streamed;
    }

    void pack_streamTakesWhatTheTreeTakes()
    {
        QFETCH(QByteArray, document);
        // This flag hides the function of the same name inside the test; the stream is read
        // through streamedFrom.
        QFETCH(bool, streamed);
        const std::optional<TestModel> fromStream = streamedFrom(document);
        QCOMPARE(fromStream.has_value(), streamed);
        // A document the stream leaves needs no second reading: its row claims nothing about what
        // testFromJson makes of it.
        if (!fromStream)
            return;
        QString reason;
        const std::optional<TestModel> fromTree = Kvz::testFromJson(document, reason);
        QVERIFY2(fromTree.has_value(), qPrintable(reason));
        QCOMPARE(fromStream->TestName, fromTree->TestName);
        QCOMPARE(fromStream->QuestionCount, fromTree->QuestionCount);
        QCOMPARE(fromStream->LoadedCount, fromTree->LoadedCount);
        QVERIFY(fromStream->Questions == fromTree->Questions);
        QVERIFY(fromStream->criteria == fromTree->criteria);
    }

    void pack_streamPastItsLimit_leavesItToTheTree()
    {
        // The document is 19 bytes long and the limit is 18, so the one byte too many is what
        // makes the reader give up.
        QByteArray document = "{\"questions\": [{}]}";
        QBuffer buffer(&document);
        buffer.open(QIODevice::ReadOnly);
        QVERIFY(!Kvz::readTestJson(buffer, document.size() - 1));
    }

    void pack_streamOfThe65536thQuestion_leavesItToTheTree()
    {
        // One question here and 65534 from the loop make 65535, the most the stream takes. One
        // more makes it return nothing.
        QByteArray document = R"({"questions": [{})";
        for (int i = 1; i < 65535; ++i)
            document += ",{}";
        QVERIFY(streamedFrom(document + "]}").has_value());
        QVERIFY(!streamedFrom(document + ",{}]}").has_value());
    }
};

QTEST_APPLESS_MAIN(TestKvzJsonStream)
#include "tst_kvzjsonstream.moc"
