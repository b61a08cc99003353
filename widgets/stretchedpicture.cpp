/*
 * Has a picture decoded in the background at the label's size in device pixels and puts the result
 * into the label. Each load and clear raises m_generation, and an answer carrying an older number
 * is ignored. Calls and answers share that counter, so it must change before a new request goes
 * out.
 */
#include "widgets/stretchedpicture.h"

#include "platform/pictureloader.h"

#include <QLabel>
#include <QPixmap>

StretchedPicture::StretchedPicture(QLabel *label, PictureDecoder &decoder)
    : QObject(label), m_label(label), m_decoder(&decoder)
{
    m_label->setScaledContents(true);
}

void StretchedPicture::load(const QString &path, Done done)
{
    const quint64 generation = ++m_generation;
    m_loading = true;
    const qreal ratio = m_label->devicePixelRatioF();
    const QSize size = (QSizeF(m_label->size()) * ratio).toSize();
    loadPictureLater(*m_decoder, path, size, PictureFit::Stretched, this,
                     [this, generation, path, ratio, done](const LoadedPicture &picture) {
                         // If load 1 is followed by load 2, the answer to 1 finds m_generation at
                         // 2 and stops here.
                         if (generation != m_generation)
                             return;
                         m_loading = false;
                         if (picture.isLoaded()) {
                             m_path = path;
                             QPixmap pixmap = QPixmap::fromImage(picture.image);
                             pixmap.setDevicePixelRatio(ratio);
                             m_label->setPixmap(pixmap);
                         }
                         done(picture.error);
                         Q_EMIT settled();
                     });
}

void StretchedPicture::clear()
{
    ++m_generation;
    const bool wasLoading = m_loading;
    m_loading = false;
    m_path.clear();
    m_label->setPixmap(QPixmap());
    // The dropped answer will not emit settled, so it is done here for those waiting.
    if (wasLoading)
        Q_EMIT settled();
}
