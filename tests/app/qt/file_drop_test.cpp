/*
 * Sends made-up drag and drop events to the editor's two windows and reads the outcome from the
 * editor state, the window title and the status bars. Each test starts its own session, whose
 * message boxes are answered with Ok and kept as text. Drop follows the sequence of a real drag,
 * enter first and drop second, and its result tells whether the window took both.
 */
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/session/main_loop.h"
#include "qt_test_support.h"

using namespace gv;

// Files dragged from a file manager onto either window, and the status bars
// under both views.
class FileDropTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsDir;
    QStringList boxes;

    std::unique_ptr<EditorSession> Session(QtSettingsStore& store) {
        return test::StartedSession(store, [this](QMessageBox& box) {
            boxes << box.text();
            return int(QMessageBox::Ok);
        });
    }

    // Drags the files over the window's middle and drops them; true when the
    // window took the drag.
    static bool Drop(QWidget& window, const QStringList& files) {
        // Both events only point at this data, so it has to outlive them.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files) urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        const QPoint middle = window.rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        // Qt delivers a drop only to a widget that accepted the drag entering it, so a refused
        // enter ends the attempt here.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        return drop.isAccepted();
    }

private slots:
    void initTestCase() { test::UseSettingsFolder(settingsDir); }
    void init() {
        test::ClearSettings();
        boxes.clear();
    }

    void droppedFilesOpenByTheirKindOnEitherWindow() {
        QtSettingsStore store;
        auto session = Session(store);
        Editor& editor = *session->editor;
        QVERIFY(Drop(session->platform.Main(), {GV_SAMPLES "/truck.obx"}));
        QCOMPARE(editor.object.vertexCount, 58u);
        QVERIFY(session->platform.Main().windowTitle().endsWith("truck.obx"));

        // One drop can carry several files: the texture and the vehicle are both loaded, and by
        // the texture window, although the object before them went to the main window.
        QVERIFY(Drop(session->platform.Texture(), {GV_SAMPLES "/truck.pcx", GV_SAMPLES "/truck.vhx"}));
        QCOMPARE(editor.texturePath, std::string(GV_SAMPLES "/truck.pcx"));
        QVERIFY(editor.vehicle.atomCount > 0);
        QVERIFY(boxes.isEmpty());

        // An unsupported file is still accepted as a drop. The refusal comes as a message box, and
        // the object loaded earlier keeps its 58 vertices.
        QVERIFY(Drop(session->platform.Main(), {GV_SAMPLES "/../README.md"}));
        QCOMPARE(boxes, QStringList{"Unsupported file type."});
        QCOMPARE(editor.object.vertexCount, 58u);
    }

    void statusBarsShowTheDocumentsAndKeepTheViewSizes() {
        test::StoreWindowSizes(320, 256, 256, 256);  // a pixel a texel in the texture window
        QtSettingsStore store;
        auto session = Session(store);
        QtPlatform& platform = session->platform;
        // Measured before anything is loaded, to show later that the status bars took no space
        // from the views.
        const QSize mainSize = platform.Target(MAIN_WINDOW).size();
        const QSize textureSize = platform.Target(TEXTURE_WINDOW).size();
        QVERIFY(Drop(platform.Main(), {GV_SAMPLES "/truck.obx"}));
        // The status texts are read after one turn of the main loop has followed the drop.
        RunTurn(session->shell);
        QVERIFY(platform.Main().Status().isVisible());
        QVERIFY(platform.Texture().Status().isVisible());
        QVERIFY(platform.Main().Status().text().startsWith("58 vertices (0 selected), 30 faces (0 selected)"));
        QCOMPARE(platform.Target(MAIN_WINDOW).size(), mainSize);
        QCOMPARE(platform.Target(TEXTURE_WINDOW).size(), textureSize);
        // At one pixel a texel the view position (3, 4) is also texel (3, 4). The index after it
        // is left open, as it depends on the texture.
        QTest::mouseMove(&platform.Target(TEXTURE_WINDOW), QPoint(3, 4));
        QVERIFY(platform.Texture().Status().text().startsWith("Texel 3, 4: index "));
    }
};

QTEST_MAIN(FileDropTest)
#include "file_drop_test.moc"
