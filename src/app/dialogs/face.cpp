#include "app/dialogs/colour_chooser.h"
#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"
#include "model/colour_conversions.h"

namespace gv {

namespace {

constexpr int ID_COLOR = 1029, ID_ALPHA = 1005;
// Vertex and radius fields of sprites and lines, by end.
constexpr int ID_VERTEX[2] = {1000, 1002}, ID_RADIUS[2] = {1001, 1003};
constexpr int ID_CORNER[3] = {1025, 1026, 1027};
constexpr int RADIUS_SHIFT = 12;  // the radius field is in sixteenths of a unit

DialogForm FaceForm(ConstFaceView face, int index) {
    DialogForm form;
    const std::string number = std::to_string(index);
    if (face.type() == FACE_TRIANGLE) {
        form.caption = "Triangle " + number + " properties";
        for (int k = 0; k < 3; ++k)
            form.fields.push_back(
                EditField(ID_CORNER[k], "Vertex " + std::to_string(k + 1) + ":", std::to_string(face.vertex(k))));
    } else {
        form.caption = (face.type() == FACE_SPRITE ? "Sprite " : "Line ") + number + " properties";
        for (int k = 0; k < face.vertexCount(); ++k) {
            form.fields.push_back(EditField(ID_VERTEX[k], "Vertex:", std::to_string(face.vertex(k))));
            form.fields.push_back(EditField(ID_RADIUS[k], "Radius:", std::to_string(face.radius(k) >> RADIUS_SHIFT)));
        }
    }
    form.fields.push_back(ButtonField(ID_COLOR, "Color..."));
    DialogField alpha = ButtonField(ID_ALPHA, "Alpha...", true);
    alpha.enabled = false;
    form.fields.push_back(alpha);
    AddOkCancel(form);
    return form;
}

// A typed vertex index must name a vertex of the object: any other would
// send drawing and picking outside the vertex table.
void WriteVertex(const DialogForm& form, int id, uint32_t& target, uint32_t vertexCount) {
    const auto index = FieldInteger(TextOf(form, id));
    if (index && *index >= 0 && static_cast<uint32_t>(*index) < vertexCount) target = static_cast<uint32_t>(*index);
}

void WriteBack(const DialogForm& form, FaceView face, uint32_t vertexCount) {
    const int* vertexIds = face.type() == FACE_TRIANGLE ? ID_CORNER : ID_VERTEX;
    for (int k = 0; k < face.vertexCount(); ++k) WriteVertex(form, vertexIds[k], face.vertex(k), vertexCount);
    for (int k = 0; k < face.layout().radiusCount; ++k)
        if (const auto radius = FieldInteger(TextOf(form, ID_RADIUS[k])))
            face.radius(k) = ShiftUp(*radius, RADIUS_SHIFT);
}

}  // namespace

void OpenFaceProperties(Shell& shell) {
    ObjectRecord& object = shell.editor.object;
    const auto place = firstSelectedFace(object, shell.messages);
    if (!place) return;
    const auto found = FaceAt(object.faces, place->position);
    if (!found) return;  // an empty stream
    FaceView face = *found;

    // "Color..." replaces the whole material word: the textured, specular,
    // environment and alpha bits go with the old colour.
    uint32_t material = face.material();
    DialogForm form = FaceForm(face, place->index);
    form.onEvent = [&shell, &material](DialogForm&, const DialogEvent& event) {
        if (event.id == ID_COLOR)
            if (const auto chosen = ChooseColour(shell, MaterialColorToColorref(material)))
                material = ColorrefToMaterialColor(*chosen);
        return false;
    };
    if (!shell.platform.RunDialog(form)) return;
    WriteBack(form, face, object.vertexCount);
    face.material() = material;
}

}  // namespace gv
