/*
 * Edits a vertex position or adds a vertex through one shared form of three coordinate fields. The
 * fields are read back only when RunDialog returns true, so a cancelled dialog leaves the object
 * as it was.
 */
#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"
#include "edit/vertex_single.h"

namespace gv {

namespace {

constexpr int ID_X = 1008, ID_Y = 1009, ID_Z = 1010;

DialogForm VertexForm(int shownVertex, const Vertex& vertex) {
    DialogForm form;
    form.caption = "Vertex " + std::to_string(shownVertex) + " properties";
    form.fields = {EditField(ID_X, "X:", DecimalText(vertex.x)), EditField(ID_Y, "Y:", DecimalText(vertex.y)),
                   EditField(ID_Z, "Z:", DecimalText(vertex.z))};
    AddOkCancel(form);
    return form;
}

// A field that does not start with a number keeps the value it showed.
void ReadPosition(const DialogForm& form, Vertex& vertex) {
    // Each coordinate falls back on its own: with "abc" in X and numbers in Y and Z, X stays and
    // the other two change.
    vertex.x = LeadingFixed(TextOf(form, ID_X)).value_or(vertex.x);
    vertex.y = LeadingFixed(TextOf(form, ID_Y)).value_or(vertex.y);
    vertex.z = LeadingFixed(TextOf(form, ID_Z)).value_or(vertex.z);
}

}  // namespace

// The normal is not touched: it is not shown.
void OpenVertexProperties(Shell& shell) {
    ObjectRecord& object = shell.editor.object;
    // This is a reference into the object's own table, so ReadPosition writes straight into the
    // document.
    Vertex& vertex = object.vertices[FirstSelectedVertex(object, shell.editor.dialogs.shownVertex)];
    DialogForm form = VertexForm(shell.editor.dialogs.shownVertex, vertex);
    if (shell.platform.RunDialog(form)) ReadPosition(form, vertex);
}

void OpenAddVertex(Shell& shell) {
    // This vertex supplies both the values first shown and the fallback for a field that cannot be
    // read.
    Vertex vertex;
    DialogForm form = VertexForm(shell.editor.dialogs.shownVertex, vertex);
    if (!shell.platform.RunDialog(form)) return;
    ReadPosition(form, vertex);
    AppendVertex(shell.editor.object, vertex.x, vertex.y, vertex.z, shell.messages);
}

}  // namespace gv
