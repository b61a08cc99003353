/*
 * Finds a value in the test that, written on a line of its own, would equal one of the file's key
 * lines, and words the message about it. findKeyValue sends a KeyValueFinder through walkTestFile,
 * which passes it the values one by one, and the finder checks them with keyEqualTo.
 * keyValueMessage then names the place of the value for the user.
 */
#include "storage/keyvalue.h"

#include "platform/cp1251.h"
#include "storage/testfileformat.h"
#include "storage/testfilelayout.h"

#include <array>

namespace {

using namespace TestFileFormat;
using namespace Qt::StringLiterals;

constexpr std::array<std::string_view, 8> keys = {
    TestNameKey, QuestionCountKey, QuestionKey, AnswersKey,
    SoundKey,    PictureKey,       CriteriaKey, TimeKey,
};

// Stops at the first value line that equals a key.
class KeyValueFinder final
{
public:
    // Text passed here comes without a place in the model, so there is nothing to report about it.
    void fixed(std::string_view) {}
    void value(std::string_view text, ValuePlace place, char suffix = NoSuffix)
    {
        // A "#" or a blank after the text makes a line that ends in no colon, and so is no key.
        if (found || suffix != NoSuffix)
            return;
        // The key kept is the constant from keys and not a view of text, so it does not depend on
        // the walked value.
        if (const std::optional<std::string_view> key = keyEqualTo(text))
            found = KeyValue{place.field, place.question, place.place, *key};
    }

    std::optional<KeyValue> found;
};

QString whatIsIt(const KeyValue &value)
{
    const QString question = u"Вопрос №%1: "_s.arg(value.question);
    switch (value.field) {
    case KeyValue::Field::Title:
        return u"Название теста"_s;
    case KeyValue::Field::QuestionText:
        return question + u"текст вопроса"_s;
    case KeyValue::Field::Answer:
        return question + u"вариант ответа %1"_s.arg(value.place);
    case KeyValue::Field::SoundFile:
        return question + u"имя звукового файла"_s;
    case KeyValue::Field::PictureFile:
        return question + u"имя файла картинки"_s;
    case KeyValue::Field::Criterion:
        // The criteria are named by mark in descending order: place 1 gives 6 - 1 = 5 and place 4
        // gives 2.
        return u"Критерий оценки \"%1\""_s.arg(6 - value.place);
    case KeyValue::Field::Time:
        return u"Время на один вопрос"_s;
    }
    return {};
}

} // namespace

std::optional<std::string_view> keyEqualTo(std::string_view line)
{
    // Every key ends in a colon: most values are never compared.
    if (line.empty() || line.back() != ':')
        return std::nullopt;
    // The whole line must match exactly, including case, so a text that merely contains a key or
    // ends in a colon passes.
    for (const std::string_view key : keys) {
        if (line == key)
            return key;
    }
    return std::nullopt;
}

bool isKeyLine(std::string_view line)
{
    return keyEqualTo(line).has_value();
}

// Empty when no value equals a key; with several, only the first in the order of the walk is
// returned, so another may turn up once that one is changed.
std::optional<KeyValue> findKeyValue(const TestModel &model)
{
    KeyValueFinder finder;
    walkTestFile(model, finder);
    return finder.found;
}

QString keyValueMessage(const KeyValue &value)
{
    return whatIsIt(value) + u" совпадает со служебным словом \""_s + Cp1251::toUnicode(value.key) +
           u"\" файла теста."_s + u'\r' + u"Измените его."_s;
}
