#pragma once

#include <QImage>
#include <QString>

// A question's picture as a print places it, or why its file could not be read.
struct PrintPictureFile
{
    QImage picture;
    QString failure;
};

// Reads a picture file of any kind the picture box shows.
PrintPictureFile LoadPrintPicture(const QString &path);
