/*
 * Builds a test from a JSON document held whole in memory, and explains in the JSON's own terms
 * what is wrong with it. The outer shape is checked first, then a reader object walks the title,
 * the questions and the criteria and remembers the first problem it meets. A second check takes a
 * finished test, whichever way it was read, and looks for values that a test file could not give
 * back. Questions, answers and criteria are numbered from 1 in the messages.
 */
#include "app/kvz/kvzjson.h"

#include "platform/cp1251.h"
#include "storage/foldername.h"
#include "storage/keyvalue.h"
#include "storage/testfileformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLatin1StringView>

#include <limits>

namespace {

using namespace Qt::StringLiterals;

constexpr auto titleKey = "title"_L1;
constexpr auto questionsKey = "questions"_L1;
constexpr auto textKey = "text"_L1;
constexpr auto answersKey = "answers"_L1;
constexpr auto correctKey = "correct"_L1;
constexpr auto soundKey = "sound"_L1;
constexpr auto pictureKey = "picture"_L1;
constexpr auto criteriaKey = "criteria"_L1;
constexpr auto timeKey = "time"_L1;

constexpr qsizetype criteriaCount = 3;
// QuestionCount has 16 bits, so 65535 questions are the most it can count. The cast in
// testFromJson relies on this limit.
constexpr qsizetype maxQuestions = std::numeric_limits<std::uint16_t>::max();

// Keeps the first problem met: the one the user is told about.
class JsonReader final
{
public:
    bool failed() const { return !m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

    // Later problems are dropped, so callers may go on reading after a failure. With a place the
    // reason reads "question 2: answer 3 is not a string"; with an empty one, the problem stands
    // alone.
    void fail(const QString &where, const QString &what)
    {
        if (!failed())
            m_reason = where.isEmpty() ? what : where + u": "_s + what;
    }

    // A missing key leaves text empty.
    template <typename String>
    void readText(const QJsonObject &object, QLatin1StringView key, const QString &where,
                  String &text)
    {
        const QJsonValue value = object.value(key);
        // Undefined means that the key is missing. A JSON null is a value, so it goes on to the
        // next check and is refused as no string.
        if (value.isUndefined())
            return;
        if (!value.isString()) {
            fail(where, u"\"%1\" is not a string"_s.arg(key));
            return;
        }
        text = Cp1251::fromUnicode(value.toString());
    }

    // A missing key or a short array leaves the places after it as they are.
    QJsonArray readArray(const QJsonObject &object, QLatin1StringView key, const QString &where,
                         qsizetype maxSize)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return {};
        if (!value.isArray()) {
            fail(where, u"\"%1\" is not an array"_s.arg(key));
            return {};
        }
        const QJsonArray array = value.toArray();
        // Too long an array is refused whole rather than cut. The callers index fixed places by
        // its entries, so this limit keeps their loops in range.
        if (array.size() > maxSize) {
            fail(where, u"\"%1\" holds more than %2 entries"_s.arg(key).arg(maxSize));
            return {};
        }
        return array;
    }

    // A question that fails is returned half filled. The caller has to ask failed() before using
    // it.
    Vopros readQuestion(const QJsonValue &value, qsizetype number)
    {
        const QString where = u"question %1"_s.arg(number);
        Vopros question;
        if (!value.isObject()) {
            fail(where, u"not an object"_s);
            return question;
        }
        const QJsonObject object = value.toObject();
        readText(object, textKey, where, question.QuestionText);
        readText(object, soundKey, where, question.SoundFile);
        readText(object, pictureKey, where, question.PictureFile);

        const QJsonArray answers = readArray(object, answersKey, where, Vopros::PlaceCount);
        for (qsizetype i = 0; i < answers.size(); ++i) {
            if (!answers[i].isString()) {
                fail(where, u"answer %1 is not a string"_s.arg(i + 1));
                return question;
            }
            // The array counts from 0 and the places from 1: answers[0] goes to place 1.
            question.answer(int(i) + 1) = Cp1251::fromUnicode(answers[i].toString());
        }
        const QJsonArray correct = readArray(object, correctKey, where, Vopros::PlaceCount);
        for (qsizetype i = 0; i < correct.size(); ++i) {
            if (!correct[i].isBool()) {
                fail(where, u"mark %1 is not true or false"_s.arg(i + 1));
                return question;
            }
            question.correct(int(i) + 1) = correct[i].toBool() ? 1 : 0;
        }
        // The documented rule of the tool: a text that ends in "#" is marked.
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            if (question.answer(place).ends_with(TestFileFormat::Mark))
                question.correct(place) = 1;
        }
        return question;
    }

    Criteria readCriteria(const QJsonObject &test)
    {
        Criteria criteria;
        const QJsonArray thresholds = readArray(test, criteriaKey, {}, criteriaCount);
        // The JSON lists the thresholds from the highest mark down: entry 0 is Five, entry 1 Four,
        // entry 2 Three.
        std::string *const places[] = {&criteria.Five, &criteria.Four, &criteria.Three};
        for (qsizetype i = 0; i < thresholds.size(); ++i) {
            if (!thresholds[i].isString()) {
                fail({}, u"criterion %1 is not a string"_s.arg(i + 1));
                return criteria;
            }
            *places[i] = Cp1251::fromUnicode(thresholds[i].toString());
        }
        readText(test, timeKey, {}, criteria.Time);
        return criteria;
    }

private:
    QString m_reason;
};

// Names the place of a value as a user finds it in the JSON. The title, the criteria and the time
// belong to the test itself, so their places carry no question number.
QString jsonPlace(const KeyValue &value)
{
    const QString question = u"question %1: "_s.arg(value.question);
    switch (value.field) {
    case KeyValue::Field::Title:
        return u"\"%1\""_s.arg(titleKey);
    case KeyValue::Field::QuestionText:
        return question + u"\"%1\""_s.arg(textKey);
    case KeyValue::Field::Answer:
        return question + u"answer %1"_s.arg(value.place);
    case KeyValue::Field::SoundFile:
        return question + u"\"%1\""_s.arg(soundKey);
    case KeyValue::Field::PictureFile:
        return question + u"\"%1\""_s.arg(pictureKey);
    case KeyValue::Field::Criterion:
        return u"criterion %1"_s.arg(value.place);
    case KeyValue::Field::Time:
        return u"\"%1\""_s.arg(timeKey);
    }
    return {};
}

QString mediaNameProblem(const std::string &name, qsizetype question, QLatin1StringView key)
{
    // An empty name means that the question has no such file, so it is no problem.
    if (name.empty() || isBareFileName(name))
        return {};
    return u"question %1: \"%2\" \"%3\" is no bare file name (it may hold no \"/\" or \"\\\" and "
           "may not be \".\" or \"..\")"_s.arg(question)
               .arg(key, Cp1251::toUnicode(name));
}

} // namespace

namespace Kvz {

std::optional<TestModel> testFromJson(const QByteArray &json, QString &reason)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull()) {
        reason = u"%1 at offset %2"_s.arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        reason = u"the test is not a JSON object"_s;
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue questions = object.value(questionsKey);
    // An array of 65535 questions passes and one of 65536 is refused, before any question is
    // converted.
    if (!questions.isArray() || questions.toArray().isEmpty() ||
        questions.toArray().size() > maxQuestions) {
        reason =
            u"\"%1\" must be an array of 1 to %2 questions"_s.arg(questionsKey).arg(maxQuestions);
        return std::nullopt;
    }

    JsonReader reader;
    TestModel test;
    reader.readText(object, titleKey, {}, test.TestName);
    const QJsonArray questionArray = questions.toArray();
    test.QuestionCount = static_cast<std::uint16_t>(questionArray.size());
    // One more than the questions: element 0 is an empty placeholder, so question n stands at
    // index n.
    test.Questions.reserve(static_cast<std::size_t>(questionArray.size()) + 1);
    test.Questions.emplace_back();
    // Stops at the first faulty question. The index is raised by one because the messages count
    // from 1.
    for (qsizetype i = 0; i < questionArray.size() && !reader.failed(); ++i)
        test.Questions.push_back(reader.readQuestion(questionArray[i], i + 1));
    // Also runs after a question has failed; the reason stays that of the question, as the first
    // one is kept.
    test.criteria = reader.readCriteria(object);
    if (reader.failed()) {
        reason = reader.reason();
        return std::nullopt;
    }
    return test;
}

QString whyNoTestFile(const TestModel &test)
{
    // Starts past the placeholder and is bounded by both the count and the vector, as the two are
    // separate fields of the test.
    for (std::size_t i = 1; i <= test.QuestionCount && i < test.Questions.size(); ++i) {
        const Vopros &question = test.Questions[i];
        const auto number = static_cast<qsizetype>(i);
        for (const QString &problem :
             {mediaNameProblem(question.SoundFile, number, soundKey),
              mediaNameProblem(question.PictureFile, number, pictureKey)}) {
            if (!problem.isEmpty())
                return problem;
        }
    }
    const Criteria &criteria = test.criteria;
    const std::string *const thresholds[] = {&criteria.Five, &criteria.Four, &criteria.Three};
    // Compares neighbours: "90", "", "50" fails at i = 1 with criterion 2 empty and criterion 3
    // filled. Empty thresholds at the end, as in "90", "", "", pass.
    for (int i = 0; i + 1 < criteriaCount; ++i) {
        if (thresholds[i]->empty() && !thresholds[i + 1]->empty())
            return u"criterion %1 is empty while criterion %2 is not: the file would move it up"_s
                .arg(i + 1)
                .arg(i + 2);
    }
    // A value equal to a key of the file is reported at its place in the JSON, with the key it
    // would be taken for.
    if (const std::optional<KeyValue> keyValue = findKeyValue(test))
        return jsonPlace(*keyValue) + u" is \"%1\", a key of the test file, and would read "
                                      "back as that key"_s.arg(Cp1251::toUnicode(keyValue->key));
    return {};
}

} // namespace Kvz
