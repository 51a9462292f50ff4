/*
 * Compares DrawImageInParallel with QPainter::drawImage, pixel by pixel, on canvases prepared
 * alike. Each data row supplies a canvas format and a function that moves, scales or clips the
 * painter, and the first test adds thread counts, pixel ratios and system clips. The second test
 * covers the cases where the function must return false and leave the canvas as it was.
 */
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

#include "app/qt/parallel_image_draw.h"
#include "render/thread_pool.h"

using namespace gv;

using Setup = std::function<void(QPainter&)>;
// Lets a std::function be stored in a test data column and read back by QFETCH.
Q_DECLARE_METATYPE(Setup)

// The parallel draw writes exactly the pixels a painter's drawImage would,
// or declines and writes none.
class ParallelImageDrawTest : public QObject {
    Q_OBJECT

    // Every pixel different, alpha left 0 as the renderer leaves it, or 0xFF
    // as the format says.
    static QImage Picture(int width, int height, qreal ratio = 1, uint32_t alpha = 0) {
        QImage picture(width, height, QImage::Format_RGB32);
        // The colour follows from the position, 0x0B0203 at (1, 1) for instance, so a shifted copy
        // shows in the comparison. The mask keeps the sum out of the alpha byte.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<uint32_t*>(picture.scanLine(y))[x] =
                    (uint32_t(x * 0x010203 + y * 0x0A0000) & 0xFFFFFF) | alpha;
        picture.setDevicePixelRatio(ratio);
        return picture;
    }

    static QImage Canvas(QImage::Format format) {
        QImage canvas(300, 200, format);
        // A plain opaque background, against which pixels written outside the clip stand out.
        canvas.fill(QColor(0x20, 0x40, 0x60));
        return canvas;
    }

private slots:
    void drawsAsThePainterWould_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("threads");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<qreal>("ratio");
        // What a window's repaint of part of itself allows, in device pixels.
        QTest::addColumn<QRegion>("systemClip");
        // The empty region means no system clip. The other one has two separate rectangles, so a
        // single bounding box would not do for it.
        const QRegion whole, part = QRegion(30, 20, 60, 50) + QRegion(150, 100, 40, 40);
        const Setup moved = [](QPainter& p) { p.translate(17, 9); };
        // On the 300 by 200 canvas the 220 by 170 picture then spans x from -40 to 179 and y from
        // 150 to 319, so it is cut at the left and at the bottom.
        const Setup partlyOutside = [](QPainter& p) { p.translate(-40, 150); };
        const Setup clipped = [](QPainter& p) {
            p.translate(5, 3);
            // Set after the move and therefore in moved coordinates: the first rectangle starts at
            // device pixel (5, 3).
            p.setClipRegion(QRegion(0, 0, 50, 40) + QRegion(100, 60, 30, 90));
        };
        // Used with a picture of ratio 2, which covers 110 by 85 units. Scaling by 2 brings it
        // back to 220 by 170 device pixels, one for each of its own.
        const Setup scaled = [](QPainter& p) { p.scale(2, 2); };

        for (const int format : {int(QImage::Format_RGB32), int(QImage::Format_ARGB32_Premultiplied),
                                 int(QImage::Format_ARGB32)}) {
            const QByteArray f = QByteArray::number(format);
            QTest::newRow("moved, one thread " + f) << format << 0 << moved << qreal(1) << whole;
            QTest::newRow("moved, four threads " + f) << format << 4 << moved << qreal(1) << whole;
            QTest::newRow("partly outside " + f) << format << 4 << partlyOutside << qreal(1) << whole;
            QTest::newRow("clipped " + f) << format << 3 << clipped << qreal(1) << whole;
            QTest::newRow("part repainted " + f) << format << 3 << moved << qreal(1) << part;
            QTest::newRow("high density " + f) << format << 2 << scaled << qreal(2) << whole;
        }
    }

    void drawsAsThePainterWould() {
        QFETCH(int, format);
        QFETCH(int, threads);
        QFETCH(Setup, setup);
        QFETCH(qreal, ratio);
        QFETCH(QRegion, systemClip);
        const QImage picture = Picture(220, 170, ratio);
        QImage expected = Canvas(QImage::Format(format));
        expected.paintEngine()->setSystemClip(systemClip);
        {
            // The painter copies the alpha byte as it finds it; the store
            // of a translucent window would then be see-through.
            QPainter painter(&expected);
            setup(painter);
            painter.drawImage(0, 0, Picture(220, 170, ratio, 0xFF000000u));
        }
        QImage drawn = Canvas(QImage::Format(format));
        drawn.paintEngine()->setSystemClip(systemClip);
        {
            // Zero threads stands for drawing without a pool: null is passed below, and the pool
            // of one made here stays idle.
            ThreadPool pool(threads > 0 ? unsigned(threads) : 1u);
            QPainter painter(&drawn);
            setup(painter);
            QVERIFY(DrawImageInParallel(painter, picture, threads > 0 ? &pool : nullptr));
        }
        // This picture has alpha 0 where the painter's had 0xFF, so in the two ARGB formats the
        // images match only if the parallel draw makes the pixels opaque itself. For RGB32, QImage
        // leaves the top byte out of the comparison.
        QCOMPARE(drawn, expected);
    }

    // A layout or a move the rows cannot be copied into is left to the painter.
    void declinesWhatItCannotCopy_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<Setup>("setup");
        QTest::newRow("24-bit canvas") << int(QImage::Format_RGB888) << Setup([](QPainter&) {});
        QTest::newRow("half-pixel move") << int(QImage::Format_RGB32)
                                         << Setup([](QPainter& p) { p.translate(0.5, 0); });
        // The same scaling is accepted in the high density row, where the picture's ratio cancels
        // it. Here the ratio is 1, so each picture pixel would have to cover four.
        QTest::newRow("scaled picture") << int(QImage::Format_RGB32) << Setup([](QPainter& p) { p.scale(2, 2); });
        QTest::newRow("rotated") << int(QImage::Format_RGB32) << Setup([](QPainter& p) { p.rotate(90); });
    }

    void declinesWhatItCannotCopy() {
        QFETCH(int, format);
        QFETCH(Setup, setup);
        QImage canvas = Canvas(QImage::Format(format));
        // Shares the canvas's pixels until a painter writes to the canvas, which then gets its own
        // copy, so this one keeps the old state.
        const QImage before = canvas;
        {
            QPainter painter(&canvas);
            setup(painter);
            QVERIFY(!DrawImageInParallel(painter, Picture(40, 30), nullptr));
        }
        QCOMPARE(canvas, before);
    }
};

QTEST_MAIN(ParallelImageDrawTest)
#include "parallel_image_draw_test.moc"
