/*
 * Translates keys between Qt's codes and Windows virtual-key codes, in both directions. A key
 * event goes through FromQt to a virtual key, which KeyStrokeOf packs with its modifiers; ToQt
 * turns a stroke's key back for a QKeySequence. Both directions read the same two tables, so a
 * pair added there changes both, and its place in the table decides which Qt key comes back.
 */
#include "app/qt/virtual_keys_qt.h"

#include <utility>

#include "app/virtual_keys.h"

namespace gv {

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose code is not their upper-case character. Shifted digits of a
// US layout give the digit's key, as Windows reports them.
constexpr KeyPair KEYS[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},        {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},  {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},  {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},   {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},      {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},     {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},       {Qt::Key_ParenRight, '0'},
};

// The numeric keypad's own keys.
constexpr KeyPair KEYPAD[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Slash, VK_DIVIDE},      {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
};

// The keypad is tried first, since Qt gives its keys the same codes as the main ones: Key_Plus is
// VK_ADD with keypad set and VK_OEM_PLUS without. A keypad key missing from KEYPAD, such as Enter,
// falls through to the lookups below.
int FromQt(int key, bool keypad) {
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
        for (const KeyPair& pair : KEYPAD)
            if (pair.qt == key) return pair.vk;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    // Both ranges run without gaps, so F5 becomes VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    for (const KeyPair& pair : KEYS)
        if (pair.qt == key) return pair.vk;
    return 0;
}

// The Qt key of a virtual key, and whether it is the keypad's: the first
// pair that gives it, so that each key maps back to itself.
std::pair<int, bool> ToQt(int vk) {
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return {Qt::Key_0 + (vk - VK_NUMPAD0), true};
    for (const KeyPair& pair : KEYPAD)
        if (pair.vk == vk) return {pair.qt, true};
    // Digits are answered before KEYS is searched, or '1' would come back as Key_Exclam.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return {vk, false};
    if (vk >= VK_F1 && vk < VK_F1 + 24) return {Qt::Key_F1 + (vk - VK_F1), false};
    // Several Qt keys can share a code and the order of KEYS picks one: VK_OEM_PLUS gives
    // Key_Equal, not Key_Plus.
    for (const KeyPair& pair : KEYS)
        if (pair.vk == vk) return {pair.qt, false};
    return {Qt::Key_unknown, false};
}

}  // namespace

int VirtualKeyOf(const QKeyEvent& event) {
    return FromQt(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

// On a US layout Ctrl+Shift+1 arrives as Key_Exclam and gives '1' with MOD_SHIFT and MOD_CTRL.
// Other modifiers are dropped; the keypad's shows in the key code itself. A key without a code
// gives key 0, with its flags still set.
KeyStroke KeyStrokeOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    uint8_t flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) flags |= MOD_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier)) flags |= MOD_CTRL;
    if (modifiers.testFlag(Qt::AltModifier)) flags |= MOD_ALT;
    return {static_cast<uint8_t>(VirtualKeyOf(event)), flags};
}

// A key that no range or table knows gives a sequence of Key_unknown, not an empty one.
QKeySequence KeySequenceOf(KeyStroke stroke) {
    const auto [key, keypad] = ToQt(stroke.key);
    Qt::KeyboardModifiers modifiers;
    // Without this VK_ADD would become the main keyboard's plus.
    if (keypad) modifiers |= Qt::KeypadModifier;
    if (stroke.modifiers & MOD_SHIFT) modifiers |= Qt::ShiftModifier;
    if (stroke.modifiers & MOD_CTRL) modifiers |= Qt::ControlModifier;
    if (stroke.modifiers & MOD_ALT) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace gv
