/*
 * Drives a preview of the vehicle dropping from a modeless dialog. The preview lives in the shell:
 * OpenDropTest creates it, OnEvent controls it, and its presence marks the dialog as open. Closing
 * the dialog discards it. The object and vehicle records are only read here, at the start and on a
 * reset.
 */
#include <array>

#include "app/dialogs/dialogs.h"
#include "app/drop_preview.h"
#include "app/shell.h"

namespace gv {

namespace {

constexpr int ID_PLAY = 1000, ID_PAUSE = 1001, ID_STEP = 1002, ID_RESET = 1003, ID_CLOSE = 1004;
constexpr int ID_NOTE = 1010;
constexpr int ID_SPEED_FIRST = 1020;  // one radio per speed
// The speeds and their labels correspond by position, so both lists must change together.
constexpr std::array SPEEDS = {0.25, 0.5, 1.0, 2.0};
constexpr const char* SPEED_LABELS[] = {"0.25x", "0.5x", "1x", "2x"};

DialogForm DropTestForm() {
    DialogForm form;
    form.caption = "Drop Test";
    form.fields = {StaticField(ID_NOTE, "This previews the structure, not the game's own physics."),
                   ButtonField(ID_PLAY, "Play"),
                   ButtonField(ID_PAUSE, "Pause", true),
                   ButtonField(ID_STEP, "Step", true),
                   ButtonField(ID_RESET, "Reset", true)};
    for (size_t i = 0; i < SPEEDS.size(); ++i) {
        DialogField radio = MakeField(ID_SPEED_FIRST + int(i), FieldKind::RADIO, SPEED_LABELS[i], "Speed");
        radio.checked = SPEEDS[i] == 1.0;
        form.fields.push_back(radio);
    }
    form.fields.push_back(ButtonField(ID_CLOSE, "Close"));
    return form;
}

// With four speeds the identifiers run from 1020 to 1023; 1022 selects SPEEDS[2], which is 1.0.
bool IsSpeed(int id) { return id >= ID_SPEED_FIRST && id < ID_SPEED_FIRST + int(SPEEDS.size()); }

// Closing hands the views back to the documents, which never changed.
bool OnEvent(Shell& shell, const DialogEvent& event) {
    // The dialog is shown only after the preview exists and closes once it is gone, so there is
    // one to refer to here. The reference must not be used after the reset below.
    DropPreview& preview = *shell.dropPreview;
    const Editor& editor = shell.editor;
    switch (event.id) {
        case ID_PLAY: PlayDropPreview(preview, shell.platform.Now()); break;
        case ID_PAUSE: PauseDropPreview(preview); break;
        // Pausing first makes the single step work from a halted preview even if it was playing.
        case ID_STEP: PauseDropPreview(preview); StepDropPreview(preview); break;
        case ID_RESET: ResetDropPreview(preview, editor.object, editor.vehicle); break;
        case ID_CLOSE:
        case ID_CANCEL: shell.dropPreview.reset(); break;
        default:
            // An event of any other control leaves the preview alone and asks for no redraw.
            if (!IsSpeed(event.id)) return false;
            preview.speed = SPEEDS[event.id - ID_SPEED_FIRST];
    }
    shell.editor.redrawPending = true;
    // An empty preview means that the dialog was just closed, and true tells the platform to close
    // it.
    return !shell.dropPreview;
}

}  // namespace

void OpenDropTest(Shell& shell) {
    // A second request while a preview exists does nothing, which keeps the dialog single.
    if (shell.dropPreview) return;
    shell.dropPreview = StartDropPreview(shell.editor.object, shell.editor.vehicle, shell.platform.Now());
    DialogForm form = DropTestForm();
    form.onEvent = [&shell](DialogForm&, const DialogEvent& event) { return OnEvent(shell, event); };
    shell.platform.ShowDialog(std::move(form));
}

}  // namespace gv
