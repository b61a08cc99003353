#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes a JPEG image at the smallest of libjpeg's scales (1/2, 1/4, 1/8) that is still at
// least atLeast in both directions, so that most of the picture's samples are never computed;
// with an invalid atLeast, at its own size. A null image when the bytes are no JPEG image
// libjpeg can read, or when its declared size or libjpeg's work would pass the picture limits.
QImage decodeScaledJpeg(const QByteArray &bytes, QSize atLeast);
