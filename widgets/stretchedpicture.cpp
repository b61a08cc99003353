#include "widgets/stretchedpicture.h"

#include "platform/pictureloader.h"

#include <QLabel>
#include <QPixmap>

StretchedPicture::StretchedPicture(QLabel *label) : QObject(label), m_label(label)
{
    m_label->setScaledContents(true);
}

QString StretchedPicture::show(const QString &path)
{
    const qreal ratio = m_label->devicePixelRatioF();
    const LoadedPicture picture = LoadPicture(path, (QSizeF(m_label->size()) * ratio).toSize());
    if (!picture.isLoaded())
        return picture.error;
    m_path = path;
    QPixmap pixmap = QPixmap::fromImage(picture.image);
    pixmap.setDevicePixelRatio(ratio);
    m_label->setPixmap(pixmap);
    return {};
}

void StretchedPicture::clear()
{
    m_path.clear();
    m_label->setPixmap(QPixmap());
}
