/*
 * Turns a test in progress into a recovery state and that state into JSON, and goes the same way
 * back. On the way out, captureRecoveryState copies the model and the boxes, and
 * recoveryStateToJson writes them, with byte texts passing through code page 1251 into Unicode. On
 * the way in, recoveryStateFromJson checks the values before it fills in the result, so a caller
 * gets a complete state or nothing; restoreRecoveryState then copies it into a model with hardly a
 * check of its own. Builders and readers come in pairs that share the names in Key, so a change to
 * one side needs its match in the other.
 */
#include "workflow/recoverystate.h"

#include "model/testmodel.h"
#include "platform/cp1251.h"
#include "workflow/navigation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace Workflow {

namespace {

// The format's version: a file of another version is not read, never guessed at.
constexpr int formatVersion = 1;

namespace Key {
// The text of a key is part of the file format. After a change here, a file written earlier no
// longer yields that value, so such a change belongs with a new formatVersion.
const QString version = u"version"_s;
const QString savedAt = u"savedAt"_s;
const QString title = u"title"_s;
const QString testDir = u"testDir"_s;
const QString testFileName = u"testFileName"_s;
const QString testFile = u"testFile"_s;
const QString namedTestFile = u"namedTestFile"_s;
const QString arrayLength = u"arrayLength"_s;
const QString currentQuestion = u"currentQuestion"_s;
const QString loadedCount = u"loadedCount"_s;
const QString viewMode = u"viewMode"_s;
const QString questions = u"questions"_s;
const QString text = u"text"_s;
const QString answers = u"answers"_s;
const QString marks = u"marks"_s;
const QString sound = u"sound"_s;
const QString picture = u"picture"_s;
const QString screen = u"screen"_s;
const QString storedCriteria = u"storedCriteria"_s;
const QString shownCriteria = u"shownCriteria"_s;
const QString five = u"five"_s;
const QString four = u"four"_s;
const QString three = u"three"_s;
const QString time = u"time"_s;
} // namespace Key

// JSON strings are Unicode while the model keeps code page bytes, so a byte text must pass through
// here on its way out; bytesOf is the way back.
QJsonValue text(const std::string &bytes)
{
    return Cp1251::toUnicode(bytes);
}

// A text of the file back in the code page; nothing when it is not a string the code page holds.
std::optional<std::string> bytesOf(const QJsonValue &value)
{
    // The type is asked first because toString() gives an empty string for a number or a missing
    // key, which would then pass for a text left empty.
    if (!value.isString() || !Cp1251::canEncode(value.toString()))
        return std::nullopt;
    return Cp1251::fromUnicode(value.toString());
}

// JSON numbers arrive as doubles, so a whole number is one that comes back unchanged from qint64:
// 3.0 stays 3 and is taken, 3.5 becomes 3 and is refused. Both bounds are themselves allowed, and
// a string or a missing key gives nothing.
std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 low, qint64 high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != double(qint64(number)) || number < double(low) || number > double(high))
        return std::nullopt;
    return qint64(number);
}

// The four texts go out as they are, without a check of their sense, so a half-filled grading box
// comes back just as it was.
QJsonObject criteriaObject(const Criteria &criteria)
{
    return {{Key::five, text(criteria.Five)},
            {Key::four, text(criteria.Four)},
            {Key::three, text(criteria.Three)},
            {Key::time, text(criteria.Time)}};
}

std::optional<Criteria> criteriaOf(const QJsonValue &value)
{
    // Anything that is not an object becomes an empty one here; its keys are then missing, and the
    // first lookup in the loop already gives nothing.
    const QJsonObject object = value.toObject();
    Criteria criteria;
    // The pairs hold references, so assigning to field in the loop fills criteria itself, although
    // the pair is const.
    const std::pair<const QString &, std::string &> fields[] = {{Key::five, criteria.Five},
                                                                {Key::four, criteria.Four},
                                                                {Key::three, criteria.Three},
                                                                {Key::time, criteria.Time}};
    for (const auto &[key, field] : fields) {
        const std::optional<std::string> bytes = bytesOf(object.value(key));
        if (!bytes)
            return std::nullopt;
        field = *bytes;
    }
    return criteria;
}

// Five texts and five ticks, as a question and the boxes both have them.
QJsonObject placesObject(const std::string &questionText,
                         const std::array<std::string, Vopros::PlaceCount> &answers,
                         const std::array<bool, Vopros::PlaceCount> &marks)
{
    QJsonArray answerArray;
    QJsonArray markArray;
    for (int i = 0; i < Vopros::PlaceCount; ++i) {
        answerArray.append(text(answers.at(i)));
        markArray.append(marks.at(i));
    }
    return {{Key::text, text(questionText)}, {Key::answers, answerArray}, {Key::marks, markArray}};
}

// Undoes placesObject for a question and for the boxes alike. One bad text or tick gives up the
// whole form, so a caller never sees it partly filled.
std::optional<QuestionForm> placesOf(const QJsonObject &object)
{
    const QJsonArray answers = object.value(Key::answers).toArray();
    const QJsonArray marks = object.value(Key::marks).toArray();
    const std::optional<std::string> questionText = bytesOf(object.value(Key::text));
    // A value that is not an array was read as an empty one and fails here by its size. Extra
    // entries are refused too, where the loop would have dropped them silently.
    if (!questionText || answers.size() != Vopros::PlaceCount || marks.size() != Vopros::PlaceCount)
        return std::nullopt;
    QuestionForm form;
    form.QuestionText = *questionText;
    for (int i = 0; i < Vopros::PlaceCount; ++i) {
        const std::optional<std::string> answer = bytesOf(answers.at(i));
        // toBool() gives false for a number or a string, so without this check a damaged tick
        // would read as an unticked answer.
        if (!answer || !marks.at(i).isBool())
            return std::nullopt;
        form.Answers.at(i) = *answer;
        form.Marks.at(i) = marks.at(i).toBool();
    }
    return form;
}

QJsonObject questionObject(const Vopros &question)
{
    std::array<std::string, Vopros::PlaceCount> answers;
    std::array<bool, Vopros::PlaceCount> marks{};
    // Places count from 1 and the arrays from 0: place 1 goes to index 0. The mark is a number in
    // the question and becomes a plain yes or no, so questionOf brings any mark other than 0 back
    // as 1.
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        answers.at(place - 1) = question.answer(place);
        marks.at(place - 1) = question.correct(place) != 0;
    }
    QJsonObject object = placesObject(question.QuestionText, answers, marks);
    object.insert(Key::sound, text(question.SoundFile));
    object.insert(Key::picture, text(question.PictureFile));
    return object;
}

std::optional<Vopros> questionOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    // placesOf looks only at its own three keys, so the sound and the picture can lie beside them
    // in the same object.
    const std::optional<QuestionForm> places = placesOf(object);
    const std::optional<std::string> sound = bytesOf(object.value(Key::sound));
    const std::optional<std::string> picture = bytesOf(object.value(Key::picture));
    if (!places || !sound || !picture)
        return std::nullopt;
    Vopros question;
    question.QuestionText = places->QuestionText;
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        question.answer(place) = places->answer(place);
        question.correct(place) = places->marked(place) ? 1 : 0;
    }
    question.SoundFile = *sound;
    question.PictureFile = *picture;
    return question;
}

} // namespace

// Leaves questions and savedAt as they were; captureRecoveryState and the writer thread's owner
// each fill those in by their own means.
void assignRecoveryHeader(const TestModel &model, const QuestionForm &screen,
                          const Criteria &shownCriteria, RecoveryState &state)
{
    state.TestName = model.TestName;
    state.TestDir = model.TestDir;
    state.TestFileName = model.TestFileName;
    state.TestFile = model.TestFile;
    state.namedTestFile = model.namedTestFile;
    // Element 0 of the model's array is no question, so three questions need a length of 4. An
    // array of 5 has one spare element and is recorded as 5; one shorter than 4 is still recorded
    // as 4, the least that recoveryStateFromJson accepts for three questions.
    state.arrayLength = std::max<std::size_t>(model.Questions.size(), model.QuestionCount + 1);
    state.CurrentQuestion = model.CurrentQuestion;
    state.LoadedCount = model.LoadedCount;
    state.ViewMode = model.ViewMode;
    state.storedCriteria = model.criteria;
    state.screen = screen;
    state.shownCriteria = shownCriteria;
}

RecoveryState captureRecoveryState(const TestModel &model, const QuestionForm &screen,
                                   const Criteria &shownCriteria)
{
    RecoveryState state;
    assignRecoveryHeader(model, screen, shownCriteria, state);
    state.savedAt = QDateTime::currentDateTime();
    // Question 1 is element 1, so three questions are elements 1 to 3 and the end iterator points
    // at element 4. With no questions nothing is copied, and the array need not even have its
    // element 0.
    if (model.QuestionCount > 0)
        state.questions.assign(model.Questions.begin() + 1,
                               model.Questions.begin() + 1 + model.QuestionCount);
    return state;
}

// Fills the model only. What the boxes showed stays in the state's screen and shownCriteria, for
// the caller to put back.
void restoreRecoveryState(const RecoveryState &state, TestModel &model)
{
    model.TestName = state.TestName;
    model.TestDir = state.TestDir;
    model.TestFileName = state.TestFileName;
    model.TestFile = state.TestFile;
    model.namedTestFile = state.namedTestFile;
    // The state has no element 0, so a blank one goes in first; the questions then land at their
    // own numbers again.
    model.Questions.assign(1, Vopros{});
    model.Questions.insert(model.Questions.end(), state.questions.begin(), state.questions.end());
    // Adds the spare blank elements: three questions with a recorded length of 5 get a blank
    // element 4. The larger value is taken so that a state with too small a length, such as the
    // default 0, does not cut questions off.
    model.Questions.resize(std::max(state.arrayLength, state.questions.size() + 1));
    model.QuestionCount = std::uint16_t(state.questions.size());
    model.CurrentQuestion = state.CurrentQuestion;
    model.LoadedCount = state.LoadedCount;
    model.ViewMode = state.ViewMode;
    model.criteria = state.storedCriteria;
    // The state carries no media file name, so one left in the model from before is dropped rather
    // than kept beside another test.
    model.MediaFileName.clear();
    model.TestSaved = 0;
}

QByteArray recoveryStateToJson(const RecoveryState &state)
{
    QJsonArray questions;
    for (const Vopros &question : state.questions)
        questions.append(questionObject(question));
    // The time goes out in UTC with its milliseconds, so a change of time zone before the file is
    // read does not shift the moment. The paths are Unicode already and bypass the code page.
    const QJsonObject root{
        {Key::version, formatVersion},
        {Key::savedAt, state.savedAt.toUTC().toString(Qt::ISODateWithMs)},
        {Key::title, text(state.TestName)},
        {Key::testDir, state.TestDir},
        {Key::testFileName, text(state.TestFileName)},
        {Key::testFile, state.TestFile},
        {Key::namedTestFile, state.namedTestFile},
        {Key::arrayLength, qint64(state.arrayLength)},
        {Key::currentQuestion, state.CurrentQuestion},
        {Key::loadedCount, state.LoadedCount},
        {Key::viewMode, state.ViewMode},
        {Key::questions, questions},
        {Key::screen,
         placesObject(state.screen.QuestionText, state.screen.Answers, state.screen.Marks)},
        {Key::storedCriteria, criteriaObject(state.storedCriteria)},
        {Key::shownCriteria, criteriaObject(state.shownCriteria)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<RecoveryState> recoveryStateFromJson(QByteArrayView json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // An optional without a value is unequal to any number, so a missing or fractional version is
    // refused here together with a wrong one.
    if (wholeNumber(root.value(Key::version), formatVersion, formatVersion) != formatVersion)
        return std::nullopt;

    RecoveryState state;
    // Back to local time, as captureRecoveryState takes it. A text that is no date gives an
    // invalid time, which the next check refuses.
    state.savedAt =
        QDateTime::fromString(root.value(Key::savedAt).toString(), Qt::ISODateWithMs).toLocalTime();
    const QJsonArray questions = root.value(Key::questions).toArray();
    if (!state.savedAt.isValid() || questions.size() > MaxQuestionCount)
        return std::nullopt;
    for (const QJsonValue &value : questions) {
        std::optional<Vopros> question = questionOf(value);
        // One bad question refuses the file. Leaving it out would move the later ones to other
        // numbers, and the current question would point at the wrong one.
        if (!question)
            return std::nullopt;
        state.questions.push_back(std::move(*question));
    }
    const qsizetype count = questions.size();

    const std::optional<std::string> title = bytesOf(root.value(Key::title));
    const std::optional<std::string> testFileName = bytesOf(root.value(Key::testFileName));
    // An array longer than the questions holds only the spare blank one the model keeps.
    const std::optional<qint64> arrayLength =
        wholeNumber(root.value(Key::arrayLength), count + 1, count + 2);
    // With questions, the current one is 1 to their count, since 0 is the model's unused element;
    // without questions, 0 is the only value allowed.
    const std::optional<qint64> current =
        wholeNumber(root.value(Key::currentQuestion), count > 0 ? 1 : 0, count);
    // Held to the model's limit and not to count, so it may be larger than the number of questions
    // in the file.
    const std::optional<qint64> loaded =
        wholeNumber(root.value(Key::loadedCount), 0, MaxQuestionCount);
    const std::optional<qint64> viewMode =
        wholeNumber(root.value(Key::viewMode), ViewModes::Editing, ViewModes::Viewing);
    const std::optional<QuestionForm> screen = placesOf(root.value(Key::screen).toObject());
    const std::optional<Criteria> stored = criteriaOf(root.value(Key::storedCriteria));
    const std::optional<Criteria> shown = criteriaOf(root.value(Key::shownCriteria));
    const QJsonValue testDir = root.value(Key::testDir);
    // The test folder must have a name, while the two file paths may be empty strings but must be
    // present as strings.
    if (!title || !testFileName || !arrayLength || !current || !loaded || !viewMode || !screen ||
        !stored || !shown || !testDir.isString() || testDir.toString().isEmpty() ||
        !root.value(Key::testFile).isString() || !root.value(Key::namedTestFile).isString())
        return std::nullopt;

    state.TestName = *title;
    state.TestDir = testDir.toString();
    state.TestFileName = *testFileName;
    state.TestFile = root.value(Key::testFile).toString();
    state.namedTestFile = root.value(Key::namedTestFile).toString();
    state.arrayLength = std::size_t(*arrayLength);
    // The narrowing here rests on the ranges checked above: the current number is at most count
    // and the loaded one at most MaxQuestionCount, so that limit has to fit 16 bits.
    state.CurrentQuestion = std::uint16_t(*current);
    state.LoadedCount = std::uint16_t(*loaded);
    state.ViewMode = std::uint8_t(*viewMode);
    state.screen = *screen;
    state.storedCriteria = *stored;
    state.shownCriteria = *shown;
    return state;
}

} // namespace Workflow
