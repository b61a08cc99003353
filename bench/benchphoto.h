#pragma once

#include <QImage>
#include <QSize>

// A gradient under noise of the given grain (the spread of each pixel's change), so that its
// JPEG holds detail as a photograph does; the same picture for the same seed.
QImage noisyPhoto(QSize size, int grain, quint32 seed);
