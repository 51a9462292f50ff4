/*
 * Runs the weld, break, turn and hard-edge variants for one turn of the main window. Welding spans
 * several turns and keeps its progress in the editor's toolPicks and toolStep, while the other
 * three act at once on the edge under a released left button. A turn that picks nothing returns
 * before a redraw is requested.
 */
#include "app/shell.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"
#include "edit/edge_pick.h"
#include "edit/edge_split.h"
#include "edit/edge_turn.h"
#include "edit/hard_edge.h"
#include "edit/weld_tool.h"

namespace gv {

namespace {

constexpr int VARIANT_WELD = 1, VARIANT_BREAK = 2, VARIANT_TURN = 3, VARIANT_HARD = 4;

// Each released pick selects its vertex; the second welds the first into it.
void Weld(Shell& shell) {
    Editor& editor = shell.editor;
    if (!LeftReleased(editor.input)) return;
    const uint32_t picked = PickVertexOnRelease(editor.object, *shell.frame, PointerOf(editor.input), BUTTON_LEFT);
    if (picked == 0) return;
    // A step outside 0 and 1, such as 2, starts again at 0. The picks and the step are written
    // back after the call so that the next release goes on from there.
    ToolPicks tool{editor.toolPicks, editor.toolStep < 0 || editor.toolStep >= 2 ? 0 : editor.toolStep};
    WeldToolStep(editor.object, tool, int(picked), shell.messages);
    editor.toolPicks = tool.picks;
    editor.toolStep = tool.step;
    editor.redrawPending = true;
}

// The edge under a released left button, if there is one.
EdgePick ReleasedEdge(Shell& shell) {
    const Editor& editor = shell.editor;
    if (!LeftReleased(editor.input)) return {};
    return PickEdge(editor.object, *shell.frame, editor.input.mouseX, editor.input.mouseY, shell.messages);
}

}  // namespace

void MainObjectTool(Shell& shell) {
    Editor& editor = shell.editor;
    if (editor.toolVariant == VARIANT_WELD) {
        Weld(shell);
        return;
    }
    const EdgePick edge = ReleasedEdge(shell);
    if (!edge.found()) return;
    if (editor.toolVariant == VARIANT_BREAK) BreakEdge(editor.object, edge, shell.messages);
    else if (editor.toolVariant == VARIANT_TURN) TurnEdge(editor.object, edge.a, edge.b, shell.messages);
    else if (editor.toolVariant == VARIANT_HARD) HardEdge(editor.object, edge.a, edge.b, shell.messages);
    // Reached for every found edge, even when the variant matches none of the three.
    editor.redrawPending = true;
}

}  // namespace gv
