/*
 * Tests the keyboard shortcuts dialog, both alone and opened from a running session, and the key
 * conversions behind it. The session test plays the user from a timer inside the modal dialog,
 * tries the new key in both windows, then starts a second session to see that the key was stored.
 * The tests of the dialog alone select a command by its name, press keys in the key field and
 * check the buttons, the clash text and the bindings from Keys(). The last test needs no window
 * and sends key codes to Qt and back.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/command_ids.h"
#include "app/qt/shortcuts_dialog.h"
#include "app/qt/virtual_keys_qt.h"
#include "app/virtual_keys.h"
#include "qt_test_support.h"

using namespace gv;

namespace {

// Column 0 holds a command's menu path, such as "File > Exit", and column 1 its keys. Searching by
// name keeps the tests independent of the table's order; -1 means that no row has the name.
int RowOf(QTableWidget& table, const QString& name) {
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 0)->text() == name) return row;
    return -1;
}

QPushButton* ButtonNamed(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove('&') == text) return button;
    return nullptr;
}

// What the user did in the dialog, and what it showed on the way.
struct Seen {
    QString clash, zCylinderKeys;
    // Set as the last step. The test expects zCylinderKeys to be empty, which is also its starting
    // value, so this flag is what tells a real result from a dialog that never came up.
    bool done = false;
};

// Gives "Select > All" Ctrl+A, which Z Cylinder holds, and presses OK.
void GiveSelectAllCtrlA(Seen& seen) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* table = dialog->findChild<QTableWidget*>("commands");
    // The row comes first, as the key and the Set button apply to the selected command.
    table->selectRow(RowOf(*table, "Select > All"));
    auto* key = dialog->findChild<QWidget*>("key");
    key->setFocus();
    QTest::keyClick(key, Qt::Key_A, Qt::ControlModifier);
    // Read before Set is pressed, while Z Cylinder still holds the key and the dialog names it as
    // the clash.
    seen.clash = dialog->findChild<QLabel*>("clash")->text();
    QTest::mouseClick(ButtonNamed(*dialog, "Set"), Qt::LeftButton);
    // Read after Set, to show that the former holder lost the key in the table at once.
    seen.zCylinderKeys = table->item(RowOf(*table, "Texture > Place > Z Cylinder"), 1)->text();
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) QTest::mouseClick(ok, Qt::LeftButton);
    seen.done = true;
}

}  // namespace

class ShortcutsDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsDir;

    static std::unique_ptr<EditorSession> Session(QtSettingsStore& store) {
        return test::StartedSession(store, [](QMessageBox&) { return int(QMessageBox::No); });
    }
    // Qt matches shortcuts against the active window, so a key sent to a window that is not active
    // yet might trigger nothing.
    static void Activate(QWidget& window) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    void initTestCase() { test::UseSettingsFolder(settingsDir); }
    void init() { test::ClearSettings(); }

    // A key changed in the dialog runs its new command in both windows at
    // once, no longer its old one, and is there at the next start.
    void aChangedKeyFiresItsNewCommand() {
        {
            // This store and session end with the block, so the pair created after it has only the
            // stored settings to go by.
            QtSettingsStore store;
            auto session = Session(store);
            Seen seen;
            // Queued before the command, which does not return while the dialog is open; the
            // dialog's own event loop then fires it.
            QTimer::singleShot(0, [&] { GiveSelectAllCtrlA(seen); });
            RunCommand(session->shell, CMD_KEYBOARD_SHORTCUTS);
            QVERIFY(seen.done);
            QVERIFY2(seen.clash.contains("\"Texture > Place > Z Cylinder\""), qPrintable(seen.clash));
            QCOMPARE(seen.zCylinderKeys, QString());

            const auto& actions = session->platform.Menus().actions;
            // Both windows are watched through the same two actions. Ctrl+A pressed once in each
            // must give 2 for Select All and 0 for the former holder.
            QSignalSpy selectAll(actions.at(CMD_SELECT_ALL), &QAction::triggered);
            QSignalSpy zCylinder(actions.at(CMD_PLACE_Z_CYLINDER), &QAction::triggered);
            Activate(session->platform.Main());
            QTest::keyClick(&session->platform.Target(MAIN_WINDOW), Qt::Key_A, Qt::ControlModifier);
            Activate(session->platform.Texture());
            QTest::keyClick(&session->platform.Target(TEXTURE_WINDOW), Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(selectAll.count(), 2);
            QCOMPARE(zCylinder.count(), 0);
            // The shortcut used up the key press, so the editor must not believe that A is being
            // held down.
            QCOMPARE(int(session->editor->input.keyState['A']), 0);
            QCOMPARE(actions.at(CMD_SELECT_ALL)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
            QVERIFY(actions.at(CMD_PLACE_Z_CYLINDER)->shortcuts().isEmpty());
            // Run stays in the event loop until the program exits, so the Exit command has to be
            // queued before it.
            QTimer::singleShot(0, [&] { RunCommand(session->shell, CMD_EXIT); });
            QCOMPARE(session->Run(), 0);
        }
        QtSettingsStore store;
        auto session = Session(store);
        QCOMPARE(session->platform.Menus().actions.at(CMD_SELECT_ALL)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QVERIFY(session->platform.Menus().actions.at(CMD_PLACE_Z_CYLINDER)->shortcuts().isEmpty());
    }

    // Reset takes the table's keys back, Clear leaves none; F10 is the menus'.
    void resetClearAndTheMenuKey() {
        KeyBindings start;
        // Undo starts on Ctrl+J instead of its usual Ctrl+Z, so that Reset has something to take
        // back.
        SetKeys(start, CMD_UNDO, {KeyStroke{'J', MOD_CTRL}});
        ShortcutsDialog dialog(start, nullptr);
        auto* table = dialog.findChild<QTableWidget*>("commands");
        auto* key = dialog.findChild<QWidget*>("key");
        const int undo = RowOf(*table, "Edit > Undo");
        table->selectRow(undo);
        QTest::mouseClick(ButtonNamed(dialog, "Reset"), Qt::LeftButton);
        QCOMPARE(table->item(undo, 1)->text(), QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText));
        // Here changed holds only what differs from the default keys, so it is empty once Undo is
        // back on Ctrl+Z.
        QVERIFY(dialog.Keys().changed.empty());

        table->selectRow(RowOf(*table, "File > Save Object"));
        QTest::mouseClick(ButtonNamed(dialog, "Clear"), Qt::LeftButton);
        QCOMPARE(table->item(RowOf(*table, "File > Save Object"), 1)->text(), QString());
        // Clearing leaves the command with an empty key list of its own; it does not fall back to
        // the default key.
        QCOMPARE(KeysOf(dialog.Keys(), CMD_SAVE_OBJECT), CommandKeys{});

        // Three kinds of key in turn: F10 is refused and disables Set, Shift+Left brings a warning
        // that the windows lose it, and F4 is free, so the text goes away and Set is enabled
        // again.
        QTest::keyClick(key, Qt::Key_F10);
        QVERIFY(!ButtonNamed(dialog, "Set")->isEnabled());
        QVERIFY(dialog.findChild<QLabel*>("clash")->text().contains("menus"));
        QTest::keyClick(key, Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(dialog.findChild<QLabel*>("clash")->text().contains("the windows no longer see it"));
        QTest::keyClick(key, Qt::Key_F4);
        QCOMPARE(dialog.findChild<QLabel*>("clash")->text(), QString());
        QVERIFY(ButtonNamed(dialog, "Set")->isEnabled());
        QVERIFY(ButtonNamed(dialog, "Reset All")->isEnabled());
        // Save Object is still without keys at this point, so there is a change for Reset All to
        // undo.
        QTest::mouseClick(ButtonNamed(dialog, "Reset All"), Qt::LeftButton);
        QVERIFY(dialog.Keys().changed.empty());

        // A command the filter hides is no longer the one the buttons change.
        QVERIFY(ButtonNamed(dialog, "Clear")->isEnabled());
        QTest::keyClicks(dialog.findChild<QLineEdit*>("find"), "undo");
        QVERIFY(table->isRowHidden(RowOf(*table, "File > Save Object")));
        QVERIFY(!table->isRowHidden(undo));
        // The selected Save Object row is hidden now, so Clear and Set have no command to act on,
        // although both were enabled before the search.
        QVERIFY(!ButtonNamed(dialog, "Clear")->isEnabled());
        QVERIFY(!ButtonNamed(dialog, "Set")->isEnabled());
    }

    // Add gives a command with one key a second one (a command without keys
    // gets its first by Set); Clear takes them all.
    void addGivesASecondKeyAndClearTakesThemAll() {
        ShortcutsDialog dialog(KeyBindings{}, nullptr);
        auto* table = dialog.findChild<QTableWidget*>("commands");
        auto* key = dialog.findChild<QWidget*>("key");
        QPushButton* add = ButtonNamed(dialog, "Add");
        QPushButton* clear = ButtonNamed(dialog, "Clear");
        // Exit has no keys by default, so there is nothing to clear and no first key for Add to
        // join, even with the free key F4 entered.
        table->selectRow(RowOf(*table, "File > Exit"));
        QTest::keyClick(key, Qt::Key_F4);
        QVERIFY(!add->isEnabled());
        QVERIFY(!clear->isEnabled());

        const int undo = RowOf(*table, "Edit > Undo");
        table->selectRow(undo);
        QVERIFY(clear->isEnabled());
        QVERIFY(add->isEnabled());
        QTest::keyClick(key, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!add->isEnabled());  // its own key already
        QTest::keyClick(key, Qt::Key_F4);
        QTest::mouseClick(add, Qt::LeftButton);
        // Function keys have consecutive codes, so VK_F1 + 3 is F4. The added key goes after the
        // existing one, and the table lists them in that order.
        QCOMPARE(KeysOf(dialog.Keys(), CMD_UNDO), (CommandKeys{KeyStroke{'Z', MOD_CTRL}, KeyStroke{VK_F1 + 3, 0}}));
        QCOMPARE(table->item(undo, 1)->text(), QString("Ctrl+Z, F4"));
        QVERIFY(!add->isEnabled());  // two keys: Set replaces them
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(KeysOf(dialog.Keys(), CMD_UNDO), CommandKeys{});
        QVERIFY(!clear->isEnabled());
    }

    // Every key the windows know is given to its shortcut as the same key, so
    // a command keeps the key the user pressed in the dialog.
    void everyKeyMapsBackToItself() {
        // Covers each code that fits in a byte except 0, which VirtualKeyOf returns for a key it
        // does not know.
        for (int vk = 1; vk < 256; ++vk) {
            const QKeySequence sequence = KeySequenceOf({uint8_t(vk), 0});
            const QKeyCombination combination = sequence[0];
            QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
            const int back = VirtualKeyOf(event);
            // Codes unknown in both directions are passed over. One that Qt has a key for but that
            // does not convert back gives 0 here and fails against vk.
            if (back != 0 || combination.key() != Qt::Key_unknown) QCOMPARE(back, vk);
        }
    }
};

QTEST_MAIN(ShortcutsDialogTest)
#include "shortcuts_dialog_test.moc"
