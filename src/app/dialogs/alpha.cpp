/*
 * Edits the alpha, environment and flag bits of the selected faces' materials through one modal
 * dialog. AlphaForm unpacks a material word into controls, and AlphaBits packs the confirmed
 * controls back into the same bit positions. OpenSetAlpha joins the two: one face supplies the
 * starting values, but the result goes to the whole selection, and a cancelled dialog changes
 * nothing.
 */
#include <algorithm>

#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"
#include "model/material.h"
#include "texture/texture_point_edits.h"

namespace gv {

namespace {

constexpr int ID_NONE = 1003, ID_CHROMAKEY = 1005, ID_ALPHA_TEXTURE = 1006, ID_CONSTANT = 1004;
constexpr int ID_CONSTANT_VALUE = 1024, ID_ENV = 1023, ID_SPECULAR = 1021, ID_TEXTURED = 1022;
constexpr uint32_t MAX_CONSTANT_ALPHA = 253;  // 254 and 255 are the chromakey and the alpha texture

DialogField Radio(int id, const char* label, bool checked) {
    DialogField radio = MakeField(id, FieldKind::RADIO, label, "Alpha");
    radio.checked = checked;
    return radio;
}

DialogForm AlphaForm(uint32_t material) {
    const uint32_t alpha = Alpha(material);
    // A constant is whatever is none of the three special codes, so exactly one radio button
    // starts checked.
    const bool constant = alpha != ALPHA_OPAQUE && alpha != ALPHA_CHROMAKEY && alpha != ALPHA_TEXTURE;
    DialogField value = EditField(ID_CONSTANT_VALUE, "", std::to_string(alpha), "Alpha");
    value.sameRow = true;
    DialogForm form;
    form.caption = "Alpha settings";
    form.fields = {Radio(ID_NONE, "None", alpha == ALPHA_OPAQUE),
                   Radio(ID_CHROMAKEY, "Chromakey", alpha == ALPHA_CHROMAKEY),
                   Radio(ID_ALPHA_TEXTURE, "Alpha texture", alpha == ALPHA_TEXTURE),
                   Radio(ID_CONSTANT, "Constant alpha", constant),
                   value,
                   EditField(ID_ENV, "Envmap factor", std::to_string(EnvFactor(material))),
                   CheckField(ID_SPECULAR, "Specular highlight", IsSpecular(material)),
                   CheckField(ID_TEXTURED, "Textured", IsTextured(material))};
    AddOkCancel(form);
    return form;
}

// Bits 15-31 of a material word from the confirmed dialog.
uint32_t AlphaBits(const DialogForm& form) {
    // Text that gives no number counts as 0. The mask clears bit 0, which would otherwise land on
    // bit 16, outside the factor: 7 becomes 6, and 400 is cut to 255 and then becomes 254.
    const uint32_t env = std::min(FieldUnsigned(TextOf(form, ID_ENV)).value_or(0), 255u) & 254;
    // The limit keeps a typed constant from turning into a special code: 300 becomes 253 and -5
    // becomes 0.
    uint32_t alpha = static_cast<uint32_t>(
        std::clamp(FieldInteger(TextOf(form, ID_CONSTANT_VALUE)).value_or(0), 0, int32_t(MAX_CONSTANT_ALPHA)));
    // The typed number is replaced when a special radio button is checked; with "Constant alpha"
    // it stands.
    if (CheckedOf(form, ID_NONE))
        alpha = ALPHA_OPAQUE;
    else if (CheckedOf(form, ID_CHROMAKEY))
        alpha = ALPHA_CHROMAKEY;
    else if (CheckedOf(form, ID_ALPHA_TEXTURE))
        alpha = ALPHA_TEXTURE;
    // For example, constant 128 with environment factor 16 and both boxes clear gives 0x80000000 |
    // 0x00100000 = 0x80100000.
    return (alpha << 24) | (env << 16) | (CheckedOf(form, ID_SPECULAR) ? MATERIAL_SPECULAR : 0) |
           (CheckedOf(form, ID_TEXTURED) ? MATERIAL_TEXTURED : 0);
}

}  // namespace

// The dialog starts from the first selected face (face 0 when none is); an
// empty object starts it at "None" with everything else clear.
void OpenSetAlpha(Shell& shell) {
    ObjectRecord& object = shell.editor.object;
    const auto place = firstSelectedFace(object, shell.messages);
    if (!place) return;
    const auto face = FaceAt(object.faces, place->position);
    DialogForm form = AlphaForm(face ? face->material() : 0);
    if (shell.platform.RunDialog(form)) SetSelectedFacesAlphaBits(object, AlphaBits(form), shell.messages);
}

}  // namespace gv
