/*
 * Runs the Qt editor through its real windows and checks what the user would see and what the
 * editor stores. Each slot that needs the editor starts a session through Session, which records
 * message boxes and answers them instead of showing them. The test then sends keys, mouse events
 * or commands and compares editor state, widgets and settings with fixed expectations. Settings
 * live in a temporary folder and are cleared before each slot, so a test that needs stored values
 * writes them before it starts a session. A dialog that blocks is handled by a zero timer queued
 * before the call that opens it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/qt/cursors.h"
#include "app/first_start.h"
#include "app/qt/editor_session.h"
#include "app/qt/qt_settings_store.h"
#include "app/session/main_loop.h"
#include "app/virtual_keys.h"
#include "model/message_texts.h"
#include "app/qt/form_dialog.h"
#include "qt_test_support.h"

using namespace gv;

namespace {

// The menu bar as it reads: "Title": "item", —, "Submenu" ["item", ...],
// with greyed items marked and hidden ones left out.
QString Describe(const QList<QAction*>& actions) {
    // Calls itself for each submenu, so nesting shows as nested brackets: a menu Create holding
    // Sprite and Line reads as "Create" ["Sprite", "Line"]. Ampersands stay in the text, so a
    // changed mnemonic also shows as a difference.
    QStringList parts;
    for (QAction* action : actions) {
        if (!action->isVisible()) continue;
        // Separators have to be caught before the quoting below, or they would read as items of
        // their own.
        if (action->isSeparator()) {
            parts << QString::fromUtf8("\u2014");
            continue;
        }
        QString part = "\"" + action->text() + "\"";
        // The bracketed submenu goes in before the disabled mark, and the expected strings must
        // keep that order.
        if (action->menu()) part += " [" + Describe(action->menu()->actions()) + "]";
        if (!action->isEnabled()) part += " (disabled)";
        parts << part;
    }
    return parts.join(", ");
}

// One entry per title, in bar order, compared character for character. The raw strings need the
// delimiter word because the text itself contains a closing parenthesis followed by a quote, as in
// "&Sphere (Y)", which would end a plain raw literal.
const char* const MENU_BAR[] = {
    R"menu("&File": "&New Object", "&Open Object...", "&Merge Object...", "&Save Object", "Save Object &As...", —, "New Vehicle", "Open Vehicle...", "Save Vehicle As...", —, "New Texture", "Open &Texture...", "Save T&exture", "Sa&ve Texture As...", —, "&Recent Files" ["(none)"], —, "E&xit")menu",
    R"menu("&Edit": "&Undo", "R&edo", —, "&Select", "&Move texture", "&Zoom texture", "&Rotate texture", "Select &3D", "&Paint", "Create" ["Sprite", "Line", "Face"], "Flatten faces", "&Vehicle" ["&Vertices", "&Links", "&Faces"], "&Object" ["&Weld vertices", "&Break edge", "&Turn edge", "&Hard edge"], "Shadow", —, "&Color...")menu",
    R"menu("&Texture": "P&lace" ["&X", "&Y", "&Z", —, "&View", "X Cylinder", "Y Cylinder", "Z Cylinder", "&Sphere (Y)", —, "Y Cylinder (view)", "X Cylinder (view)", "Z Cylinder (view)", "Sphere (view)"], —, "Flip &X", "Flip &Y", "Rotate &CCW", "Rotate C&W", —, "&Set Color...", "Set &Alpha...", —, "Paint &Edges", "Paint &Polygons", "A&utoColor", "New dirt triangle", "Del dirt triangle", —, "Convert colors")menu",
    R"menu("&Object": "&Flip" ["Flip X", "Flip Y", "Flip Z"], "&Rotate" ["Rotate X 90°", "Rotate Y 90°", "Rotate Z 90°"], "&Center" ["Center X", "Center Y", "Center Z", "Center", "Center car"], "&Move Vertices...", "Re&size vertices...", "&Rotate Vertices...", —, "Fli&p Faces", "&Double Faces", "D&elete Faces", "Delete &Invalid Faces", —, "Add Vertex...", "Move Vertices &Home", "Delete &Vertices", "Del &Unused Vertices", "&LOD reduction...", "Recalculate &normals", "Optimize Object", "&Duplicate vertices", —, "Verte&x properties...", "F&ace properties...", "&Object properties...")menu",
    R"menu("Ve&hicle": "&Atom properties...", "&Link properties...", —, "Create A&tom", "Delete Atom", "Delete Link", —, "Re&size...", "Re&orient", "Convert from &Object", "Convert to Object", —, "Move Atom &Home", "&Normalize Link", "Normalize All Links", "Set Forces", —, "Set vertices relative", "Update rel. coords", "Move relative vertices", "Clear relative vertices", —, "&Check Vehicle...", "&Drop Test...")menu",
    R"menu("&Select": "&All", "&None", "&Invert", "&Hide", "&Unhide", —, "&Faces" ["&None", "&All", "&Invert", —, "same &Env.level", "same &Alpha", —, "&Hide", "&Unhide"], "&Vertices" ["&None", "&All", "&Invert", —, "&Hide", "&Unhide"], "&STs" ["&None", "&All", "&Invert", —, "&Hide" (disabled), "&Unhide" (disabled)], —, "Copy", "Paste")menu",
    R"menu("&View": "&Selected" ["&Wireframe", "&Flat", "&Gouraud", "&Textured", "Gour&aud-textured" (disabled)], "&Unselected" ["&Wireframe", "&Flat", "&Gouraud", "&Textured", "Gour&aud-textured" (disabled)], "&Vertices" ["&None", "&Dot", "&Plus", "&Cross"], —, "&Culling", "&Grid", "&Normals", "&Rel.vertices", "&Links", "Atom&faces", "Scroll &Bars", "Show B&indings", —, "&Reset object", "Reset camera", "Reset Texture (256x256)", "&Whole Texture", "Texture X2", "Texture /2", —, "Left", "Right", "Up", "Down", "Frame &All", —, "Tools...", "Options...", "&Keyboard Shortcuts...", "Colors" ["Background...", "Grid...", —, "Edges...", "Sel. edges..."])menu",
    R"menu("&Help": "&About")menu",
};

// Copies of what a message box showed, taken while it was open. They are values, so they can be
// checked after the box is gone.
struct Box {
    QString text, caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

}  // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, which runs once first, and
// init, which runs before every test. The members are shared by all slots, so what one test leaves
// in them must be cleared in init.
class EditorWindowTest : public QObject {
    Q_OBJECT

private:
    // Deleted from disk with the test object, so files written by one session are still there for
    // the next session in the same test.
    QTemporaryDir settingsDir;
    // Boxes in the order they were raised. Sessions append here through the hook set in Session,
    // so a test that starts several sessions and counts boxes has to clear it between them.
    std::vector<Box> boxes;

    // A session on the test's own settings whose boxes are answered `answer`.
    std::unique_ptr<EditorSession> Session(QtSettingsStore& store, int answer = QMessageBox::No) {
        // The session is on the heap so that a test can end it early and start another in the same
        // variable, as the first-run test does.
        auto session = std::make_unique<EditorSession>(store);
        // Stands in for running the box, which would otherwise wait for a user and hang the test.
        // The answer is captured by value because the hook is called long after this function has
        // returned.
        session->platform.runBox = [this, answer](QMessageBox& box) {
            boxes.push_back({box.text(), box.windowTitle(), box.icon(), box.standardButtons()});
            return answer;
        };
        // Started only after the hook is in place, so a box raised during the start is recorded
        // and answered too.
        session->Start({});
        return session;
    }
    // Qt matches window shortcuts against the active window, and activation is finished by the
    // window system later. Key tests therefore wait here before sending shortcuts.
    static void Activate(QWidget& window) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    void initTestCase() { test::UseSettingsFolder(settingsDir); }
    // The first-run test relies on this clearing, since it expects a store that does not exist
    // yet.
    void init() {
        test::ClearSettings();
        boxes.clear();
    }

    void menuBarReadsAsDesigned() {
        QtSettingsStore store;
        auto session = Session(store);
        // With every command present only the items greyed by design stay greyed.
        for (int id = FIRST_COMMAND; id <= LAST_COMMAND; ++id)
            if (!CommandAvailable(session->shell, id)) SetCommand(session->shell, id, [](Shell&, int) {});
        // The handlers added above came after the session had set its menus, so the greying has to
        // be worked out again. Only absent commands were filled in, so the session's own handlers
        // stay as they are.
        ShowCommandAvailability(session->shell);

        const QList<QAction*> menus = session->platform.Main().Menus().Titles();
        // Checked before the loop because the loop runs over the menus and indexes MENU_BAR, which
        // has eight entries. A ninth title would otherwise read past its end.
        QCOMPARE(menus.size(), 8);
        for (int i = 0; i < menus.size(); ++i)
            QCOMPARE("\"" + menus[i]->text() + "\": " + Describe(menus[i]->menu()->actions()),
                     QString::fromUtf8(MENU_BAR[i]));
        const auto& actions = session->platform.Menus().actions;
        // The list comparison also fixes the order: Ctrl+S is the first key and F2 the second, as
        // in the command table.
        QCOMPARE(actions.at(CMD_SAVE_OBJECT)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+S"), QKeySequence("F2")}));
        // The keypad modifier is part of the key, so the asterisk of the main keyboard does not
        // count as this shortcut.
        QCOMPARE(actions.at(CMD_WHOLE_TEXTURE)->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk));
    }

    // Adds no handlers of its own, unlike the menu bar test, so the enabled state comes from the
    // commands the session itself provides. Hiding STs is the opposite case: it stays greyed even
    // when every command has a handler.
    void itemsThisBuildCannotRunAreGreyed() {
        QtSettingsStore store;
        auto session = Session(store);
        const auto& actions = session->platform.Menus().actions;
        QVERIFY(actions.at(CMD_OPEN_OBJECT)->isEnabled());
        QVERIFY(actions.at(CMD_SELECT_INVERT)->isEnabled());
        QVERIFY(actions.at(CMD_OPEN_TEXTURE)->isEnabled());
        QVERIFY(actions.at(CMD_SET_ALPHA)->isEnabled());
        QVERIFY(actions.at(CMD_ABOUT)->isEnabled());
        QVERIFY(!actions.at(CMD_STS_HIDE)->isEnabled());
    }

    void firstRunTakesTheScreenAndOpensTheViewsAtTheDefaults() {
        QtSettingsStore store;
        // The precondition for the first-start path: with a stored file the sizes would come from
        // there, as the end of this test shows.
        QVERIFY(!store.Exists());
        auto session = Session(store);
        QtPlatform& platform = session->platform;
        QCOMPARE(platform.Main().objectName(), QString("GVX_MainWinClass"));
        QCOMPARE(platform.Texture().objectName(), QString("GVX_TexWinClass"));
        // The expected sizes are computed from the screen in use with the function for first-start
        // sizes, so the test does not depend on one screen resolution.
        Settings expected;
        UseFirstStartSizes(expected, platform.AvailableScreen());
        const QSize mainSize(expected.mainClientWidth, expected.mainClientHeight);
        const QSize textureSize(expected.texClientWidth, expected.texClientHeight);
        // Guards against an expectation that is itself too small, which the two comparisons below
        // would not notice.
        QVERIFY(mainSize.width() > 320 && mainSize.height() > 256);
        QCOMPARE(platform.Target(MAIN_WINDOW).size(), mainSize);
        QCOMPARE(platform.Target(TEXTURE_WINDOW).size(), textureSize);
        QCOMPARE(platform.Texture().windowTitle(), QString(" (%1X%2)").arg(textureSize.width()).arg(textureSize.height()));
        // The frame counts here, not the client area: borders and title bar must fit on the screen
        // as well.
        for (QWidget* window : {static_cast<QWidget*>(&platform.Main()), static_cast<QWidget*>(&platform.Texture())})
            QVERIFY2(window->screen()->availableGeometry().contains(window->frameGeometry()),
                     qPrintable(window->objectName()));
        QCOMPARE(platform.Main().windowTitle(), QString("Gorvan Car Editor v2.2.2 - "));
        const Qt::WindowFlags flags = platform.Texture().windowFlags();
        // The test on the combined mask passes only if all four bits are off, so the texture
        // window offers no close, minimize, maximize or system menu.
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowSystemMenuHint)));
        // QRect::right() is the last column inside the frame, x + width - 1. A main frame at x 0
        // that is 100 wide gives 99, so a texture window at 100 or more does not overlap it.
        QVERIFY(platform.Texture().x() > platform.Main().frameGeometry().right());
        QCOMPARE(platform.Texture().y(), platform.Main().frameGeometry().top());

        const auto& actions = platform.Menus().actions;
        // With no stored settings these marks show the built-in defaults, one command at a time so
        // that a failure names its id.
        for (int id : {CMD_MODE_SELECT, CMD_SELECTED_TEXTURED, CMD_UNSELECTED_WIREFRAME, CMD_MARKER_DOT, CMD_CULLING,
                       CMD_NORMALS, CMD_LINKS, CMD_REL_VERTICES, CMD_SCROLL_BARS})
            QVERIFY2(actions.at(id)->isChecked(), qPrintable(QString::number(id)));
        QVERIFY(!actions.at(CMD_GRID)->isChecked());

        // Once stored, the sizes win.
        session.reset();
        // Written only after the first session has been destroyed, so nothing that session still
        // has to do can replace these sizes.
        test::StoreWindowSizes(400, 300, 200, 100);
        // A fresh store and session stand for the next start of the program; now the stored sizes
        // are used and the screen is not asked.
        QtSettingsStore again;
        session = Session(again);
        QCOMPARE(session->platform.Target(MAIN_WINDOW).size(), QSize(400, 300));
        QCOMPARE(session->platform.Target(TEXTURE_WINDOW).size(), QSize(200, 100));
    }

    void windowsStartOnTheScreenWhateverTheSettings() {
        // The texture window would start right of a wide main window, past the
        // screen's edge; one larger than the screen keeps its corner on it.
        for (const auto& [texWidth, texHeight] : {std::pair{400, 300}, std::pair{3000, 2000}}) {
            // The values are written directly under the names the store reads, and sync() puts
            // them on disk before the store is created. No height is set for the main window, so
            // that one keeps its default.
            QSettings settings("Taldreth", "Editor");
            settings.setValue("Width", 700);
            settings.setValue("TexWidth", texWidth);
            settings.setValue("TexHeight", texHeight);
            settings.sync();
            QtSettingsStore store;
            auto session = Session(store);
            QtPlatform& platform = session->platform;
            // Each window is measured against the screen it is on, which need not be the same one
            // for both.
            for (QWidget* window : {static_cast<QWidget*>(&platform.Main()), static_cast<QWidget*>(&platform.Texture())}) {
                const QRect area = window->screen()->availableGeometry();
                const QRect frame = window->frameGeometry();
                QVERIFY2(area.contains(frame.topLeft()), qPrintable(window->objectName()));
                // Full containment can be asked only of a frame that fits. For a 3000 by 2000
                // texture window on a smaller screen, only the corner check above applies.
                if (frame.width() <= area.width() && frame.height() <= area.height())
                    QVERIFY2(area.contains(frame), qPrintable(window->objectName()));
            }
            // Moved, not resized (the platform may itself shrink a window larger than the screen).
            if (texWidth == 400) QCOMPARE(platform.Target(TEXTURE_WINDOW).size(), QSize(texWidth, texHeight));
        }
    }

    // A key bound to a command is used up by the menu action and must leave no trace in keyState,
    // which the tools read. Unbound keys take the other path and are recorded. The test sends both
    // kinds and looks at both places.
    void shortcutRunsItsCommandAndNeverReachesTheKeys() {
        QtSettingsStore store;
        auto session = Session(store);
        Editor& editor = *session->editor;
        TargetWidget& view = session->platform.Target(MAIN_WINDOW);
        Activate(session->platform.Main());

        // The spy must exist before the key is sent, as it counts only signals emitted after it
        // was made.
        QSignalSpy triggered(session->platform.Menus().actions.at(CMD_MODE_MOVE_TEXTURE), &QAction::triggered);
        QTest::keyClick(&view, Qt::Key_2);
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(editor.interactionMode, MODE_MOVE_TEXTURE);
        // Zero means that neither the down bit nor the pressed bit was set, so a tool polling the
        // keys does not act on the digit as well.
        QCOMPARE(int(editor.input.keyState['2']), 0);
        QVERIFY(session->platform.Menus().actions.at(CMD_MODE_MOVE_TEXTURE)->isChecked());
        QVERIFY(!session->platform.Menus().actions.at(CMD_MODE_SELECT)->isChecked());

        QTest::keyPress(&view, Qt::Key_Q);
        // A press sets two bits. The release below clears KEY_DOWN and leaves KEY_PRESSED, so a
        // key that has already gone up again can still be noticed.
        QCOMPARE(int(editor.input.keyState['Q']), KEY_DOWN | KEY_PRESSED);
        QTest::keyRelease(&view, Qt::Key_Q);
        QCOMPARE(int(editor.input.keyState['Q']), int(KEY_PRESSED));

        // Shift+X is no shortcut, so the tools see X; V opens the vertex
        // dialog and Alt+V is taken by its command.
        QTest::keyPress(&view, Qt::Key_X, Qt::ShiftModifier);
        QVERIFY(editor.input.keyState['X'] & KEY_DOWN);
        QString opened;
        // Queued before the key is sent because the dialog keeps keyClick from returning until it
        // closes; the timer fires inside the dialog's own event loop. If no dialog came up, the
        // lambda leaves the title empty and the comparison below fails.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            opened = dialog->windowTitle();
            static_cast<QDialog*>(dialog)->reject();
        });
        QTest::keyClick(&view, Qt::Key_V);
        // This test selects no vertex and the title names vertex 0. The field test further down
        // selects vertex 2 and gets that number in the title.
        QCOMPARE(opened, QString("Vertex 0 properties"));
        QTest::keyClick(&view, Qt::Key_V, Qt::AltModifier);
        // Covers both uses of V, the plain one that opened the dialog and the one with Alt:
        // neither may show up in keyState.
        QCOMPARE(int(editor.input.keyState['V']), 0);
        QTest::keyClick(&view, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(int(editor.input.keyState[VK_MULTIPLY]), 0);
        // Keypad plus has no command here and belongs to the window itself, so unlike the keypad
        // asterisk it is recorded. After press and release only KEY_PRESSED remains.
        QTest::keyClick(&view, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(int(editor.input.keyState[VK_ADD]), int(KEY_PRESSED));

        TargetWidget& texture = session->platform.Target(TEXTURE_WINDOW);
        // The same shortcuts must work while the texture window is the active one, so the focus
        // moves there before the next key.
        Activate(session->platform.Texture());
        QTest::keyClick(&texture, Qt::Key_W);
        QCOMPARE(editor.interactionMode, MODE_OBJECT);
        QCOMPARE(int(editor.input.keyState['W']), 0);
    }

    // Alt+V is Rotate C&W wherever the keyboard is in the main window, also
    // on the menu bar after a menu was closed with Escape; the View menu opens
    // with Alt tapped and then V, or with F10 and the arrows.
    void altKeyIsTheAcceleratorsAndTheMenuOpensTheDesktopsWay() {
        // When two actions claim one key, Qt triggers neither properly and only logs a warning.
        // This turns that warning into a failure, which matters here because Alt+V could be both
        // an accelerator and the mnemonic of the View title.
        QTest::failOnWarning(QRegularExpression("Ambiguous shortcut"));
        QtSettingsStore store;
        auto session = Session(store);
        QtPlatform& platform = session->platform;
        Activate(platform.Main());
        // Counts over the whole test: one after Alt+V, and still one after Alt is tapped and V
        // follows, since that must open the menu instead.
        QSignalSpy rotated(platform.Menus().actions.at(CMD_ROTATE_STS_CW), &QAction::triggered);
        QMenu* file = platform.Menus().menus.at("&File");
        QMenu* view = platform.Menus().menus.at("&View");
        QMenuBar* row = platform.Main().Menus().Rows().front();
        // The title is clicked by position in its row, as a user would, so the menu is really
        // opened by the bar and not by the test.
        QTest::mouseClick(row, Qt::LeftButton, {}, row->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        // Sent to whatever holds the focus, since after Escape that may be the menu bar rather
        // than the view. Sending it straight to the view would miss the case being tested.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        QCOMPARE(rotated.count(), 1);
        QVERIFY(!view->isVisible());
        // Afterwards the keyboard belongs to the view again, so the next key reaches the tools.
        QCOMPARE(QApplication::focusWidget(), &platform.Target(MAIN_WINDOW));

        // Alt pressed and released with nothing in between moves the focus to the menu bar. The V
        // that follows carries no modifier and is read there as the mnemonic of View.
        QTest::keyClick(&platform.Target(MAIN_WINDOW), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(rotated.count(), 1);
        QTest::keyClick(view, Qt::Key_Escape);
        // The first Escape closes the open menu, the second leaves the menu bar, so that F10 below
        // starts from the view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());

        QTest::keyClick(&platform.Target(MAIN_WINDOW), Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());
        // Left from File goes round to the last title, Help, and on to View.
        for (int step = 0; step < 2; ++step) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_Escape);
    }

    void modalDialogShowsItsFieldsAndOkWritesBack() {
        QtSettingsStore store;
        auto session = Session(store);
        ObjectRecord& object = session->editor->object;
        object.vertexCount = 3;
        // One and a half in fixed point, multiplied before dividing so that the integer division
        // loses nothing. The field must show it as 1.500.
        object.vertices[2].x = 3 * FIXED_ONE / 2;
        // The selection decides which vertex the dialog edits; the index must stay below the count
        // of 3 set above.
        object.vertexSelected[2] = 1;
        QStringList seen;
        // RunCommand does not return while the dialog is open, so the reading, typing and clicking
        // must be queued first. The texts are collected in a list and compared later; without a
        // dialog the list stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen << dialog->windowTitle();
            for (const char* id : {"1008", "1009", "1010"})
                if (auto* edit = dialog->findChild<QLineEdit*>(id)) seen << edit->text();
            // Widgets are found by object name, which is the numeric id of the form field.
            auto* y = dialog->findChild<QLineEdit*>("1009");
            y->clear();
            // The number is followed by a word to show that only the leading number is read: -2.25
            // becomes -9 * FIXED_ONE / 4.
            QTest::keyClicks(y, "-2.25 units");
            QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        RunCommand(session->shell, CMD_VERTEX_PROPERTIES);
        QCOMPARE(seen, (QStringList{"Vertex 2 properties", "1.500", "0.000", "0.000"}));
        // The untouched field is converted to text and back as well, and must come out with the
        // same fixed-point value.
        QCOMPARE(object.vertices[2].x, 3 * FIXED_ONE / 2);
        QCOMPARE(object.vertices[2].y, -9 * FIXED_ONE / 4);
    }

    // Works on a FormDialog alone, without a session. Pixels go from the form's array into the
    // label when the dialog is built, and again after an event handler has changed the form.
    void pictureFieldShowsItsPixelsAndFollowsTheForm() {
        DialogForm form;
        form.caption = "Preview";
        DialogField picture = MakeField(7, FieldKind::PICTURE, "");
        picture.pictureWidth = 3;
        picture.pictureHeight = 2;
        // Stored row by row, so pixel (x, y) is at y * 3 + x: (1, 0) is entry 1, 0xFF8000, and (2,
        // 1) is entry 5, 0x123456.
        picture.picture = {0x000000, 0xFF8000, 0x0000FF, 0x00FF00, 0xFFFFFF, 0x123456};
        form.fields = {picture, CheckField(8, "Dither", false)};
        // Changes entry 1, the pixel at (1, 0), without touching the label; the dialog has to
        // carry the change over itself.
        form.onEvent = [](DialogForm& f, const DialogEvent&) {
            Field(f, 7).picture[1] = 0x00FFFF;
            return false;
        };
        FormDialog dialog(form, false, nullptr);
        auto* label = dialog.findChild<QLabel*>("7");
        QVERIFY(label);
        QCOMPARE(label->pixmap().size(), QSize(3, 2));
        // QImage::pixel returns alpha in the top byte, which the form's colors do not have, so the
        // mask leaves red, green and blue only.
        QCOMPARE(label->pixmap().toImage().pixel(1, 0) & 0xFFFFFF, 0xFF8000u);
        QCOMPARE(label->pixmap().toImage().pixel(2, 1) & 0xFFFFFF, 0x123456u);
        QTest::mouseClick(dialog.findChild<QCheckBox*>("8"), Qt::LeftButton);
        QCOMPARE(label->pixmap().toImage().pixel(1, 0) & 0xFFFFFF, 0x00FFFFu);
    }

    void modelessDialogLeavesTheLoopRunningAndActsAtOnce() {
        QtSettingsStore store;
        auto session = Session(store);
        Camera& camera = session->editor->camera;
        // Returns at once even though the window stays open, so no timer is needed here. The
        // second call opens a second window and does not raise the first.
        RunCommand(session->shell, CMD_OPTIONS);
        RunCommand(session->shell, CMD_OPTIONS);
        // QPointer turns null when its dialog is deleted, which is how the test later tells a
        // destroyed window from a hidden one.
        QList<QPointer<QDialog>> options;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() &&
                                                                 dialog->windowTitle() == "Options")
                options << dialog;
        QCOMPARE(options.size(), 2);
        QVERIFY(!options[0]->isModal());
        auto* distance = options[0]->findChild<QLineEdit*>("1037");
        // The camera distance is fixed point with 16 fraction bits, and the field shows only the
        // whole units.
        QCOMPARE(distance->text(), QString::number(camera.cameraDistance >> 16));
        distance->clear();
        QTest::keyClicks(distance, "500");
        // Already in force after typing, with no button pressed: 500 in the field is 500 *
        // FIXED_ONE in the camera.
        QCOMPARE(camera.cameraDistance, 500 * FIXED_ONE);
        QTest::mouseClick(options[0]->findChild<QPushButton*>("2"), Qt::LeftButton);
        // Objects given to deleteLater() go only when a deferred delete event is delivered. No
        // event loop runs here to do that, so the events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(options[0].isNull());  // closed and gone
        // Closing the window takes nothing back, because the edit was applied when it was typed.
        QCOMPARE(camera.cameraDistance, 500 * FIXED_ONE);
        // The other one follows the camera when it is activated.
        Activate(*options[1]);
        QCOMPARE(options[1]->findChild<QLineEdit*>("1037")->text(), QString("500"));
    }

    // The findings list: a row chosen with the mouse reaches the handler, and
    // a change recorded while the window is open refills it.
    void checkVehicleListsChoosesAndRefreshes() {
        QtSettingsStore store;
        auto session = Session(store);
        VehicleRecord& vehicle = session->editor->vehicle;
        // Two atoms and no link between them give the check something to report: two rows, the
        // second of them about atom 1.
        vehicle.atomCount = 2;
        vehicle.atoms[1] = {FIXED_ONE, 0, 0};
        RunCommand(session->shell, CMD_CHECK_VEHICLE);
        QDialog* check = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() &&
                                                                 dialog->windowTitle() == "Check Vehicle")
                check = dialog;
        QVERIFY(check && !check->isModal());
        auto* list = check->findChild<QListWidget*>("1000");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("error: atom 1 has no link"));
        // Item views take mouse events on their viewport, and visualItemRect() uses the viewport's
        // coordinates, so both refer to the same origin.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(vehicle.currentAtom, 1);
        // Appends a link between atoms 0 and 1 in the first free slot and raises the count, which
        // removes the cause of the findings.
        vehicle.links[vehicle.linkCount++] = {0, 1, FIXED_ONE, NEW_LINK_FORCE, 0, 2 * FIXED_ONE};
        // The vehicle was changed directly, so the change has to be announced. This is the call
        // after which the open window refills its list.
        RecordChange(session->shell, "Link");
        QCOMPARE(list->count(), 0);
        QCOMPARE(check->findChild<QLabel*>("1001")->text(), QString("Nothing found."));
    }

    void mouseIsRecordedWithTheButtonFlags() {
        QtSettingsStore store;
        auto session = Session(store);
        InputState& input = session->editor->input;
        TargetWidget& texture = session->platform.Target(TEXTURE_WINDOW);
        QTest::mousePress(&texture, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
        QCOMPARE(input.mouseWindow, TEXTURE_WINDOW);
        QCOMPARE(input.mouseX, 30);
        QCOMPARE(input.mouseY, 40);
        // Button and modifier share one flags word, so a press with Shift held sets two bits in
        // it.
        QCOMPARE(input.mouseButtons, BUTTON_RIGHT | BUTTON_SHIFT);
        // Released without the modifier, so both bits must go and the word returns to zero. A
        // release has to replace the flags and not just remove the button.
        QTest::mouseRelease(&texture, Qt::RightButton, Qt::NoModifier, QPoint(31, 40));
        QCOMPARE(input.mouseButtons, 0u);
        QTest::mouseDClick(&texture, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
        // Tests the one bit and not the whole word, because a double click may set other button
        // flags beside it.
        QVERIFY(input.mouseButtons & DBLCLK_LEFT);
        QCOMPARE(session->platform.Target(MAIN_WINDOW).cursor().shape(), Qt::BitmapCursor);
    }

    void wheelAndMiddleButtonAreRecorded() {
        QtSettingsStore store;
        auto session = Session(store);
        InputState& input = session->editor->input;
        TargetWidget& view = session->platform.Target(MAIN_WINDOW);
        // Built by hand because the test needs control of both deltas: pixels, as touchpads send,
        // and angle, in which one notch of a common wheel is 120.
        const auto wheel = [&](QPoint pixels, QPoint angle) {
            QWheelEvent event(QPointF(50, 60), view.mapToGlobal(QPointF(50, 60)), pixels, angle, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&view, &event);
        };
        wheel({}, {0, 120});
        // With no pixel delta the angle is taken as it is, so one notch gives 120 units.
        QCOMPARE(input.wheelUnits, 120);
        QCOMPARE(input.mouseX, 50);
        QCOMPARE(input.mouseY, 60);
        wheel({0, -10}, {0, -120});  // the pixels win, and a turn back drops the rest
        // The 120 units from before are not added in. Since the direction changed, the total is
        // the new movement alone, counted from its 10 pixels and not from its angle.
        QCOMPARE(input.wheelUnits, -10 * WHEEL_UNITS_PER_PIXEL);
        QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(7, 8));
        QCOMPARE(input.mouseButtons, BUTTON_MIDDLE);
        QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(9, 8));
        QCOMPARE(input.mouseButtons, 0u);
    }

    void cursorsAreDrawnAtTheScreensPixelRatio() {
        for (int scale : {1, 2}) {
            const std::array<QCursor, 16> cursors = MakeCursorTable(scale);
            const QCursor& pencil = cursors[MODE_PAINT];
            // The hot spot is given in logical pixels, so it stays at the lower left corner of the
            // 32-pixel grid although the picture doubles at scale 2.
            QCOMPARE(pencil.hotSpot(), QPoint(0, 31));  // in the 32-pixel grid either way
            // At scale 1 the cursor carries a bitmap and at scale 2 a pixmap, so the picture is
            // read from whichever one holds it.
            const QPixmap picture = scale == 1 ? QPixmap::fromImage(pencil.bitmap().toImage()) : pencil.pixmap();
            // At scale 2 this is 64 by 64 pixels with a ratio of 2, which still covers 32 by 32 on
            // the screen.
            QCOMPARE(picture.size(), QSize(32 * scale, 32 * scale));
            QCOMPARE(picture.devicePixelRatio(), qreal(scale));
        }
    }

    // The picture can be narrower than the widget that shows it: at 643 the drawing is 640 wide
    // and the three columns left over are black. The test follows this from the settings through
    // the drawn image and the painted widget to the screen.
    void resizingTo643GivesA640WideTarget() {
        QtSettingsStore store;
        auto session = Session(store);
        Editor& editor = *session->editor;
        editor.settings.view.colorBackground = 0x3366CC;
        session->platform.ResizeClient(MAIN_WINDOW, 643, 300);
        // The resize reaches the editor as an event, so the queue has to be emptied before the
        // settings are read.
        QCoreApplication::processEvents();
        QCOMPARE(session->platform.Target(MAIN_WINDOW).width(), 643);
        QCOMPARE(editor.settings.mainClientWidth, 640);
        QCOMPARE(editor.settings.mainClientHeight, 300);
        // The resize only marks the picture as out of date; the drawing happens in the turn run
        // below.
        QVERIFY(editor.redrawPending);
        RunTurn(session->shell);
        const QImage& shown = session->platform.Target(MAIN_WINDOW).Shown();
        QCOMPARE(shown.size(), QSize(640, 300));
        const QImage painted = session->platform.Target(MAIN_WINDOW).grab().toImage();
        QCOMPARE(painted.pixel(0, 0), QColor(0x33, 0x66, 0xCC).rgb());
        // The last column and row of the picture: 639 is still background, while 641 lies in the
        // strip beside it.
        QCOMPARE(painted.pixel(639, 299), QColor(0x33, 0x66, 0xCC).rgb());
        QCOMPARE(painted.pixel(641, 10), QColor(Qt::black).rgb());
        // The window on the screen shows it too: there the frame is written
        // straight into the window's store.
        QCoreApplication::processEvents();
        MainWindow& main = session->platform.Main();
        // The grab below covers the whole main window, menu bar included, so positions in the view
        // are shifted by its offset there.
        const QPoint origin = session->platform.Target(MAIN_WINDOW).mapTo(&main, QPoint(0, 0));
        const QImage screen = main.screen()->grabWindow(main.winId()).toImage();
        QCOMPARE(screen.pixel(origin), QColor(0x33, 0x66, 0xCC).rgb());
        QCOMPARE(screen.pixel(origin + QPoint(639, 299)), QColor(0x33, 0x66, 0xCC).rgb());
        QCOMPARE(screen.pixel(origin + QPoint(641, 10)), QColor(Qt::black).rgb());
    }

    void closingAsksAreYouSure() {
        QtSettingsStore store;
        for (const int answer : {QMessageBox::No, QMessageBox::Yes}) {
            // Each pass starts its own session but adds to the same list, and the count of one box
            // below holds only if the list starts empty.
            boxes.clear();
            auto session = Session(store, answer);
            session->platform.Main().close();
            QCOMPARE(session->editor->quitRequested, answer == QMessageBox::Yes);
            // True for either answer: closing the window never hides it directly. A Yes only sets
            // quitRequested, and the end of the program follows from that flag.
            QVERIFY(session->platform.Main().isVisible());
            QCOMPARE(boxes.size(), size_t(1));
            QCOMPARE(boxes[0].text, QString("Are you sure?"));
            QCOMPARE(boxes[0].caption, QString("Exit"));
            QCOMPARE(boxes[0].icon, QMessageBox::Question);
            QCOMPARE(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        }
    }

    void messagesAreCaptionedWithTheProgramTitle() {
        QtSettingsStore store;
        auto session = Session(store, QMessageBox::Ok);
        // An ordinary message leaves the program running, while the fatal one below also requests
        // the end. The order matters, as the flag must still be clear after the first.
        session->shell.messages.ShowMessage("Not a valid .OBX file.");
        QVERIFY(!session->editor->quitRequested);
        session->shell.messages.FatalError("Unhandled face type!");
        QVERIFY(session->editor->quitRequested);
        QCOMPARE(boxes.size(), size_t(2));
        QCOMPARE(boxes[0].caption, QString(text::PROGRAM_TITLE));
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[0].buttons, QMessageBox::Ok);
        QCOMPARE(boxes[1].icon, QMessageBox::Critical);
    }

    // The pump sleeps until input or its deadline, and tells which woke it.
    void theWaitEndsAtItsDeadlineOrAtInput() {
        QtSettingsStore store;
        auto session = Session(store);
        QtPlatform& platform = session->platform;
        const auto deadline = platform.Now() + std::chrono::milliseconds(20);
        // WaitAndDispatch returns true when an event woke it and false at the deadline, so the
        // loop first uses up whatever the start left queued. The limit of 100 keeps a steady
        // stream of events from holding the test here for good.
        int woken = 0;  // by what the start left waiting
        while (platform.WaitAndDispatch(deadline) && woken < 100) ++woken;
        QVERIFY(woken < 100);
        QVERIFY(platform.Now() >= deadline);

        bool handled = false;
        QTimer::singleShot(0, [&] { handled = true; });
        // So far off that only input can end the wait in reasonable time; the last check proves
        // that the timer did it and not the deadline.
        const auto far = platform.Now() + std::chrono::seconds(60);
        QVERIFY(platform.WaitAndDispatch(far));
        QVERIFY(handled);
        QVERIFY(platform.Now() < far);
    }

    void settingsAreWrittenAtExitAndReadAtTheNextStart() {
        {
            QtSettingsStore store;
            auto session = Session(store);
            // 501 is chosen because it cannot be kept: the width is rounded down to 500, and that
            // is what must be stored and used at the next start.
            session->platform.ResizeClient(MAIN_WINDOW, 501, 300);
            session->platform.ResizeClient(TEXTURE_WINDOW, 300, 200);
            QCoreApplication::processEvents();
            RunCommand(session->shell, CMD_GRID);
            // Queued before Run because Run returns only when the program ends. Boxes are answered
            // No in this session, so the exit command must end the run without needing a Yes,
            // unlike closing the window.
            QTimer::singleShot(0, [&] { RunCommand(session->shell, CMD_EXIT); });
            QCOMPARE(session->Run(), 0);
        }
        // Read with plain QSettings and not through the store, so the stored names are checked as
        // well as the values. The first session and its store are gone by now, as their block has
        // ended.
        QSettings written("Taldreth", "Editor");
        QCOMPARE(written.value("Width").toInt(), 500);
        QCOMPARE(written.value("Height").toInt(), 300);
        QCOMPARE(written.value("TexWidth").toInt(), 300);
        QCOMPARE(written.value("DrawGrid").toInt(), 1);
        QCOMPARE(written.value("ViewSel").toInt(), 3);
        QCOMPARE(written.value("Color_Background").toInt(), 0x808080);

        // Second half of the round trip: the new session must come up with the sizes and the grid
        // mark that the first one left.
        QtSettingsStore store;
        auto session = Session(store);
        QCOMPARE(session->platform.Target(MAIN_WINDOW).size(), QSize(500, 300));
        QCOMPARE(session->platform.Target(TEXTURE_WINDOW).size(), QSize(300, 200));
        QVERIFY(session->platform.Menus().actions.at(CMD_GRID)->isChecked());
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// a Q_OBJECT class defined in a .cpp file has no header to generate it from.
QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
