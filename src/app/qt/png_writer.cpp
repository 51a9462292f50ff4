/*
 * Copies a render target row by row into an opaque image and saves that as a PNG, the file taking
 * its final name only at the commit.
 */
#include "app/qt/png_writer.h"

#include <QImage>
#include <QSaveFile>
#include <QString>

namespace gv {

bool WriteTargetPng(const std::string& path, const RenderTarget& target) {
    if (target.width <= 0 || target.height <= 0) return false;
    QImage image(target.width, target.height, QImage::Format_RGB32);
    for (int y = 0; y < target.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint32_t* source = target.pixels.data() + static_cast<size_t>(y) * target.width;
        // The alpha byte is forced to FF, so 0x00123456 is stored as 0xFF123456.
        for (int x = 0; x < target.width; ++x) row[x] = 0xFF000000u | source[x];
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace gv
