#pragma once

#include "platform/cp1251.h"
#include "print/printdocument.h"

#include <QStringList>

#include <string>

// Readable forms of what a print composes, so that a failing comparison says what differs.
namespace PrintDescription {

// A text of the program, code page 1251.
inline std::string cp1251(const QString &text)
{
    return Cp1251::fromUnicode(text);
}

inline QString pictureTag(const PrintPicture &picture)
{
    return QStringLiteral("[picture %1x%2]")
        .arg(picture.size().width())
        .arg(picture.size().height());
}

// Each item on its own: a text piece decoded, its CRs shown as "\r"; a picture as its tag.
inline QStringList items(const PrintDocument &document)
{
    QStringList described;
    for (const PrintItem &item : document.items()) {
        if (const auto *text = std::get_if<PrintText>(&item))
            described.append(Cp1251::toUnicode(text->text).replace(u'\r', QLatin1String("\\r")));
        else
            described.append(pictureTag(std::get<PrintPicture>(item)));
    }
    return described;
}

// The paragraphs the items make in a word processor, a picture's tag where it goes; the last
// entry is the paragraph that the document's end leaves open.
inline QStringList paragraphs(const PrintDocument &document)
{
    QString text;
    for (const PrintItem &item : document.items()) {
        if (const auto *piece = std::get_if<PrintText>(&item))
            text += Cp1251::toUnicode(piece->text);
        else
            text += pictureTag(std::get<PrintPicture>(item));
    }
    return text.split(u'\r');
}

} // namespace PrintDescription
