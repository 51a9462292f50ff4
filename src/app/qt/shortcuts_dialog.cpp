/*
 * Lets the user find a command, see its keys and change them, on a copy of the bindings that the
 * caller takes over after OK. The constructor makes the widgets, fills the table, connects the
 * signals and then sets the buttons' state. An edit changes the copy, rewrites the keys of every
 * row and works out the buttons and the clash text again. Table row n belongs to the command
 * ids[n], so rows must stay in the order in which Fill adds them.
 */
#include "app/qt/shortcuts_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>

#include "app/qt/menu_bar.h"
#include "app/qt/virtual_keys_qt.h"
#include "app/virtual_keys.h"

namespace gv {

namespace {

// Key 0 marks an empty place in CommandKeys, so a press that yields it is passed over like a lone
// modifier.
bool ModifierAlone(int key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == 0; }

QString StrokeText(KeyStroke stroke) { return KeySequenceOf(stroke).toString(QKeySequence::NativeText); }

QPushButton* Button(const char* text, QDialogButtonBox& box) {
    // The action role leaves the dialog open; only OK and Cancel end it.
    return box.addButton(QString::fromUtf8(text), QDialogButtonBox::ActionRole);
}

}  // namespace

// Empty places are left out: two keys read "Ctrl+S, F2", one stands alone, and none gives an empty
// text.
QString KeysText(const CommandKeys& keys) {
    QStringList texts;
    for (const KeyStroke& key : keys)
        if (key.key != 0) texts << StrokeText(key);
    return texts.join(", ");
}

KeyCapture::KeyCapture(QWidget* parent) : QKeySequenceEdit(parent) {}

// The key is taken as the windows' keys are, so that what is shown is what a
// shortcut will match; a modifier alone waits for its key.
void KeyCapture::keyPressEvent(QKeyEvent* event) {
    const KeyStroke pressed = KeyStrokeOf(*event);
    if (ModifierAlone(pressed.key)) return;
    // Each press replaces the last, as the base class, which would collect several into one
    // sequence, is not called. The stroke is stored before onChange runs, because the dialog's
    // Update reads it there.
    stroke = pressed;
    setKeySequence(KeySequenceOf(pressed));
    if (onChange) onChange();
}

ShortcutsDialog::ShortcutsDialog(const KeyBindings& start, QWidget* parent)
    : QDialog(parent), keys(start), find(new QLineEdit(this)), table(new QTableWidget(this)),
      capture(new KeyCapture(this)), clash(new QLabel(this)) {
    setWindowTitle("Keyboard Shortcuts");
    find->setPlaceholderText("Find a command");
    find->setObjectName("find");
    table->setObjectName("commands");
    capture->setObjectName("key");
    clash->setObjectName("clash");
    clash->setWordWrap(true);
    auto* edits = new QDialogButtonBox(this);
    set = Button("&Set", *edits);
    add = Button("&Add", *edits);
    clear = Button("C&lear", *edits);
    reset = Button("&Reset", *edits);
    resetAll = Button("Reset A&ll", *edits);
    auto* closing = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel("&Key:", this);
    label->setBuddy(capture);
    layout->addWidget(find, 0, 0, 1, 2);
    layout->addWidget(table, 1, 0, 1, 2);
    layout->addWidget(label, 2, 0);
    layout->addWidget(capture, 2, 1);
    layout->addWidget(clash, 3, 0, 1, 2);
    layout->addWidget(edits, 4, 0, 1, 2);
    layout->addWidget(closing, 5, 0, 1, 2);
    // Filling comes before connecting, so that no handler runs on a half-filled table, and Update
    // comes last because it needs the rows and all the buttons.
    Fill();
    Connect(*closing);
    FitOnScreen();
    Update();
}

void ShortcutsDialog::Connect(QDialogButtonBox& closing) {
    connect(find, &QLineEdit::textChanged, this, [this](const QString& text) { Filter(text); });
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] { Update(); });
    capture->onChange = [this] { Update(); };
    // The stroke can be read without a test because Update enables Set and Add only when there is
    // one.
    connect(set, &QPushButton::clicked, this, [this] { Change([this](int id) { SetKeys(keys, id, {*capture->Stroke()}); }); });
    connect(add, &QPushButton::clicked, this, [this] {
        // The first key stays and the new one takes the second place; Update enables Add only
        // while the first is taken and the second free.
        Change([this](int id) { SetKeys(keys, id, {KeysOf(keys, id)[0], *capture->Stroke()}); });
    });
    connect(clear, &QPushButton::clicked, this, [this] { Change([this](int id) { SetKeys(keys, id, {}); }); });
    connect(reset, &QPushButton::clicked, this, [this] { Change([this](int id) { ResetKeys(keys, id); }); });
    connect(resetAll, &QPushButton::clicked, this, [this] {
        // With no changes recorded, the commands are back at their default keys.
        keys = {};
        ShowKeys();
        Update();
    });
    connect(&closing, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(&closing, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Tall enough for many rows, but whole on the screen at any scale.
void ShortcutsDialog::FitOnScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry();
    // On 1080 available rows the height is 600, on 600 it is 540, which leaves a tenth for the
    // window's frame.
    resize(std::min(560, room.width()), std::min(600, room.height() * 9 / 10));
}

void ShortcutsDialog::Fill() {
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({"Command", "Keys"});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (const CommandRow& row : CommandTable()) {
        // Id 0 cannot be listed, as Current returns 0 for "no command selected".
        if (row.id == 0) continue;
        const int at = table->rowCount();
        table->insertRow(at);
        table->setItem(at, 0, new QTableWidgetItem(QString::fromUtf8(CommandName(row))));
        // Made empty here because ShowKeys expects an item in each row's second column.
        table->setItem(at, 1, new QTableWidgetItem);
        ids.push_back(row.id);
    }
    ShowKeys();
}

// Every row, as a change to one command can take a key from another.
void ShortcutsDialog::ShowKeys() {
    for (int at = 0; at < table->rowCount(); ++at) {
        QTableWidgetItem* item = table->item(at, 1);
        item->setText(KeysText(KeysOf(keys, ids[size_t(at)])));
        QFont font = item->font();
        font.setBold(keys.changed.contains(ids[size_t(at)]));  // the user's own
        item->setFont(font);
    }
}

// A selected command that the filter hides is no longer the one the buttons act on.
void ShortcutsDialog::Filter(const QString& text) {
    for (int at = 0; at < table->rowCount(); ++at)
        table->setRowHidden(at, !table->item(at, 0)->text().contains(text, Qt::CaseInsensitive));
    const auto rows = table->selectionModel()->selectedRows();
    // Clearing the selection signals a change, which runs Update and turns the command's buttons
    // off.
    if (!rows.isEmpty() && table->isRowHidden(rows.front().row())) table->clearSelection();
}

int ShortcutsDialog::Current() const {
    const auto rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : ids[size_t(rows.front().row())];
}

// What giving the key to the command would take from elsewhere.
QString ShortcutsDialog::ClashText(int id, KeyStroke stroke) const {
    const QString key = StrokeText(stroke);
    // Said even when no command is selected, since it holds for all of them; the notes below
    // depend on the command and can appear together.
    if (stroke == MENU_KEY) return key + " opens the menus; no command can have it.";
    if (id == 0) return {};
    QStringList notes;
    if (const auto holder = KeyHolder(keys, stroke, id))
        notes << key + " is the key of \"" + QString::fromUtf8(CommandName(*FindCommand(*holder))) +
                     "\"; given here, it leaves that command.";
    if (IsWindowKey(stroke))
        notes << key + " moves the camera or the texture view; given here, the windows no longer see it.";
    if (ClashesWithMnemonic(stroke)) notes << key + " also opens a menu; the command comes first.";
    return notes.join(' ');
}

// The clash of the key in the field is said before the key is given.
void ShortcutsDialog::Update() {
    const int id = Current();
    const auto stroke = capture->Stroke();
    const bool menuKey = stroke && *stroke == MENU_KEY;
    clash->setText(stroke ? ClashText(id, *stroke) : QString());
    const CommandKeys current = KeysOf(keys, id);
    const bool canGive = id != 0 && stroke && !menuKey;
    set->setEnabled(canGive);
    // Add needs a first key, a free second place and a stroke that differs from the first, so that
    // a command does not hold the same key twice.
    add->setEnabled(canGive && current[0].key != 0 && current[1].key == 0 && current[0] != *stroke);
    clear->setEnabled(id != 0 && current[0].key != 0);
    // Off when the keys already equal the defaults.
    reset->setEnabled(id != 0 && current != DefaultKeys(id));
    resetAll->setEnabled(!keys.changed.empty());
}

// The one way in for edits to the selected command: the change is made first, then the rows and
// buttons are refreshed from the result. Without a selection nothing happens.
void ShortcutsDialog::Change(const std::function<void(int id)>& change) {
    const int id = Current();
    if (id == 0) return;
    change(id);
    ShowKeys();
    Update();
}

}  // namespace gv
