/*
 * Drives Save Object As and Save Texture As through Qt's own file dialog and checks which file, in
 * which format, lands on disk. The command blocks while its dialog is open, so a timer started
 * beforehand finds the dialog from inside that event loop and plays the user. Each test starts a
 * session with the sample object loaded and collects the text of message boxes instead of showing
 * them. What goes wrong inside the dialog comes back as a string, and an empty string means that
 * the dialog was filled in and Save was pressed.
 */
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <sstream>

#include "app/cli/file_info.h"
#include "app/command_ids.h"
#include "app/commands/open_files.h"
#include "formats/file_io.h"
#include "model/messages.h"
#include "qt_test_support.h"

using namespace gv;

namespace {

// What the user does in the file dialog: goes to the folder, picks a filter
// from its list, types a name and presses Save. A dialog without Qt's own
// widgets is cancelled.
void ChooseInDialog(QFileDialog* dialog, const QString& folder, int filterRow, const QString& name,
                    QString& failure) {
    // Qt's widget dialog gives its parts these object names, and findChild returns null where they
    // are absent. Rejecting the dialog then ends its modal loop, so the command returns instead of
    // waiting for a user.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!types || !edit) {
        failure = "no file dialog with a filter list and a name field";
        dialog->reject();
        return;
    }
    dialog->setDirectory(folder);
    // Home goes to row 0 whatever filter the dialog opened on, so filterRow presses of Down end on
    // the wanted row: none for row 0, two for row 2. Key presses make the combo box emit
    // activated, which setCurrentIndex would not do.
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 0; i < filterRow; ++i) QTest::keyClick(types, Qt::Key_Down);
    // A list shorter than expected leaves the index below filterRow. The dialog is still
    // completed, so that the command returns and the caller can report this text.
    if (types->currentIndex() != filterRow) failure = "filter " + QString::number(filterRow) + " not reached";
    // The name goes in after the filter, because Qt's save dialog may swap the extension of a name
    // already in the field when another filter is chosen.
    edit->setText(name);
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (!save) {
        failure = "no Save button";
        dialog->reject();
        return;
    }
    QTest::mouseClick(save, Qt::LeftButton);
}

// Drops whatever DescribeFile reports, so the tests judge a file by the text written to the
// stream.
struct SilentMessages : Messages {
    void ShowMessage(std::string_view) override {}
    void FatalError(std::string_view) override {}
};

// The first line of a file and what `gvedit --info` says of it.
QString Described(const QString& path) {
    std::ostringstream out;
    SilentMessages messages;
    // Four bytes are enough to tell "3DG4", "glTF" and "# gv" apart. They stand beside
    // DescribeFile's own lines, so a test can look for either kind of evidence in one string.
    const std::vector<uint8_t> start = ReadFileStart(path.toStdString(), 4);
    out << "start: " << std::string(start.begin(), start.end()) << '\n';
    DescribeFile(path.toStdString(), out, messages);
    return QString::fromStdString(out.str());
}

}  // namespace

// Save As through Qt's own file dialog: the filter left selected and the name
// typed decide what is written.
class FileDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsDir;
    // Shared by all tests and not emptied between data rows. The rows write distinct files
    // (car0.geo to car10.geo, body.* and wheel.*), so a file that is found was written by the row
    // that looks for it.
    QTemporaryDir saveDir;
    QStringList boxes;

    // Answers Yes to each message box and keeps its text, then loads the sample truck. The box
    // handler refers to this test object, so a session must not outlive it.
    std::unique_ptr<EditorSession> Session(QtSettingsStore& store) {
        auto session = test::StartedSession(store, [this](QMessageBox& box) {
            boxes << box.text();
            return int(QMessageBox::Yes);
        });
        // A named string, because the span only points at it while OpenFiles runs.
        const std::string truck = GV_SAMPLES "/truck.obx";
        OpenFiles(session->shell, std::span(&truck, 1));
        return session;
    }

    // Runs the command while the user answers its dialog, once it is shown.
    QString SaveThrough(EditorSession& session, int command, int filterRow, const QString& name) {
        // Stands unless the timer finds a dialog, so a command that returns without showing one is
        // reported too.
        QString failure = "no file dialog";
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            // Stopped before the dialog is worked, since events handled in there could otherwise
            // fire the timer again halfway through.
            poll.stop();
            failure.clear();
            ChooseInDialog(dialog, saveDir.path(), filterRow, name, failure);
        });
        poll.start(10);
        // Returns only once the dialog is closed. The timer's handler runs inside this call, while
        // the locals it captured by reference are still alive.
        RunCommand(session.shell, command);
        return failure;
    }

private slots:
    void initTestCase() {
        test::UseSettingsFolder(settingsDir);
        QVERIFY(saveDir.isValid());
    }
    // QTest calls this before each data row as well, so neither settings nor box texts pass from
    // one row to the next.
    void init() {
        test::ClearSettings();
        boxes.clear();
    }

    void saveObjectAsWritesWhatTheFilterAndTheNameChoose_data() {
        QTest::addColumn<int>("filterRow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");  // the file's name and what it holds
        // The order must match the dialog's filter list, as the index is used as the row to
        // select: 8 is glTF, 9 is OBJ and 10 is All Files.
        const char* const filters[] = {"GEO", "3DS", "ASC", "3D1", "3D2", "VHC", "VHD", "VHX", "glTF", "OBJ",
                                       "All Files"};
        // A .geo name is GEO under the GEO filter and the text export under every other.
        for (int row = 0; row < 11; ++row)
            QTest::newRow(filters[row]) << row << QString("car%1.geo").arg(row)
                                        << QString("car%1.geo %2").arg(row).arg(row == 0 ? "format: GEO" : "start: 3DG4");
        QTest::newRow("GEO, no extension") << 0 << "body" << "body.geo format: GEO";
        // A typed extension that names another format wins over the selected filter.
        QTest::newRow("GEO, an OBX name") << 0 << "body.obx" << "body.obx format: OBX";
        QTest::newRow("All Files, an ASC name") << 10 << "body.asc" << "body.asc format: ASC";
        // An empty last column stands for a refusal: one message box and no file.
        QTest::newRow("3DS, a 3DS name") << 1 << "body.3ds" << "";
        // The exports: the document stays the sample OBX.
        QTest::newRow("glTF, a GLB name") << 8 << "body.glb" << "body.glb start: glTF";
        QTest::newRow("OBJ, an OBJ name") << 9 << "body.obj" << "body.obj start: # gv";
        // A name without an extension takes the selected filter's.
        QTest::newRow("glTF, no extension") << 8 << "wheel" << "wheel.glb start: glTF";
        QTest::newRow("OBJ, no extension") << 9 << "wheel" << "wheel.obj start: # gv";
        QTest::newRow("All Files, no extension") << 10 << "wheel" << "wheel.geo start: 3DG4";
    }
    void saveObjectAsWritesWhatTheFilterAndTheNameChoose() {
        QFETCH(int, filterRow);
        QFETCH(QString, name);
        QFETCH(QString, written);
        QtSettingsStore store;
        auto session = Session(store);
        const QString path = saveDir.filePath(name);
        QCOMPARE(SaveThrough(*session, CMD_SAVE_OBJECT_AS, filterRow, name), QString());
        if (written.isEmpty()) {
            QCOMPARE(boxes, QStringList{"Function not supported."});
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        QVERIFY(boxes.isEmpty());
        // The column splits at its first space: "body.obj start: # gv" gives the file body.obj and
        // the expected text "start: # gv", whose own spaces stay. File names in this table
        // therefore cannot contain a space.
        const QString file = saveDir.filePath(written.section(' ', 0, 0));
        const QString described = Described(file);
        QVERIFY2(described.contains(written.section(' ', 1)), qPrintable(described));
        // Only .glb and .obj count as exports that leave the document's path alone. A .geo written
        // as 3DG4 text still becomes the session's object path, though it is left out of the
        // vertex count check.
        const bool exported = file.endsWith(".glb") || file.endsWith(".obj");
        if (!written.contains("3DG4") && !exported) QVERIFY2(described.contains("vertices: 58\n"), qPrintable(described));
        QCOMPARE(QString::fromStdString(session->editor->objectPath), exported ? QString(GV_SAMPLES "/truck.obx") : file);
    }

    // All three saves run in one session, so each later dialog opens with the state the previous
    // one left. The rows go 2, 1, 0, which makes the remembered filter change every time.
    void saveTextureAsWritesWhatTheFilterAndTheNameChoose() {
        QtSettingsStore store;
        auto session = Session(store);
        const QString png = saveDir.filePath("paint.png");
        QCOMPARE(SaveThrough(*session, CMD_SAVE_TEXTURE_AS, 2, "paint.png"), QString());
        // A PNG file starts with the byte 0x89 and the letters PNG, so its four bytes and the
        // newline added by Described end in "PNG\n".
        QVERIFY2(Described(png).contains("PNG\n"), qPrintable(Described(png)));
        // textureFilterIndex counts from one while the dialog's rows count from zero, so row 2 is
        // stored as 3.
        QCOMPARE(session->editor->textureFilterIndex, 3);
        const QString bmx = saveDir.filePath("paint.bmx");
        QCOMPARE(SaveThrough(*session, CMD_SAVE_TEXTURE_AS, 1, "paint.bmx"), QString());
        QVERIFY2(Described(bmx).contains("format: BMX"), qPrintable(Described(bmx)));
        // The texture dialog opens on the filter the user left selected.
        QCOMPARE(session->editor->textureFilterIndex, 2);
        const QString pcx = saveDir.filePath("paint.pcx");
        QCOMPARE(SaveThrough(*session, CMD_SAVE_TEXTURE_AS, 0, "paint.pcx"), QString());
        QVERIFY2(Described(pcx).contains("format: PCX"), qPrintable(Described(pcx)));
        QCOMPARE(session->editor->textureFilterIndex, 1);
        QVERIFY(boxes.isEmpty());
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
