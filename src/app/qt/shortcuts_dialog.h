#pragma once
#include <QDialog>
#include <QKeySequenceEdit>
#include <functional>
#include <optional>
#include <vector>

#include "app/key_bindings.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace gv {

// Takes one key with its modifiers, as the windows see it; a new key replaces
// the last.
class KeyCapture : public QKeySequenceEdit {
public:
    explicit KeyCapture(QWidget* parent);
    std::optional<KeyStroke> Stroke() const { return stroke; }
    std::function<void()> onChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent*) override {}

private:
    std::optional<KeyStroke> stroke;
};

// Every command with its keys, to give a command a key (Set replaces its keys,
// Add adds a second), clear or reset them. A key that another command holds,
// or that the menus use, is named before Set or Add take it.
class ShortcutsDialog : public QDialog {
public:
    ShortcutsDialog(const KeyBindings& start, QWidget* parent);
    const KeyBindings& Keys() const { return keys; }

private:
    void Connect(QDialogButtonBox& closing);
    void FitOnScreen();
    void Fill();
    void ShowKeys();
    QString ClashText(int id, KeyStroke stroke) const;
    void Update();
    void Filter(const QString& text);
    int Current() const;  // the selected command; 0 when none is
    void Change(const std::function<void(int id)>& change);

    KeyBindings keys;
    std::vector<int> ids;  // of the rows
    QLineEdit* find;
    QTableWidget* table;
    KeyCapture* capture;
    QLabel* clash;
    QPushButton *set, *add, *clear, *reset, *resetAll;
};

// The text of a command's keys: "Ctrl+S, F2".
QString KeysText(const CommandKeys& keys);

}  // namespace gv
