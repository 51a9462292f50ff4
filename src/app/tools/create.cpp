#include <array>

#include "app/shell.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

constexpr int VARIANT_SPRITE = 1, VARIANT_LINE = 2, VARIANT_TRIANGLE = 3;
constexpr uint32_t SPRITE_RADIUS = 0xA0000;  // 10.0
constexpr uint32_t LINE_RADIUS = 0x50000;    // 5.0 at each end

// A left release on a vertex: its index + 1, or 0. A release with Shift or
// Ctrl still down picks nothing.
uint32_t PickedVertex(Shell& shell) {
    const Editor& editor = shell.editor;
    if (!LeftReleased(editor.input)) return 0;
    return PickVertexOnRelease(editor.object, *shell.frame, PointerOf(editor.input), BUTTON_LEFT);
}

// Appends the record after the last face; its material word is paintColor
// as it is, the palette index landing in the colour bits. A new face is
// shown and not selected, whatever its slot held before.
bool AppendFace(Shell& shell, std::span<const uint32_t> record) {
    ObjectRecord& object = shell.editor.object;
    auto end = countFaces(object, shell.messages);
    if (!end) return false;
    const int index = object.stats.faceCount;
    if (!AppendFaceRecord(object, *end, record)) {
        shell.messages.ShowMessage(text::TOO_MANY_FACES);
        return false;
    }
    object.faceSelected[index] = 0;
    object.faceHidden[index] = 0;
    return true;
}

void CreateSprite(Shell& shell, uint32_t v) {
    ObjectRecord& object = shell.editor.object;
    const uint32_t record[] = {FACE_SPRITE, shell.editor.paintColor, SPRITE_RADIUS, v, 640, 640, 1920, 1920};
    if (AppendFace(shell, record)) ++object.stats.spriteCount;
}

// The vertex joins the picks of a line or triangle, marked as selected.
void AddPick(Editor& editor, uint32_t v) {
    if (editor.toolStep < 0 || editor.toolStep >= 3) editor.toolStep = 0;
    editor.object.vertexSelected[v] = 1;
    editor.toolPicks[size_t(editor.toolStep++)] = int32_t(v);
}

void Unmark(Editor& editor, int picks) {
    for (int k = 0; k < picks; ++k) editor.object.vertexSelected[size_t(editor.toolPicks[size_t(k)])] = 0;
}

// Two picks make a line unless they are the same vertex; either way the
// marks go.
void CreateLine(Shell& shell, uint32_t v) {
    Editor& editor = shell.editor;
    AddPick(editor, v);
    if (editor.toolStep < 2) return;
    const auto& p = editor.toolPicks;
    if (p[0] != p[1]) {
        const uint32_t record[] = {FACE_LINE,      editor.paintColor, LINE_RADIUS, LINE_RADIUS, uint32_t(p[0]),
                                   uint32_t(p[1]), 640,               640,         3200,        1280};
        if (AppendFace(shell, record)) ++editor.object.stats.lineCount;
    }
    Unmark(editor, 2);
    editor.toolStep = 0;
}

// Three picks make a triangle in pick order. Picks that repeat a vertex make
// none and stay marked, so the user sees what was picked.
void CreateTriangle(Shell& shell, uint32_t v) {
    Editor& editor = shell.editor;
    AddPick(editor, v);
    if (editor.toolStep < 3) return;
    editor.toolStep = 0;
    const auto& p = editor.toolPicks;
    if (p[0] == p[1] || p[0] == p[2] || p[1] == p[2]) return;
    const uint32_t record[] = {FACE_TRIANGLE, editor.paintColor, uint32_t(p[0]), uint32_t(p[1]), uint32_t(p[2]),
                               640,           640,               640,            3200,           3200,
                               640};
    if (AppendFace(shell, record)) ++editor.object.stats.triangleCount;
    Unmark(editor, 3);
}

}  // namespace

void MainCreateTool(Shell& shell) {
    const uint32_t picked = PickedVertex(shell);
    if (picked == 0) return;
    Editor& editor = shell.editor;
    const uint32_t v = picked - 1;
    if (editor.toolVariant == VARIANT_SPRITE) CreateSprite(shell, v);
    else if (editor.toolVariant == VARIANT_LINE) CreateLine(shell, v);
    else if (editor.toolVariant == VARIANT_TRIANGLE) CreateTriangle(shell, v);
    editor.redrawPending = true;
}

}  // namespace gv
