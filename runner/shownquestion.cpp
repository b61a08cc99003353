/*
 * Derives what a pupil sees from a stored question, and which ticks count as right. Both go
 * through optionWithoutMark, so an option's text, its visibility and its correctness rest on the
 * same stripped text.
 */
#include "runner/shownquestion.h"

#include "platform/cp1251.h"
#include "storage/mediafolder.h"
#include "storage/testfileformat.h"

using namespace Qt::StringLiterals;

namespace {

std::string_view optionWithoutMark(const Vopros &question, int place)
{
    std::string_view option = question.answer(place);
    // The sign goes only when the option is flagged correct: "4#" is then shown as "4", while a
    // "#" ending any other option is part of its text and stays.
    if (question.correct(place) != 0 && option.ends_with(TestFileFormat::Mark))
        option.remove_suffix(1);
    return option;
}

// The text as a read-only box shows it: the reader ends every line with CR LF, the last one too.
QString questionTextShown(const std::string &text)
{
    QString shown = Cp1251::toUnicode(text);
    // Pairs go first; otherwise the next step would turn each CR LF into two line breaks.
    shown.replace(u"\r\n"_s, u"\n"_s);
    shown.replace(u'\r', u'\n');
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    return shown;
}

} // namespace

QString optionText(const Vopros &question, int place)
{
    return Cp1251::toUnicode(optionWithoutMark(question, place));
}

ShownQuestion ShowQuestion(const Vopros &question, const QString &testFolder)
{
    ShownQuestion shown;
    shown.text = questionTextShown(question.QuestionText);
    const auto places = shownPlaces(question);
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        if (places.at(place - 1))
            shown.options.push_back({place, optionText(question, place)});
    }
    shown.pictureName = Cp1251::toUnicode(question.PictureFile);
    if (!question.PictureFile.empty())
        shown.picturePath = mediaFilePath(testFolder, question.PictureFile);
    shown.soundName = Cp1251::toUnicode(question.SoundFile);
    if (!question.SoundFile.empty())
        shown.soundPath = mediaFilePath(testFolder, question.SoundFile);
    return shown;
}

std::array<bool, Vopros::PlaceCount> shownPlaces(const Vopros &question)
{
    std::array<bool, Vopros::PlaceCount> places{};
    for (int place = 1; place <= Vopros::PlaceCount; ++place)
        places.at(place - 1) = !optionWithoutMark(question, place).empty();
    return places;
}

std::array<bool, Vopros::PlaceCount> correctPlaces(const Vopros &question)
{
    std::array<bool, Vopros::PlaceCount> places = shownPlaces(question);
    // A hidden option is never required, since Session::answer drops ticks on hidden places and
    // the two could not match.
    for (int place = 1; place <= Vopros::PlaceCount; ++place)
        places.at(place - 1) = places.at(place - 1) && question.correct(place) != 0;
    return places;
}
