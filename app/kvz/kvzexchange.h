#pragma once

#include "exchange/testexport.h"
#include "exchange/testimport.h"

#include <QString>

class QIODevice;

// The commands that take a test to Moodle and bring Moodle's questions in.
namespace Kvz {

int exportMoodle(const QString &testPath, const QString &outPath, QIODevice &err,
                 const Exchange::PngConverter &toPng);
int exportGift(const QString &testPath, const QString &outPath, QIODevice &err);
// quizPath is Moodle XML or GIFT, told apart by its content.
int importQuiz(const QString &quizPath, const QString &folder, QIODevice &err,
               const Exchange::BitmapConverter &toBitmap);

} // namespace Kvz
