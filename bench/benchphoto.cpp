/*
 * Paints a diagonal gradient, then shifts each pixel's brightness by a seeded random step, so
 * equal arguments give equal pictures.
 */
#include "bench/benchphoto.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

QImage noisyPhoto(QSize size, int grain, quint32 seed)
{
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(230, 180, 60));
    painter.fillRect(photo.rect(), sky);
    painter.end();
    QRandomGenerator noise(seed);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // A grain of 40 gives steps from -20 to 19. One step serves all three channels, and
            // qBound keeps them from wrapping past 0 or 255.
            const int d = int(noise.bounded(grain)) - grain / 2;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                           qBound(0, qBlue(p) + d, 255));
        }
    }
    return photo;
}
