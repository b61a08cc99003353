#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture of a question, or why it cannot be shown.
struct LoadedPicture
{
    QImage image;
    // Empty when the picture loaded.
    QString error;

    bool isLoaded() const { return !image.isNull(); }
};

// Loads a picture of the kinds a question may hold, chosen by the file's extension as the
// test-running program chooses: bitmaps (.bmp), icons (.ico) and JPEG images (.jpg, .jpeg) through
// Qt's readers, Windows metafiles (.wmf) and enhanced metafiles (.emf) drawn through SVG. With a
// valid decodeSize the picture comes back stretched to exactly that size, and a large photograph
// is decoded at that size, never at its full one; otherwise it comes back at its own size.
LoadedPicture LoadPicture(const QString &path, QSize decodeSize = {});
