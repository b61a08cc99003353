/*
 * Turns short literals into Vopros and TestModel values. The Unicode overloads encode their texts
 * through toCp1251() and hand over to the byte overloads, where the filling is done, so both forms
 * yield the same layout. fractionsExample() and fractionsExampleLines() describe one test twice,
 * as a model and as lines, and a change to either needs the same change in the other.
 */
#include "testbuilders.h"

#include "platform/cp1251.h"

#include <utility>

std::string toCp1251(QStringView text)
{
    return Cp1251::fromUnicode(text);
}

Vopros question(std::string text, const std::vector<std::string> &answers, std::string_view marks,
                std::string sound, std::string picture)
{
    Vopros q;
    q.QuestionText = std::move(text);
    // Places count from 1 but answers and marks from 0: with marks "10100", places 1 and 3 get 1
    // and the others 0. A place past the end of answers keeps its default text.
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        const auto at = static_cast<std::size_t>(place - 1);
        if (at < answers.size())
            q.answer(place) = answers[at];
        q.correct(place) = at < marks.size() && marks[at] == '1' ? 1 : 0;
    }
    q.SoundFile = std::move(sound);
    q.PictureFile = std::move(picture);
    return q;
}

Vopros question(QStringView text, const QStringList &answers, std::string_view marks,
                QStringView sound, QStringView picture)
{
    std::vector<std::string> encoded;
    for (const QString &answer : answers)
        encoded.push_back(toCp1251(answer));
    return question(toCp1251(text), encoded, marks, toCp1251(sound), toCp1251(picture));
}

TestModel testOf(std::string title, const std::vector<Vopros> &questions, Criteria criteria)
{
    TestModel test;
    test.TestName = std::move(title);
    test.Questions.reserve(questions.size() + 1);
    // The blank element 0 makes question n sit at index n. Two questions therefore give three
    // elements and a QuestionCount of 2.
    test.Questions.emplace_back();
    test.Questions.insert(test.Questions.end(), questions.begin(), questions.end());
    test.QuestionCount = static_cast<std::uint16_t>(questions.size());
    test.criteria = std::move(criteria);
    return test;
}

TestModel testOf(QStringView title, const std::vector<Vopros> &questions, Criteria criteria)
{
    return testOf(toCp1251(title), questions, std::move(criteria));
}

TestModel fractionsExample()
{
    return testOf("Fractions",
                  {question("1/2 + 1/4 = ?", {"3/4", "2/6", "", "1", ""}, "10000"),
                   question("first line\r\nsecond line", {"2/3", "3/5", "4/7", "", ""}, "10100",
                            "q2.wav", "pie.jpg")},
                  {"2", "1", "0", "0.5"});
}

QList<QByteArray> fractionsExampleLines()
{
    const auto key = [](QStringView text) { return QByteArray::fromStdString(toCp1251(text)); };
    // A trailing # stands for a mark, an unused option still takes a line, and the sound and
    // picture lines appear just for the question that has them.
    return {
        key(u"Имя_Теста:"),
        "Fractions",
        key(u"Кол_Вопросов:"),
        "2",
        key(u"Вопрос:"),
        "1/2 + 1/4 = ?",
        key(u"Ответы:"),
        "3/4#",
        "2/6",
        "",
        "1",
        "",
        key(u"Вопрос:"),
        "first line\r\nsecond line",
        key(u"Ответы:"),
        "2/3#",
        "3/5",
        "4/7#",
        "",
        "",
        key(u"Звук:"),
        "q2.wav",
        key(u"Картинка:"),
        "pie.jpg",
        key(u"Критерии:"),
        "2",
        "1",
        "0",
        key(u"Время:"),
        "0.5",
        "",
    };
}
