#include "app/qt/cursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <functional>

namespace gv {

namespace {

constexpr int SIZE = 32;

// Draws one shape into the picture and the mask of a cursor: black lines
// with a white rim; filled parts are white inside a black outline.
class CursorPainter {
public:
    // At a whole scale of the screen's pixels, drawn in the 32-pixel grid.
    explicit CursorPainter(int scale)
        : scale(scale), picture(SIZE * scale, SIZE * scale), mask(SIZE * scale, SIZE * scale) {
        picture.fill(Qt::color0);
        mask.fill(Qt::color0);
    }
    // A white shape with a black outline.
    void Outlined(const QPolygon& polygon) {
        Paint(mask, [&](QPainter& p) {
            p.setBrush(Qt::color1);
            p.drawPolygon(polygon);
        });
        Paint(picture, [&](QPainter& p) { p.drawPolygon(polygon); });
    }
    // Black strokes of one pixel, with a white rim so they show on black.
    void Strokes(const std::function<void(QPainter&)>& draw) {
        Paint(mask, [&](QPainter& p) {
            p.setPen(QPen(Qt::color1, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            draw(p);
        });
        Paint(picture, draw);
    }
    // At scale 1 the bitmaps themselves; larger, a pixmap of that pixel
    // ratio, so that the hot spot stays in the 32-pixel grid.
    QCursor Cursor(int hotX, int hotY) const {
        if (scale == 1) return QCursor(picture, mask, hotX, hotY);
        QImage image(picture.size(), QImage::Format_ARGB32);
        const QImage ink = picture.toImage(), shape = mask.toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool black = ink.pixelIndex(x, y) != 0, shown = shape.pixelIndex(x, y) != 0;
                image.setPixel(x, y, shown || black ? (black ? 0xFF000000u : 0xFFFFFFFFu) : 0u);
            }
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(scale);
        return QCursor(pixmap, hotX, hotY);
    }

private:
    void Paint(QBitmap& bitmap, const std::function<void(QPainter&)>& draw) const {
        QPainter painter(&bitmap);
        painter.scale(scale, scale);
        painter.setPen(QPen(Qt::color1, 1));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
    }
    int scale;
    QBitmap picture, mask;
};

QPolygon Arrow() { return QPolygon({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10, 19}, {7, 12}, {12, 12}}); }

void MoveCross(QPainter& p) {
    const QPoint c(23, 22);
    p.drawLine(c + QPoint(-7, 0), c + QPoint(7, 0));
    p.drawLine(c + QPoint(0, -7), c + QPoint(0, 7));
    for (const QPoint& tip : {QPoint(-7, 0), QPoint(7, 0), QPoint(0, -7), QPoint(0, 7)}) {
        const QPoint side(tip.y() / 7 * 2, tip.x() / 7 * 2);
        const QPoint back = tip - tip / 7 * 2;
        p.drawLine(c + tip, c + back + side);
        p.drawLine(c + tip, c + back - side);
    }
}

void Magnifier(QPainter& p) {
    p.drawEllipse(QPoint(20, 19), 5, 5);
    p.drawLine(24, 23, 29, 28);
    p.drawLine(25, 23, 30, 28);
}

void RotationArrow(QPainter& p) {
    p.drawArc(QRect(16, 15, 13, 13), 30 * 16, 280 * 16);
    p.drawLine(27, 17, 28, 12);
    p.drawLine(27, 17, 23, 16);
}

// Letters of three by five pixels, and the M five wide.
void Word(QPainter& p) {
    const char* rows[5] = {"X...X..X..X.X.XXX",  //
                           "XX.XX.X.X.X.X.X..",  //
                           "X.X.X.XXX.XX..XX.",  //
                           "X...X.X.X.X.X.X..",  //
                           "X...X.X.X.X.X.XXX"};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == 'X') p.drawPoint(12 + x, 24 + y);
}

void FoldedSheet(QPainter& p) {
    p.drawPolyline(QPolygon({{22, 14}, {15, 14}, {15, 29}, {27, 29}, {27, 19}, {22, 14}, {22, 19}, {27, 19}}));
}

QCursor ArrowWith(int scale, const std::function<void(QPainter&)>& symbol) {
    CursorPainter painter(scale);
    painter.Outlined(Arrow());
    if (symbol) painter.Strokes(symbol);
    return painter.Cursor(1, 1);
}

QCursor PointingHand(int scale) {
    CursorPainter painter(scale);
    // The index finger points left; its tip is the hot spot.
    painter.Outlined(QPolygon({{0, 3}, {1, 1}, {11, 1}, {12, 2}, {18, 2}, {21, 4}, {21, 15}, {18, 17},
                               {11, 17}, {9, 15}, {9, 13}, {11, 11}, {9, 9}, {11, 7}, {10, 5}, {1, 5}}));
    painter.Strokes([](QPainter& p) {
        p.drawLine(11, 5, 14, 5);
        p.drawLine(11, 9, 14, 9);
        p.drawLine(11, 13, 14, 13);
    });
    return painter.Cursor(0, 3);
}

QCursor Pencil(int scale) {
    CursorPainter painter(scale);
    painter.Outlined(QPolygon({{0, 31}, {2, 24}, {22, 4}, {27, 9}, {7, 29}}));
    painter.Strokes([](QPainter& p) {
        p.drawLine(2, 24, 7, 29);
        p.drawLine(19, 7, 24, 12);
    });
    return painter.Cursor(0, 31);
}

}  // namespace

std::array<QCursor, 16> MakeCursorTable(int scale) {
    const QCursor arrow = ArrowWith(scale, nullptr);
    const QCursor hand = PointingHand(scale);
    std::array<QCursor, 16> table;
    table.fill(arrow);
    table[1] = hand;
    table[2] = ArrowWith(scale, MoveCross);
    table[3] = ArrowWith(scale, Magnifier);
    table[4] = ArrowWith(scale, RotationArrow);
    table[5] = hand;
    table[6] = Pencil(scale);
    table[7] = ArrowWith(scale, Word);
    table[8] = ArrowWith(scale, FoldedSheet);
    return table;
}

QIcon ProgramIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0xD0, 0x40, 0x20));
    p.drawRoundedRect(QRectF(2, 11, 19, 11), 2, 2);       // the load bed
    p.setBrush(QColor(0x30, 0x60, 0xC0));
    p.drawRoundedRect(QRectF(20, 7, 10, 15), 2, 2);       // the cab
    p.setBrush(QColor(0xC0, 0xE0, 0xFF));
    p.drawRect(QRectF(23, 9, 5, 5));                      // its window
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(QPointF(8, 24), 5, 5);
    p.drawEllipse(QPointF(24, 24), 5, 5);
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawEllipse(QPointF(8, 24), 2, 2);
    p.drawEllipse(QPointF(24, 24), 2, 2);
    return QIcon(pixmap);
}

}  // namespace gv
