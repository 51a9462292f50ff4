/*
 * Turns the editor's requests to its platform into calls on Qt Widgets: two windows, menus,
 * dialogs, clipboard, cursors and scroll bars. CreateWindows must run before the calls that reach
 * a window, as they use the pointers it fills, and the menu calls find their actions by command id
 * in the table it builds. Modal dialogs live on the stack and return their answer. Modeless ones
 * live on the heap, and a list of QPointers follows them, so that refreshing and closing pass over
 * those already gone.
 */
#include "app/qt/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "app/qt/cursors.h"
#include "app/qt/file_drop.h"
#include "app/qt/shortcuts_dialog.h"
#include "app/qt/window_placement.h"
#include "app/shell.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// "Label (patterns)": the dialog shows the label alone and filters by the
// patterns, which Qt separates by spaces.
QString FilterText(const FileFilter& filter) {
    // "GEO Files" with "*.geo;*.txt" gives "GEO Files (*.geo *.txt)".
    return QString::fromStdString(filter.label) + " (" + QString::fromStdString(filter.patterns).replace(';', ' ') + ")";
}

// A filter's text without the patterns in brackets at its end, as often as
// they are there: "GEO Files (*.geo) (*.geo)" and "GEO Files (*.geo)" both
// give "GEO Files".
QString WithoutPatterns(QString text) {
    static const QRegularExpression patterns(R"((\s*\([^()]*\))+\s*$)");
    return text.remove(patterns).trimmed();
}

// The filter the user left selected, 1-based. Qt gives its text whole or, with
// the details hidden, as the dialog shows it, by version; the names without
// their patterns tell the filters apart either way. The filter the dialog
// opened with when the text is none of them.
// The extension a name typed without one gets: the first pattern's of the
// filter selected ("*.glb" gives "glb"), the request's own under a filter of
// no one extension ("*.*").
QString SuffixOf(const FileDialogRequest& request, int filterIndex) {
    const QString fallback = QString::fromStdString(request.defaultExtension);
    // A position outside 1 to the number of filters, 0 among them, gives the request's own
    // extension.
    if (filterIndex < 1 || filterIndex > int(request.filters.size())) return fallback;
    // Of a list such as "*.glb;*.gltf" only "*.glb" goes on to the match.
    const QString first = QString::fromStdString(request.filters[filterIndex - 1].patterns).section(';', 0, 0);
    static const QRegularExpression single(R"(^\*\.([A-Za-z0-9]+)$)");
    const QRegularExpressionMatch match = single.match(first);
    return match.hasMatch() ? match.captured(1) : fallback;
}

// Compares names without patterns on both sides and returns the position counted from 1, so the
// second filter gives 2. Of two filters with the same name the first one wins.
int ChosenFilter(const QString& chosen, const QStringList& filters, int opened) {
    const QString name = WithoutPatterns(chosen);
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (WithoutPatterns(filters[i]) == name) return int(i) + 1;
    return opened;
}

// Red is in the lowest byte and blue in the third: 0x00FF8000 is red 0, green 128, blue 255.
QColor FromColorref(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The reverse of FromColorref; the top byte stays 0 and the colour's alpha is dropped.
uint32_t ToColorref(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

}  // namespace

// The cursors are drawn at the largest whole pixel ratio of the screens.
QtPlatform::QtPlatform()
    : runBox([](QMessageBox& box) { return box.exec(); }),
      cursors(MakeCursorTable(std::max(1, int(std::ceil(qApp->devicePixelRatio() - 0.01))))) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::CreateWindows(Shell& shell, bool firstStart) {
    // A copy: showing the windows reports their first sizes, which Qt keeps
    // within two thirds of the screen, into the settings.
    const Settings settings = shell.editor.settings;
    mainWindow = std::make_unique<MainWindow>(shell, QSize(settings.mainClientWidth, settings.mainClientHeight));
    textureWindow = std::make_unique<TextureWindow>(shell, QSize(settings.texClientWidth, settings.texClientHeight));
    // Both windows must exist by now, as the menus are built against them, and the keys are
    // applied to the menus made here.
    menus = BuildMenuBar(mainWindow->Menus(), *mainWindow, *textureWindow, shell);
    ApplyKeys(menus, settings.keys);
    mainWindow->setMinimumWidth(mainWindow->Menus().minimumSizeHint().width());  // every title fits a row
    AcceptFileDrops(*mainWindow, shell);
    AcceptFileDrops(*textureWindow, shell);
    mainWindow->adjustSize();
    textureWindow->adjustSize();
    textureWindow->show();
    mainWindow->show();
    // The remembered sizes are client sizes, whatever the frames add.
    ResizeClient(MAIN_WINDOW, settings.mainClientWidth, settings.mainClientHeight);
    // Comes after both windows are shown and laid out, because ResizeClient works out the frame
    // from their present sizes.
    ResizeClient(TEXTURE_WINDOW, settings.texClientWidth, settings.texClientHeight);
    if (firstStart) {
        const ScreenArea area = AvailableScreen();
        mainWindow->move(area.left, area.top);
    }
    // The main window must have its final place before the texture window is put beside it.
    KeepOnScreen(*mainWindow);
    // QRect's right edge is the last pixel inside: a frame at x 0 and 800 wide has its top right
    // at 799, and the added 1 starts the texture window at 800.
    textureWindow->move(mainWindow->frameGeometry().topRight() + QPoint(1, 0));
    KeepOnScreen(*textureWindow);
    mainWindow->activateWindow();
}

TargetWidget& QtPlatform::Target(int window) {
    return window == MAIN_WINDOW ? mainWindow->Target() : textureWindow->Target();
}

// The window that owns a message box or takes a title; whatever is not TEXTURE_WINDOW gets the
// main window.
QWidget* QtPlatform::Window(int window) {
    if (window == TEXTURE_WINDOW) return textureWindow.get();
    return mainWindow.get();
}

bool QtPlatform::WaitAndDispatch(std::optional<std::chrono::steady_clock::time_point> deadline) {
    return wait.Wait(deadline);
}

// The clock on which WaitAndDispatch's deadlines are given; it never runs backwards when the
// system time is changed.
std::chrono::steady_clock::time_point QtPlatform::Now() { return std::chrono::steady_clock::now(); }

void QtPlatform::Present(int window, const uint32_t* pixels, int width, int height, ThreadPool* threads) {
    Target(window).Present(pixels, width, height, threads);
}

void QtPlatform::SetTitle(int window, const std::string& title) {
    Window(window)->setWindowTitle(QString::fromStdString(title));
}

void QtPlatform::ResizeClient(int window, int width, int height) {
    if (window == MAIN_WINDOW) return mainWindow->ResizeClient(QSize(width, height));
    QWidget* top = Window(window);
    // What surrounds the drawing area, kept as it is: a 420 x 360 window around a 400 x 300 target
    // has 20 x 60, so a request for 512 x 512 makes the window 532 x 572.
    const QSize frame = top->size() - Target(window).size();
    top->resize(QSize(width, height) + frame);
}

void QtPlatform::ShowMessage(const std::string& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, text::PROGRAM_TITLE,
                    QString::fromStdString(text), QMessageBox::Ok, mainWindow.get());
    // Goes through runBox like the two questions below, so that a replaced runner answers for all
    // three; the button pressed makes no difference here.
    runBox(box);
}

bool QtPlatform::AskYesNo(int window, const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, Window(window));
    // Only Yes gives true; whatever else the runner returns counts as no.
    return runBox(box) == QMessageBox::Yes;
}

SaveAnswer QtPlatform::AskSaveChanges(int window, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(text::PROGRAM_TITLE), QString::fromStdString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Window(window));
    box.setDefaultButton(QMessageBox::Save);
    // Escape and closing the box both count as Cancel, so work is discarded only by the button
    // that says so.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (runBox(box)) {
        case QMessageBox::Save: return SaveAnswer::Save;
        case QMessageBox::Discard: return SaveAnswer::Discard;
        default: return SaveAnswer::Cancel;
    }
}

std::optional<FileChoice> QtPlatform::ChooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(mainWindow.get(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDir));
    QStringList filters;
    for (const FileFilter& filter : request.filters) filters << FilterText(filter);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    // The request counts filters from 1 and the list from 0; a position out of range leaves the
    // dialog on the filter Qt selects itself.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Covers the filter the dialog opens with; the connection below changes the extension when the
    // user picks another filter.
    dialog.setDefaultSuffix(SuffixOf(request, request.filterIndex));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(SuffixOf(request, ChosenFilter(chosen, filters, request.filterIndex)));
    });
    // A current file that names its folder opens the dialog there.
    if (!request.initialPath.empty()) {
        const QFileInfo current(QString::fromStdString(request.initialPath));
        // "/maps/a.geo" opens /maps with a.geo filled in, while a bare "a.geo" has no folder to
        // give and stays in the request's initialDir.
        if (request.initialPath.find_first_of("/\\") != std::string::npos) dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FileChoice{dialog.selectedFiles().front().toStdString(),
                      ChosenFilter(dialog.selectedNameFilter(), filters, request.filterIndex)};
}

std::optional<uint32_t> QtPlatform::ChooseColor(uint32_t initial, std::array<uint32_t, 16>& customColors) {
    // Qt keeps the custom colours for the whole application, not per dialog, so they are loaded
    // before the dialog is made and read back after it closes.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, FromColorref(customColors[i]));
    QColorDialog dialog(FromColorref(initial), mainWindow.get());
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Read before the answer is looked at: custom colours the user defined are kept even when the
    // dialog is cancelled.
    for (int i = 0; i < 16; ++i) customColors[i] = ToColorref(QColorDialog::customColor(i));
    if (!chosen) return std::nullopt;
    return ToColorref(dialog.selectedColor());
}

bool QtPlatform::RunDialog(DialogForm& form) {
    // The form moves into the dialog and is assigned back below whatever the answer; without that
    // the caller would be left with a moved-from form, also after Cancel.
    FormDialog dialog(std::move(form), true, mainWindow.get());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    form = dialog.Form();
    return accepted;
}

void QtPlatform::ShowDialog(DialogForm form) {
    // A closed dialog deletes itself and leaves a null pointer behind; clearing those out at each
    // new dialog keeps the list from growing.
    std::erase_if(modelessDialogs, [](const QPointer<FormDialog>& dialog) { return dialog.isNull(); });
    auto* dialog = new FormDialog(std::move(form), false, mainWindow.get());
    // Nothing else deletes the dialog when the user closes it; the main window, its parent, takes
    // any still open along when it goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    modelessDialogs.push_back(dialog);
    dialog->show();
}

void QtPlatform::RefreshDialogs() {
    for (const QPointer<FormDialog>& dialog : modelessDialogs)
        if (dialog) dialog->RefreshFromDocuments();
}

void QtPlatform::CloseDialogs() {
    for (const QPointer<FormDialog>& dialog : modelessDialogs)
        if (dialog) {
            dialog->Detach();
            // Deleted at once, since a dialog deleted through close() would wait for the event
            // loop and could outlive this call. The deletion only nulls the pointer in the list,
            // so the loop can go on.
            delete dialog.data();
        }
    modelessDialogs.clear();
}

std::string QtPlatform::ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtPlatform::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtPlatform::Beep() { QApplication::beep(); }

// A command without a menu item is passed over, as it is in SetEnabled and SetItemText.
void QtPlatform::SetChecked(int commandId, bool on) {
    if (const auto it = menus.actions.find(commandId); it != menus.actions.end()) it->second->setChecked(on);
}

void QtPlatform::SetSubmenuChecked(const std::string& menuPlace, bool on) {
    const auto it = menus.menus.find(menuPlace);
    if (it == menus.menus.end()) return;
    // A submenu's own action is not checkable by default, so it is made so before the mark is set;
    // doing it again on later calls changes nothing.
    it->second->menuAction()->setCheckable(true);
    it->second->menuAction()->setChecked(on);
}

void QtPlatform::SetEnabled(int commandId, bool on) {
    if (const auto it = menus.actions.find(commandId); it != menus.actions.end()) it->second->setEnabled(on);
}

void QtPlatform::SetItemText(int commandId, const std::string& text) {
    const auto it = menus.actions.find(commandId);
    if (it == menus.actions.end()) return;
    it->second->setText(QString::fromStdString(text));
    // An empty text hides the item, and the next text that is not empty brings it back.
    it->second->setVisible(!text.empty());
}

// The dialog's result is only returned; the menus keep their keys until SetShortcuts is called.
std::optional<KeyBindings> QtPlatform::EditShortcuts(const KeyBindings& current) {
    ShortcutsDialog dialog(current, mainWindow.get());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Keys();
}

void QtPlatform::SetShortcuts(const KeyBindings& bindings) { ApplyKeys(menus, bindings); }

// Qt only names this folder and does not create it, so it may not exist yet.
std::string QtPlatform::StateFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString();
}

// The screen under the pointer, where a window manager opens new windows.
ScreenArea QtPlatform::AvailableScreen() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // No screen is found when the pointer lies outside them all; the primary one stands in, and
    // without even that the area is a default one.
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    return {area.left(), area.top(), area.width(), area.height()};
}

void QtPlatform::SetCursor(int interactionMode) {
    // The mask keeps the index within the 16 cursors: 17 gives 1 and -1 gives 15. Both windows
    // then get the same cursor.
    const QCursor& cursor = cursors[static_cast<size_t>(interactionMode) & 15];
    mainWindow->Target().setCursor(cursor);
    textureWindow->Target().setCursor(cursor);
}

void QtPlatform::SetStatusText(int window, const std::string& text) {
    QLabel& status = window == MAIN_WINDOW ? mainWindow->Status() : textureWindow->Status();
    status.setText(QString::fromStdString(text));
    status.setToolTip(status.text());  // a narrow window cuts the line
}

void QtPlatform::SetScrollBars(const ScrollBarState& bars) {
    const auto set = [](QScrollBar& bar, int maximum, int position) {
        // The range goes before the value, which Qt cuts to the range in force: with an old
        // maximum of 100, a position of 250 set first would end at 100 even if the new maximum is
        // 300.
        bar.setRange(0, maximum);
        bar.setValue(position);
        bar.setVisible(maximum > 0);
    };
    set(textureWindow->Horizontal(), bars.maxH, bars.posH);
    set(textureWindow->Vertical(), bars.maxV, bars.posV);
}

}  // namespace gv
