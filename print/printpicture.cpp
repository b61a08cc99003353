#include "print/printpicture.h"

#include <QImageReader>

PrintPictureFile LoadPrintPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return {{}, reader.errorString()};
    return {std::move(picture), {}};
}
