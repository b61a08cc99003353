#include "editor/stretchedpicture.h"

#include "platform/pictureloader.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace {

// Long enough to let a window being dragged larger settle, short enough to go unnoticed.
constexpr int settleMilliseconds = 150;

LoadedPicture loadFor(const QLabel *label, const QString &path)
{
    const qreal ratio = label->devicePixelRatioF();
    return LoadPicture(path, (QSizeF(label->size()) * ratio).toSize());
}

} // namespace

StretchedPicture::StretchedPicture(QLabel *label) : QObject(label), m_label(label)
{
    m_label->setScaledContents(true);
    m_label->installEventFilter(this);
    m_resized.setSingleShot(true);
    m_resized.setInterval(settleMilliseconds);
    connect(&m_resized, &QTimer::timeout, this, &StretchedPicture::decodeAgain);
}

QString StretchedPicture::show(const QString &path)
{
    const LoadedPicture picture = loadFor(m_label, path);
    if (!picture.isLoaded())
        return picture.error;
    m_path = path;
    QPixmap pixmap = QPixmap::fromImage(picture.image);
    pixmap.setDevicePixelRatio(m_label->devicePixelRatioF());
    m_label->setPixmap(pixmap);
    return {};
}

void StretchedPicture::clear()
{
    m_resized.stop();
    m_path.clear();
    m_label->setPixmap(QPixmap());
}

bool StretchedPicture::eventFilter(QObject *watched, QEvent *event)
{
    // Meanwhile the label stretches the picture it has.
    if (watched == m_label && event->type() == QEvent::Resize && !m_path.isEmpty())
        m_resized.start();
    return QObject::eventFilter(watched, event);
}

void StretchedPicture::decodeAgain()
{
    // A file that has gone since keeps the picture already shown.
    if (!m_path.isEmpty())
        show(m_path);
}
