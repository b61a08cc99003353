#pragma once

#include "exchange/exchangetest.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// GIFT, Moodle's plain-text question format.
namespace Exchange {

// "\\", "~", "=", "#", "{", "}" and ":" behind a backslash, line ends as "\n".
QString escapeGift(QStringView text);

// UTF-8: the title and notes as comments, then one question per question. GIFT has no place
// for files: a picture or sound is a comment that names it.
QByteArray writeGift(const Test &test);

// The multiple-choice questions with 2 to 5 options; every other question is skipped with its
// reason. UTF-8, or code page 1251 when the bytes are no UTF-8.
ReadResult readGift(const QByteArray &gift);

} // namespace Exchange
