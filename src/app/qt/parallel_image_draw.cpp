#include "app/qt/parallel_image_draw.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/thread_count.h"
#include "render/thread_pool.h"

namespace gv {

namespace {

// Rows in a piece of the copy: a few hundred kilobytes at full-screen width,
// so that a thread that starts late leaves little for the others to wait for.
constexpr int ROWS_PER_PIECE = 32;

// The layouts whose pixels are 0xAARRGGBB words; an opaque pixel is the
// same word in each. The renderer leaves the alpha byte 0, which a painter
// would copy as it is; the copy makes it opaque, as the picture's format says.
bool OpaqueWordLayout(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Streaming stores where the processor has them: the store is read next by
// the screen, not by this thread, and a plain store would first read every
// line it writes.
void CopyRowOpaque(uint32_t* to, const uint32_t* from, int width) {
    int x = 0;
#ifdef __SSE2__
    for (; x < width && (reinterpret_cast<uintptr_t>(to + x) & 15) != 0; ++x) to[x] = from[x] | 0xFF000000u;
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(pixels, opaque));
    }
#endif
    for (; x < width; ++x) to[x] = from[x] | 0xFF000000u;
}

// Rows [y, endY) of a rectangle of the device.
struct RowRun {
    int x, y, width, endY;
};

}  // namespace

bool DrawImageInParallel(QPainter& painter, const QImage& picture, ThreadPool* threads) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image || picture.format() != QImage::Format_RGB32)
        return false;
    auto& canvas = *static_cast<QImage*>(device);
    if (!OpaqueWordLayout(canvas.format())) return false;
    // Only a whole-pixel move: the picture's pixels are the device's.
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = picture.devicePixelRatio();
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio || transform.m22() != ratio) return false;
    const QPoint at(qRound(transform.dx()), qRound(transform.dy()));
    if (QPointF(at) != QPointF(transform.dx(), transform.dy())) return false;

    QRegion allowed = QRegion(picture.rect().translated(at)) & QRegion(canvas.rect());
    if (!engine->systemClip().isEmpty()) allowed &= engine->systemClip();
    if (painter.hasClipping()) allowed &= transform.map(painter.clipRegion());
    std::vector<RowRun> runs;
    for (const QRect& part : allowed)
        for (int y = part.top(); y <= part.bottom(); y += ROWS_PER_PIECE)
            runs.push_back({part.x(), y, part.width(), std::min(part.bottom() + 1, y + ROWS_PER_PIECE)});

    const qsizetype canvasStride = canvas.bytesPerLine(), pictureStride = picture.bytesPerLine();
    uchar* const canvasBits = canvas.bits();
    const uchar* const pictureBits = picture.constBits();
    const auto copyPiece = [&](unsigned piece) {
        const RowRun& run = runs[piece];
        for (int y = run.y; y < run.endY; ++y) {
            auto* to = reinterpret_cast<uint32_t*>(canvasBits + y * canvasStride) + run.x;
            const auto* from =
                reinterpret_cast<const uint32_t*>(pictureBits + (y - at.y()) * pictureStride) + (run.x - at.x());
            CopyRowOpaque(to, from, run.width);
        }
#ifdef __SSE2__
        _mm_sfence();  // the streamed rows are seen before the piece counts as done
#endif
    };
    const auto pieces = static_cast<unsigned>(runs.size());
    if (threads != nullptr) {
        threads->Run(pieces, copyPiece, FrameThreads(picture.width(), picture.height(), threads->Size()));
    } else {
        for (unsigned piece = 0; piece < pieces; ++piece) copyPiece(piece);
    }
    return true;
}

}  // namespace gv
