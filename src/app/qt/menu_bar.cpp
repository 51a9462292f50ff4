#include "app/qt/menu_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <cctype>

#include "app/qt/virtual_keys_qt.h"
#include "app/shell.h"

namespace gv {

namespace {

QMenu* MenuAt(MenuBar& built, WrappingMenuBar& bar, const std::string& place) {
    if (const auto it = built.menus.find(place); it != built.menus.end()) return it->second;
    const std::string parent = ParentPlace(place);
    const QString title = QString::fromUtf8(LastTitle(place));
    QMenu* menu = parent.empty() ? bar.addMenu(title) : MenuAt(built, bar, parent)->addMenu(title);
    built.menus[place] = menu;
    return menu;
}

QList<QKeySequence> SequencesOf(const CommandKeys& keys) {
    QList<QKeySequence> sequences;
    for (const KeyStroke& key : keys)
        if (key.key != 0) sequences.append(KeySequenceOf(key));
    return sequences;
}

QAction* MakeAction(const CommandRow& row, QMenu* menu, QWidget& owner) {
    QAction* action = menu ? menu->addAction(QString::fromUtf8(row.text)) : new QAction(&owner);
    action->setShortcuts(SequencesOf(DefaultKeys(row.id)));
    action->setCheckable(row.checkable);
    action->setEnabled(row.enabled);
    return action;
}

// Alt and a letter that is both an accelerator and a menu bar title's
// mnemonic (Alt+V: Rotate C&W and "&View") is the accelerator's, as the
// accelerator table comes before the menu. A menu bar row that has the
// keyboard (a menu was closed with Escape, or Alt was tapped) would see two
// shortcuts for the key and run neither; it gives the keyboard back to the
// view and the command runs.
class AcceleratorsFirst : public QObject {
public:
    AcceleratorsFirst(QWidget& window, std::map<int, QAction*> actions, const KeyBindings& keys)
        : QObject(&window), window(window), actions(std::move(actions)), keys(keys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* row = qobject_cast<QMenuBar*>(watched);
        if (!row || row->window() != &window) return false;
        const KeyStroke stroke = KeyStrokeOf(*static_cast<QKeyEvent*>(event));
        const auto command = CommandForKey(keys, stroke);
        if (!command || !ClashesWithMnemonic(stroke)) return TakeForTheMenu(*row, *static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyPress) {
            if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->centralWidget())
                main->centralWidget()->setFocus(Qt::ShortcutFocusReason);
            actions.at(*command)->trigger();
        }
        event->accept();
        return true;
    }

private:
    // While a row has the keyboard, a letter picks a title there, as in the
    // menu loop: no accelerator without Ctrl takes it first.
    static bool TakeForTheMenu(QMenuBar& row, QKeyEvent& event) {
        if (event.type() != QEvent::ShortcutOverride || !row.hasFocus()) return false;
        if (event.modifiers() & Qt::ControlModifier || event.text().isEmpty()) return false;
        event.accept();
        return true;
    }

    QWidget& window;
    const std::map<int, QAction*> actions;
    const KeyBindings& keys;
};

// F10 opens the first menu and the arrows go on from there, as on the desktop.
void AddMenuKey(WrappingMenuBar& bar, QWidget& mainWindow) {
    auto* key = new QAction(&mainWindow);
    key->setShortcut(KeySequenceOf(MENU_KEY));
    mainWindow.addAction(key);
    QObject::connect(key, &QAction::triggered, &bar, [&bar] {
        if (!bar.Rows().empty() && !bar.Titles().isEmpty()) bar.Rows().front()->setActiveAction(bar.Titles().front());
    });
}

}  // namespace

MenuBar BuildMenuBar(WrappingMenuBar& bar, QWidget& mainWindow, QWidget& textureWindow, Shell& shell) {
    MenuBar built;
    for (const CommandRow& row : CommandTable()) {
        QMenu* menu = *row.menu ? MenuAt(built, bar, row.menu) : nullptr;
        if (row.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = MakeAction(row, menu, mainWindow);
        if (!menu) mainWindow.addAction(action);
        textureWindow.addAction(action);  // any command may be given a key
        const int id = row.id;
        QObject::connect(action, &QAction::triggered, &mainWindow, [&shell, &textureWindow, id] {
            const bool fromTexture = QApplication::activeWindow() == &textureWindow;
            RunCommand(shell, id, fromTexture ? TEXTURE_WINDOW : MAIN_WINDOW);
        });
        built.actions[id] = action;
    }
    qApp->installEventFilter(new AcceleratorsFirst(mainWindow, built.actions, shell.editor.settings.keys));
    AddMenuKey(bar, mainWindow);
    return built;
}

void ApplyKeys(MenuBar& built, const KeyBindings& keys) {
    for (const auto& [id, action] : built.actions) action->setShortcuts(SequencesOf(KeysOf(keys, id)));
}

bool ClashesWithMnemonic(KeyStroke stroke) {
    if (stroke.modifiers != MOD_ALT) return false;
    for (const CommandRow& row : CommandTable()) {
        const std::string top = std::string(row.menu).substr(0, std::string(row.menu).find('>'));
        const size_t amp = top.find('&');
        if (amp != std::string::npos && amp + 1 < top.size() &&
            std::toupper(static_cast<unsigned char>(top[amp + 1])) == stroke.key)
            return true;
    }
    return false;
}

}  // namespace gv
