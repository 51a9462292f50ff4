#pragma once
#include <QAction>
#include <QMenu>
#include <map>
#include <string>

#include "app/command_table.h"
#include "app/key_bindings.h"
#include "app/qt/wrapping_menu_bar.h"

namespace gv {

struct Shell;

// The menus and actions made from the command table, by identifier and by
// menu place.
struct MenuBar {
    std::map<int, QAction*> actions;
    std::map<std::string, QMenu*> menus;
};

// The key that opens the first menu.
inline constexpr KeyStroke MENU_KEY{0x79, 0};  // F10

// Fills the main window's menu bar row by row and gives both windows the
// shortcuts. A triggered action runs its command for the active window. An
// accelerator keeps its Alt+letter over a title's mnemonic; F10 opens the
// first menu.
MenuBar BuildMenuBar(WrappingMenuBar& bar, QWidget& mainWindow, QWidget& textureWindow, Shell& shell);

// Every action takes its keys from these, shown in the menus at once.
void ApplyKeys(MenuBar& built, const KeyBindings& keys);

// Alt and the mnemonic letter of a menu bar title.
bool ClashesWithMnemonic(KeyStroke stroke);

}  // namespace gv
