// Decodes any bytes as one kind of picture (the kind this target was built for), at its own size,
// at a picture box's and fitted into a preview's, as the picture helper does, and checks that a
// picture comes back at the size asked and within the picture limits.
#include "platform/picturedecoding.h"
#include "platform/picturelimits.h"

#include "fuzzrequire.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Metafiles draw their texts with fonts, which only a GUI application has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QSize asked : {QSize(), QSize(205, 190)}) {
        const DecodedPicture picture = decodePicture(bytes, PictureKind::KVIZORY_FUZZ_KIND, asked);
        require(picture.image.isNull() != picture.reason.isEmpty(),
                "a picture or a reason, never both");
        if (picture.image.isNull())
            continue;
        require(!asked.isValid() || picture.image.size() == asked, "the size asked");
        require(PictureLimits::fitsImageLimit(picture.image.width(), picture.image.height()),
                "within the limit");
    }
    const QSize preview(205, 190);
    const DecodedPicture fitted =
        decodePictureWithin(bytes, PictureKind::KVIZORY_FUZZ_KIND, preview);
    require(fitted.image.isNull() != fitted.reason.isEmpty(), "a picture or a reason, never both");
    require(fitted.image.isNull() || fitted.image.size().boundedTo(preview) == fitted.image.size(),
            "fitted into the preview");
    return 0;
}
