/*
 * Hands on the platform loader's image and error in the print's own type.
 */
#include "print/printpicture.h"

#include "platform/pictureloader.h"

PrintPictureFile LoadPrintPicture(const QString &path)
{
    LoadedPicture loaded = LoadPicture(path);
    return {std::move(loaded.image), std::move(loaded.error)};
}
