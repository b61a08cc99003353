#pragma once

#include "platform/picturedecoder.h"

#include <QString>
#include <QStringList>

// The picture helper's command line and its answer, for the helper and its callers alike:
//   kvizory-picture --output pixels|png|bmp [--size|--within WIDTHxHEIGHT] FILE
// FILE "-" reads picture bytes of any kind from the standard input. The picture goes to the
// standard output (pixels after their width and height, two little-endian 32-bit numbers);
// a refusal exits with 1 and its reason on the standard error.
namespace PictureHelper {

inline constexpr char programName[] = "kvizory-picture";
inline constexpr int refusedExitCode = 1;
inline constexpr qsizetype pixelHeaderBytes = 8;

QStringList arguments(const PictureRequest &request);

// The message for a picture file that will not open, whatever the reason.
QString refusal(const QString &path, const QString &reason);

} // namespace PictureHelper

// Runs the helper program, one process a picture, within the limits of PictureLimits.
class HelperPictureDecoder final : public PictureDecoder
{
public:
    // The helper beside the running program, unless KVIZORY_PICTURE_HELPER names another.
    HelperPictureDecoder();
    explicit HelperPictureDecoder(QString program);

    HelperPicture decode(const PictureRequest &request) override;
    void decodeLater(const PictureRequest &request, QObject *context, Done done) override;

private:
    QString m_program;
};
