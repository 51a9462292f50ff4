#pragma once
#include <QImage>

class QPainter;

namespace gv {

class ThreadPool;

// Draws an opaque picture at the painter's origin, one device pixel to a
// pixel, by writing the rows straight into the image the painter paints on,
// shared among the frame's threads: a painter copies a full-screen frame on
// one core, which alone costs more than drawing it. Writes only where the
// painter may (its system clip, the device). False, writing nothing, where
// the painter does not paint on such an image (a printer, a scaled or
// rotated painter, another pixel layout); the caller then draws it.
bool DrawImageInParallel(QPainter& painter, const QImage& picture, ThreadPool* threads);

}  // namespace gv
