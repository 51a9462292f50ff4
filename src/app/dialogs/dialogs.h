#pragma once

namespace gv {

struct Shell;

// The dialogs of the Object, Vehicle, Texture, View and Help menus. Each
// fills its fields from the records, shows itself through the platform and,
// when confirmed, writes back through the operations. The double-click tools
// open the property dialogs through the same functions.

void OpenVertexProperties(Shell& shell);  // the first selected vertex, vertex 0 when none is
void OpenAddVertex(Shell& shell);
void OpenFaceProperties(Shell& shell);    // the first selected face, face 0 when none is
void OpenObjectProperties(Shell& shell);  // modeless, one at a time
void OpenAtomProperties(Shell& shell);    // the current atom
void OpenLinkProperties(Shell& shell);    // the current link
void OpenSetAlpha(Shell& shell);          // alpha settings applied to the selected faces

void OpenOffset(Shell& shell);
void OpenResizeObject(Shell& shell);
void OpenRotateObject(Shell& shell);
void OpenResizeVehicle(Shell& shell);
void OpenLodReduction(Shell& shell);  // modeless, one at a time
// Vehicle > Check Vehicle: the findings of the structure check, refreshed
// after each change; choosing one makes its items current. Modeless, one at a time.
void OpenVehicleCheck(Shell& shell);
void OpenOptions(Shell& shell);       // modeless, a new one each time
void OpenToolbox(Shell& shell);       // modeless, one at a time
void OpenAbout(Shell& shell);         // modeless
void OpenKeyboardShortcuts(Shell& shell);  // modal; the keys apply at once on OK
// Vehicle > Drop Test: modeless, one at a time; the views show its pose until it closes.
void OpenDropTest(Shell& shell);

}  // namespace gv
