#include "app/qt/menu_bar.h"

#include <QApplication>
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

QAction* MakeAction(const CommandRow& row, QMenu* menu, QWidget& owner) {
    QAction* action = menu ? menu->addAction(QString::fromUtf8(row.text)) : new QAction(&owner);
    QList<QKeySequence> keys;
    for (const KeyStroke& key : row.keys)
        if (key.key != 0) keys.append(KeySequenceOf(key));
    action->setShortcuts(keys);
    action->setCheckable(row.checkable);
    action->setEnabled(row.enabled);
    return action;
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
        if (!action->shortcuts().isEmpty()) textureWindow.addAction(action);
        const int id = row.id;
        QObject::connect(action, &QAction::triggered, &mainWindow, [&shell, &textureWindow, id] {
            const bool fromTexture = QApplication::activeWindow() == &textureWindow;
            RunCommand(shell, id, fromTexture ? TEXTURE_WINDOW : MAIN_WINDOW);
        });
        built.actions[id] = action;
    }
    return built;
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
