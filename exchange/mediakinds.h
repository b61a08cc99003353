#pragma once

#include <QStringView>

// Which files can be a question's picture or sound, by the extension of their names.
namespace Exchange {

// The test-running program shows bitmaps, icons, metafiles and JPEG images.
bool isTestPicture(QStringView name);

// Pictures that come into a test once they are converted to a bitmap.
bool isConvertiblePicture(QStringView name);

// Pictures that a browser shows as they are.
bool isWebPicture(QStringView name);

bool isWaveSound(QStringView name);

// The name with its extension replaced, or added when it has none.
QString withExtension(QStringView name, QStringView extension);

} // namespace Exchange
