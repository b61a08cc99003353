/*
 * Turns a chosen file's path into a name the test can store, and finds the other uses that already
 * name it. safeMediaName and numberedMediaName make the candidates; chooseMediaName tries them in
 * turn against namesElsewhere, which scans the questions afresh for each one. Nothing here reads
 * the folder: whether contents match is asked through the caller's holdsSameContent.
 */
#include "storage/medianames.h"

#include "platform/cp1251.h"

#include <QFileInfo>

#include <vector>

namespace {

using namespace Qt::StringLiterals;

bool isForbiddenOnWindows(char32_t c)
{
    // The forbidden ones are all ASCII; a character above U+FFFF fits no QChar.
    return c < 32 || (c < 128 && QStringView(u"<>:\"/\\|?*").contains(QChar(c)));
}

bool sameName(std::string_view a, std::string_view b)
{
    // Code page 1251 holds each character in one byte, so a difference in length settles it
    // without converting.
    return a.size() == b.size() &&
           Cp1251::toUnicode(a).compare(Cp1251::toUnicode(b), Qt::CaseInsensitive) == 0;
}

// Every spelling by which another use names this file.
std::vector<std::string> namesElsewhere(const TestModel &model, std::uint16_t question,
                                        MediaKind kind, std::string_view name)
{
    std::vector<std::string> found;
    if (model.Questions.empty())
        return found;
    // Questions are numbered from 1, so a vector of 31 elements ends at question 30 even if
    // QuestionCount says 40. The check for an empty vector keeps size() - 1 from wrapping round.
    const std::size_t last = std::min<std::size_t>(model.QuestionCount, model.Questions.size() - 1);
    for (std::size_t i = 1; i <= last; ++i) {
        for (const MediaKind other : {MediaKind::Sound, MediaKind::Picture}) {
            if (i == question && other == kind)
                continue;
            const Text &used = mediaName(model.Questions[i], other);
            if (!used.empty() && sameName(used, name))
                found.push_back(used);
        }
    }
    return found;
}

} // namespace

Text &mediaName(Vopros &question, MediaKind kind)
{
    return kind == MediaKind::Sound ? question.SoundFile : question.PictureFile;
}

const Text &mediaName(const Vopros &question, MediaKind kind)
{
    return kind == MediaKind::Sound ? question.SoundFile : question.PictureFile;
}

QString safeMediaName(const QString &chosenPath)
{
    const QString bare = QFileInfo(chosenPath).fileName();
    QString safe;
    safe.reserve(bare.size());
    // Goes by code point, so that a character above U+FFFF becomes one "_" and not two.
    for (const char32_t c : bare.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        safe += isForbiddenOnWindows(c) || !Cp1251::canEncode(character) ? u"_"_s : character;
    }
    return safe;
}

QString numberedMediaName(const QString &name, int number)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = u" (%1)"_s.arg(number);
    // A leading dot starts no extension: ".bmp" becomes ".bmp (2)", while "a.b.bmp" becomes "a.b
    // (2).bmp".
    return dot <= 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

bool isNamedElsewhere(const TestModel &model, std::uint16_t question, MediaKind kind,
                      std::string_view name)
{
    return !namesElsewhere(model, question, kind, name).empty();
}

std::string chooseMediaName(const TestModel &model, std::uint16_t question, MediaKind kind,
                            const QString &safeName,
                            const std::function<bool(const std::string &name)> &holdsSameContent)
{
    // Every other use holds at most two names, so a free one is found within that many steps.
    for (int number = 1;; ++number) {
        const std::string candidate =
            Cp1251::fromUnicode(number == 1 ? safeName : numberedMediaName(safeName, number));
        const std::vector<std::string> users = namesElsewhere(model, question, kind, candidate);
        if (users.empty())
            return candidate;
        // Spellings that differ only in case can be separate files on a case-sensitive disk, so
        // each is asked about.
        for (const std::string &used : users) {
            if (holdsSameContent(used))
                return used;
        }
    }
}
