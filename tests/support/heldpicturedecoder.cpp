/*
 * Queues requests until a test answers them, oldest first, through the event loop of the context's
 * thread.
 */
#include "heldpicturedecoder.h"

#include <QTimer>
#include <QtEndian>

HelperPicture HeldPictureDecoder::decode(const PictureRequest &)
{
    return {{}, {}, QStringLiteral("a window waited for a picture")};
}

void HeldPictureDecoder::decodeLater(const PictureRequest &request, QObject *context, Done done)
{
    m_held.append({request, context, std::move(done)});
}

QList<PictureRequest> HeldPictureDecoder::pending() const
{
    QList<PictureRequest> requests;
    for (const Held &held : m_held)
        requests.append(held.request);
    return requests;
}

void HeldPictureDecoder::answerOldest(const HelperPicture &picture)
{
    if (m_held.isEmpty())
        return;
    // Taken out first, so pending() no longer lists it although its callback has yet to run.
    const Held held = m_held.takeFirst();
    // A context that is already gone gets no answer, but its request is used up.
    if (held.context)
        QTimer::singleShot(0, held.context, [held, picture] { held.done(picture); });
}

HelperPicture helperPixels(QSize size, unsigned argb)
{
    // Four bytes a pixel: 2x3 pixels take 24.
    QByteArray bytes(qsizetype(size.width()) * size.height() * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); i += 4)
        qToUnaligned(quint32(argb), bytes.data() + i);
    return {bytes, size, {}};
}
