/*
 * Registers the commands that select, invert, hide and unhide parts of the object being edited.
 * Two tables pair command ids with selection functions, and InstallSelectCommands turns each row
 * into a handler that calls its function on the current object.
 */
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/shell.h"
#include "model/selection.h"

namespace gv {

namespace {

using ReportingSelection = void (*)(ObjectRecord&, Messages&);
using SilentSelection = void (*)(ObjectRecord&);

// A row belongs here if its function takes Messages, and in SILENT if it does not; the function
// pointer types make the compiler refuse a row in the wrong table.
constexpr std::pair<int, ReportingSelection> REPORTING[] = {
    {CMD_SELECT_ALL, SelectAll},
    {CMD_SELECT_NONE, SelectNone},
    {CMD_SELECT_INVERT, SelectInvert},
    {CMD_SELECT_HIDE, SelectHide},
    {CMD_SELECT_UNHIDE, SelectUnhide},
    {CMD_FACES_NONE, SelectFacesNone},
    {CMD_FACES_ALL, SelectFacesAll},
    {CMD_FACES_INVERT, SelectFacesInvert},
    {CMD_FACES_SAME_ENV_LEVEL, SelectFacesSameEnvLevel},
    {CMD_FACES_SAME_ALPHA, SelectFacesSameAlpha},
    {CMD_FACES_HIDE, SelectFacesHide},
    {CMD_FACES_UNHIDE, SelectFacesUnhide},
    {CMD_STS_NONE, SelectStsNone},
    {CMD_STS_ALL, SelectStsAll},
    {CMD_STS_INVERT, SelectStsInvert},
};

constexpr std::pair<int, SilentSelection> SILENT[] = {
    {CMD_VERTICES_NONE, SelectVerticesNone}, {CMD_VERTICES_ALL, SelectVerticesAll},
    {CMD_VERTICES_INVERT, SelectVerticesInvert}, {CMD_VERTICES_HIDE, SelectVerticesHide},
    {CMD_VERTICES_UNHIDE, SelectVerticesUnhide},
};

}  // namespace

void InstallSelectCommands(Shell& shell) {
    // Handlers refer to the table rows, which outlive this call because the tables have static
    // storage.
    for (const auto& command : REPORTING)
        SetCommand(shell, command.first, [&command](Shell& s, int) { command.second(s.editor.object, s.messages); });
    for (const auto& command : SILENT)
        SetCommand(shell, command.first, [&command](Shell& s, int) { command.second(s.editor.object); });
}

}  // namespace gv
