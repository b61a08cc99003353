#pragma once

#include "model/vopros.h"
#include "platform/cp1251.h"
#include "storage/testfile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Tests and files for the kvizory-kvz tests, built from readable Unicode texts.
namespace KvzFixtures {

struct TestData
{
    QString title;
    std::vector<Vopros> Questions{Vopros{}};
    Criteria criteria;

    std::uint16_t count() const { return static_cast<std::uint16_t>(Questions.size() - 1); }
    QByteArray bytes() const
    {
        return ComposeTestFile(Cp1251::fromUnicode(title), Questions, count(), criteria);
    }
};

// marks: one character per place, '1' for a marked option.
inline Vopros question(const QString &text, const QStringList &answers, const char *marks = "00000",
                       const QString &sound = {}, const QString &picture = {})
{
    Vopros q;
    q.QuestionText = Cp1251::fromUnicode(text);
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        q.answer(place) = Cp1251::fromUnicode(answers.value(place - 1));
        q.correct(place) = marks[place - 1] == '1' ? 1 : 0;
    }
    q.SoundFile = Cp1251::fromUnicode(sound);
    q.PictureFile = Cp1251::fromUnicode(picture);
    return q;
}

inline Criteria criteria(const QString &five, const QString &four, const QString &three,
                         const QString &time = {})
{
    return {Cp1251::fromUnicode(five), Cp1251::fromUnicode(four), Cp1251::fromUnicode(three),
            Cp1251::fromUnicode(time)};
}

// A file made of the given lines, each scrambled and ended as the writer does.
inline QByteArray scrambledLines(const QStringList &lines)
{
    QByteArray file;
    for (const QString &line : lines)
        file += QByteArray::fromStdString(Scramble(Cp1251::fromUnicode(line))) + "\r\n";
    return file;
}

// The same lines unscrambled, as no test file holds them.
inline QByteArray plainLines(const QStringList &lines)
{
    QByteArray file;
    for (const QString &line : lines)
        file += QByteArray::fromStdString(Cp1251::fromUnicode(line)) + "\r\n";
    return file;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace KvzFixtures
