/*
 * Keeps the loaded image at full size and draws a scaled copy of it whenever a file is shown or
 * the box is resized. showFile stores the image and calls fit, and resizeEvent calls fit again.
 * Scaling from the stored image each time keeps repeated resizes from adding up their losses.
 */
#include "widgets/fittedpicture.h"

#include "platform/pictureloader.h"

#include <QPixmap>
#include <QResizeEvent>

FittedPicture::FittedPicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

QString FittedPicture::showFile(const QString &path)
{
    LoadedPicture picture = loadPicture(path);
    if (!picture.isLoaded()) {
        clear();
        return picture.error;
    }
    m_path = path;
    m_image = std::move(picture.image);
    fit();
    return {};
}

void FittedPicture::clear()
{
    m_path.clear();
    m_image = QImage();
    QLabel::clear();
}

QSize FittedPicture::shownSize() const
{
    const QPixmap shown = pixmap();
    return shown.isNull() ? QSize() : shown.deviceIndependentSize().toSize();
}

void FittedPicture::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void FittedPicture::fit()
{
    if (m_image.isNull() || size().isEmpty())
        return;
    // Scales in device pixels: a 200 by 100 box at ratio 1.5 gets a picture within 300 by 150,
    // which the ratio set below brings back to the box's size.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(m_image.scaled(
        (QSizeF(size()) * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
}
