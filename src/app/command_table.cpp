/*
 * Holds every command as one row of a constant table, from which menus and keyboard handling can
 * both be served, so a text, a menu place and its keys are stated once. Small helper functions
 * build the rows, and the menu constants give each row its place as a path of titles. FindCommand
 * looks a row up by number and CommandForKey by key stroke; ParentPlace and LastTitle take a menu
 * path apart. Nothing here changes at run time, so pointers and spans into the table stay valid.
 */
#include "app/command_table.h"

#include <array>

#include "app/command_ids.h"
#include "app/virtual_keys.h"

namespace gv {

namespace {

// The key is a virtual key code that must fit in 8 bits. For letters and digits that code equals
// the upper-case character, so 'S' can be written directly, while a lower-case 's' would name
// another key.
constexpr KeyStroke Key(int key) { return {static_cast<uint8_t>(key), 0}; }
// The modifiers are part of the stroke. The letter C alone serves four commands: plain for the
// paint colour, with Shift for Set Color, with Ctrl for Copy and with Alt for Rotate CCW.
constexpr KeyStroke Shift(int key) { return {static_cast<uint8_t>(key), MOD_SHIFT}; }
constexpr KeyStroke Ctrl(int key) { return {static_cast<uint8_t>(key), MOD_CTRL}; }
constexpr KeyStroke Alt(int key) { return {static_cast<uint8_t>(key), MOD_ALT}; }
// The modifier bits are joined into one value, so Ctrl+Shift+Z is a stroke of its own. Z, Ctrl+Z
// and Ctrl+Shift+Z are placing by Z, undo and redo.
constexpr KeyStroke CtrlShift(int key) { return {static_cast<uint8_t>(key), MOD_CTRL | MOD_SHIFT}; }

// An ordinary action: not checkable, and enabled. A key left out becomes an empty stroke with key
// 0, which CommandForKey must never match.
constexpr CommandRow Item(int id, const char* menu, const char* text, KeyStroke k1 = {}, KeyStroke k2 = {}) {
    return {id, menu, text, {k1, k2}, false, true};
}
// Differs from Item only in the first flag, which marks the row as one that can carry a check
// mark. The table holds no state of its own, so whether the mark is set has to come from
// elsewhere.
constexpr CommandRow Check(int id, const char* menu, const char* text, KeyStroke k1 = {}, KeyStroke k2 = {}) {
    return {id, menu, text, {k1, k2}, true, true};
}
// A row that is listed but not enabled. It takes no keys, so a key stroke can never lead to it,
// though FindCommand still returns it. The checkable flag lets a greyed row sit among checkable
// ones, as the Gouraud-textured shadings do.
constexpr CommandRow Greyed(int id, const char* menu, const char* text, bool checkable = false) {
    return {id, menu, text, {}, checkable, false};
}
// All separators share number 0 and differ only in the menu they belong to. That is why 0 cannot
// be used as a command number.
constexpr CommandRow Separator(const char* menu) { return {0, menu, "", {}, false, true}; }

// A place is the titles from the menu bar downwards, joined by '>', and '&' stands before the
// letter that selects the title from the keyboard. No title may therefore contain '>' itself.
constexpr const char* FILE_MENU = "&File";
// The part before '>' must repeat the parent's constant to the letter, including its '&'. Here
// ParentPlace gives "&File", which equals FILE_MENU; a different spelling would name another menu.
constexpr const char* FILE_RECENT = "&File>&Recent Files";
constexpr const char* EDIT = "&Edit";
constexpr const char* CREATE = "&Edit>Create";
constexpr const char* EDIT_VEHICLE = "&Edit>&Vehicle";
// Ends in the same title as the top-level "&Object" menu, so a menu has to be identified by its
// whole path and not by its last title.
constexpr const char* EDIT_OBJECT = "&Edit>&Object";
constexpr const char* TEXTURE = "&Texture";
// The '&' may stand inside a word: "P&lace" is selected with L.
constexpr const char* PLACE = "&Texture>P&lace";
constexpr const char* OBJECT = "&Object";
constexpr const char* OBJECT_FLIP = "&Object>&Flip";
constexpr const char* OBJECT_ROTATE = "&Object>&Rotate";
constexpr const char* OBJECT_CENTER = "&Object>&Center";
constexpr const char* VEHICLE = "Ve&hicle";
constexpr const char* SELECT = "&Select";
constexpr const char* SELECT_FACES = "&Select>&Faces";
// Shares its last title with VIEW_VERTICES; only the first part of the path keeps the two submenus
// apart.
constexpr const char* SELECT_VERTICES = "&Select>&Vertices";
constexpr const char* SELECT_STS = "&Select>&STs";
constexpr const char* VIEW = "&View";
// The selected and unselected submenus carry the same five texts, so their rows can be told apart
// by place or number but not by text.
constexpr const char* VIEW_SELECTED = "&View>&Selected";
constexpr const char* VIEW_UNSELECTED = "&View>&Unselected";
constexpr const char* VIEW_VERTICES = "&View>&Vertices";
constexpr const char* VIEW_COLORS = "&View>Colors";
constexpr const char* HELP = "&Help";

// The array's length is worked out from the rows, so adding one needs no count to be changed. Both
// lookups take the first match, which means that a number or a key used twice would hide the later
// row; at present no key stroke is repeated. The recent file rows use CMD_RECENT_FILE_1 + 0 to +
// 7, that is 40201 to 40208. The redraw command at the end has an empty place and text and is
// listed so that its key 9 is found.
constexpr std::array ROWS = {
    Item(CMD_NEW_OBJECT, FILE_MENU, "&New Object"),
    Item(CMD_OPEN_OBJECT, FILE_MENU, "&Open Object...", Key(VK_F3)),
    Item(CMD_MERGE_OBJECT, FILE_MENU, "&Merge Object..."),
    Item(CMD_SAVE_OBJECT, FILE_MENU, "&Save Object", Ctrl('S'), Key(VK_F2)),
    Item(CMD_SAVE_OBJECT_AS, FILE_MENU, "Save Object &As..."),
    Separator(FILE_MENU),
    Item(CMD_NEW_VEHICLE, FILE_MENU, "New Vehicle"),
    Item(CMD_OPEN_VEHICLE, FILE_MENU, "Open Vehicle..."),
    Item(CMD_SAVE_VEHICLE_AS, FILE_MENU, "Save Vehicle As..."),
    Separator(FILE_MENU),
    Item(CMD_NEW_TEXTURE, FILE_MENU, "New Texture"),
    Item(CMD_OPEN_TEXTURE, FILE_MENU, "Open &Texture..."),
    Item(CMD_SAVE_TEXTURE, FILE_MENU, "Save T&exture"),
    Item(CMD_SAVE_TEXTURE_AS, FILE_MENU, "Sa&ve Texture As..."),
    Separator(FILE_MENU),
    Item(CMD_RECENT_FILE_1, FILE_RECENT, "&1"),
    Item(CMD_RECENT_FILE_1 + 1, FILE_RECENT, "&2"),
    Item(CMD_RECENT_FILE_1 + 2, FILE_RECENT, "&3"),
    Item(CMD_RECENT_FILE_1 + 3, FILE_RECENT, "&4"),
    Item(CMD_RECENT_FILE_1 + 4, FILE_RECENT, "&5"),
    Item(CMD_RECENT_FILE_1 + 5, FILE_RECENT, "&6"),
    Item(CMD_RECENT_FILE_1 + 6, FILE_RECENT, "&7"),
    Item(CMD_RECENT_FILE_1 + 7, FILE_RECENT, "&8"),
    Separator(FILE_MENU),
    Item(CMD_EXIT, FILE_MENU, "E&xit"),

    Item(CMD_UNDO, EDIT, "&Undo", Ctrl('Z')),
    Item(CMD_REDO, EDIT, "R&edo", CtrlShift('Z')),
    Separator(EDIT),
    Check(CMD_MODE_SELECT, EDIT, "&Select", Key('1')),
    Check(CMD_MODE_MOVE_TEXTURE, EDIT, "&Move texture", Key('2')),
    Check(CMD_MODE_ZOOM_TEXTURE, EDIT, "&Zoom texture", Key('3')),
    Check(CMD_MODE_ROTATE_TEXTURE, EDIT, "&Rotate texture", Key('4')),
    Check(CMD_MODE_SELECT_3D, EDIT, "Select &3D", Key('5')),
    Check(CMD_MODE_PAINT, EDIT, "&Paint", Key('6'), Key('P')),
    Check(CMD_CREATE_SPRITE, CREATE, "Sprite"),
    Check(CMD_CREATE_LINE, CREATE, "Line"),
    Check(CMD_CREATE_FACE, CREATE, "Face", Key('7'), Key('F')),
    Check(CMD_MODE_FLATTEN, EDIT, "Flatten faces", Key('8')),
    Check(CMD_VEHICLE_VERTICES, EDIT_VEHICLE, "&Vertices", Key('A')),
    Check(CMD_VEHICLE_LINKS, EDIT_VEHICLE, "&Links", Key('L')),
    Check(CMD_VEHICLE_FACES, EDIT_VEHICLE, "&Faces", Ctrl('W')),
    Check(CMD_OBJECT_WELD, EDIT_OBJECT, "&Weld vertices", Key('W')),
    Check(CMD_OBJECT_BREAK_EDGE, EDIT_OBJECT, "&Break edge", Key('B')),
    Check(CMD_OBJECT_TURN_EDGE, EDIT_OBJECT, "&Turn edge", Key('T')),
    Check(CMD_OBJECT_HARD_EDGE, EDIT_OBJECT, "&Hard edge", Key('H')),
    Check(CMD_MODE_SHADOW, EDIT, "Shadow"),
    Separator(EDIT),
    Item(CMD_PAINT_COLOR, EDIT, "&Color...", Key('C')),

    Item(CMD_PLACE_X, PLACE, "&X", Key('X')),
    Item(CMD_PLACE_Y, PLACE, "&Y", Key('Y')),
    Item(CMD_PLACE_Z, PLACE, "&Z", Key('Z')),
    Separator(PLACE),
    Item(CMD_PLACE_VIEW, PLACE, "&View"),
    Item(CMD_PLACE_X_CYLINDER, PLACE, "X Cylinder", Ctrl('Q')),
    Item(CMD_PLACE_Y_CYLINDER, PLACE, "Y Cylinder", Ctrl('E')),
    Item(CMD_PLACE_Z_CYLINDER, PLACE, "Z Cylinder", Ctrl('A')),
    Item(CMD_PLACE_SPHERE, PLACE, "&Sphere (Y)"),
    Separator(PLACE),
    Item(CMD_PLACE_Y_CYLINDER_VIEW, PLACE, "Y Cylinder (view)"),
    Item(CMD_PLACE_X_CYLINDER_VIEW, PLACE, "X Cylinder (view)"),
    Item(CMD_PLACE_Z_CYLINDER_VIEW, PLACE, "Z Cylinder (view)"),
    Item(CMD_PLACE_SPHERE_VIEW, PLACE, "Sphere (view)"),
    Separator(TEXTURE),
    Item(CMD_FLIP_STS_X, TEXTURE, "Flip &X", Ctrl('X')),
    Item(CMD_FLIP_STS_Y, TEXTURE, "Flip &Y", Ctrl('Y')),
    Item(CMD_ROTATE_STS_CCW, TEXTURE, "Rotate &CCW", Alt('C')),
    Item(CMD_ROTATE_STS_CW, TEXTURE, "Rotate C&W", Alt('V')),
    Separator(TEXTURE),
    Item(CMD_SET_COLOR, TEXTURE, "&Set Color...", Shift('C')),
    Item(CMD_SET_ALPHA, TEXTURE, "Set &Alpha..."),
    Separator(TEXTURE),
    Item(CMD_PAINT_EDGES, TEXTURE, "Paint &Edges"),
    Item(CMD_PAINT_POLYGONS, TEXTURE, "Paint &Polygons"),
    Item(CMD_AUTO_COLOR, TEXTURE, "A&utoColor"),
    Item(CMD_NEW_DIRT_TRIANGLE, TEXTURE, "New dirt triangle"),
    Item(CMD_DELETE_DIRT_TRIANGLE, TEXTURE, "Del dirt triangle"),
    Separator(TEXTURE),
    Item(CMD_CONVERT_COLORS, TEXTURE, "Convert colors"),

    Item(CMD_FLIP_X, OBJECT_FLIP, "Flip X"),
    Item(CMD_FLIP_Y, OBJECT_FLIP, "Flip Y"),
    Item(CMD_FLIP_Z, OBJECT_FLIP, "Flip Z"),
    Item(CMD_ROTATE_X, OBJECT_ROTATE, "Rotate X 90\u00B0"),
    Item(CMD_ROTATE_Y, OBJECT_ROTATE, "Rotate Y 90\u00B0"),
    Item(CMD_ROTATE_Z, OBJECT_ROTATE, "Rotate Z 90\u00B0"),
    Item(CMD_CENTER_X, OBJECT_CENTER, "Center X"),
    Item(CMD_CENTER_Y, OBJECT_CENTER, "Center Y"),
    Item(CMD_CENTER_Z, OBJECT_CENTER, "Center Z"),
    Item(CMD_CENTER, OBJECT_CENTER, "Center"),
    Item(CMD_CENTER_CAR, OBJECT_CENTER, "Center car"),
    Item(CMD_MOVE_VERTICES, OBJECT, "&Move Vertices..."),
    Item(CMD_RESIZE_VERTICES, OBJECT, "Re&size vertices..."),
    Item(CMD_ROTATE_VERTICES, OBJECT, "&Rotate Vertices..."),
    Separator(OBJECT),
    Item(CMD_FLIP_FACES, OBJECT, "Fli&p Faces"),
    Item(CMD_DOUBLE_FACES, OBJECT, "&Double Faces"),
    Item(CMD_DELETE_FACES, OBJECT, "D&elete Faces"),
    Item(CMD_DELETE_INVALID_FACES, OBJECT, "Delete &Invalid Faces"),
    Separator(OBJECT),
    Item(CMD_ADD_VERTEX, OBJECT, "Add Vertex...", Shift('V')),
    Item(CMD_MOVE_VERTICES_HOME, OBJECT, "Move Vertices &Home"),
    Item(CMD_DELETE_VERTICES, OBJECT, "Delete &Vertices"),
    Item(CMD_DELETE_UNUSED_VERTICES, OBJECT, "Del &Unused Vertices"),
    Item(CMD_LOD_REDUCTION, OBJECT, "&LOD reduction..."),
    Item(CMD_RECALCULATE_NORMALS, OBJECT, "Recalculate &normals"),
    Item(CMD_OPTIMIZE_OBJECT, OBJECT, "Optimize Object"),
    Item(CMD_DUPLICATE_VERTICES, OBJECT, "&Duplicate vertices", Alt('D')),
    Separator(OBJECT),
    Item(CMD_VERTEX_PROPERTIES, OBJECT, "Verte&x properties...", Key('V')),
    Item(CMD_FACE_PROPERTIES, OBJECT, "F&ace properties..."),
    Item(CMD_OBJECT_PROPERTIES, OBJECT, "&Object properties..."),

    Item(CMD_ATOM_PROPERTIES, VEHICLE, "&Atom properties..."),
    Item(CMD_LINK_PROPERTIES, VEHICLE, "&Link properties..."),
    Separator(VEHICLE),
    Item(CMD_CREATE_ATOM, VEHICLE, "Create A&tom", Shift('A')),
    Item(CMD_DELETE_ATOM, VEHICLE, "Delete Atom"),
    Item(CMD_DELETE_LINK, VEHICLE, "Delete Link"),
    Separator(VEHICLE),
    Item(CMD_RESIZE_VEHICLE, VEHICLE, "Re&size..."),
    Item(CMD_REORIENT, VEHICLE, "Re&orient"),
    Item(CMD_CONVERT_FROM_OBJECT, VEHICLE, "Convert from &Object"),
    Item(CMD_CONVERT_TO_OBJECT, VEHICLE, "Convert to Object"),
    Separator(VEHICLE),
    Item(CMD_MOVE_ATOM_HOME, VEHICLE, "Move Atom &Home", Ctrl('M')),
    Item(CMD_NORMALIZE_LINK, VEHICLE, "&Normalize Link"),
    Item(CMD_NORMALIZE_ALL_LINKS, VEHICLE, "Normalize All Links"),
    Item(CMD_SET_FORCES, VEHICLE, "Set Forces"),
    Separator(VEHICLE),
    Item(CMD_SET_VERTICES_RELATIVE, VEHICLE, "Set vertices relative"),
    Item(CMD_UPDATE_RELATIVE_COORDS, VEHICLE, "Update rel. coords"),
    Item(CMD_MOVE_RELATIVE_VERTICES, VEHICLE, "Move relative vertices"),
    Item(CMD_CLEAR_RELATIVE_VERTICES, VEHICLE, "Clear relative vertices"),
    Separator(VEHICLE),
    Item(CMD_CHECK_VEHICLE, VEHICLE, "&Check Vehicle..."),
    Item(CMD_DROP_TEST, VEHICLE, "&Drop Test..."),

    Item(CMD_SELECT_ALL, SELECT, "&All"),
    Item(CMD_SELECT_NONE, SELECT, "&None", Ctrl(VK_SPACE)),
    Item(CMD_SELECT_INVERT, SELECT, "&Invert", Key(VK_SPACE)),
    Item(CMD_SELECT_HIDE, SELECT, "&Hide", Ctrl('H')),
    Item(CMD_SELECT_UNHIDE, SELECT, "&Unhide", CtrlShift('H')),
    Separator(SELECT),
    Item(CMD_FACES_NONE, SELECT_FACES, "&None"),
    Item(CMD_FACES_ALL, SELECT_FACES, "&All"),
    Item(CMD_FACES_INVERT, SELECT_FACES, "&Invert"),
    Separator(SELECT_FACES),
    Item(CMD_FACES_SAME_ENV_LEVEL, SELECT_FACES, "same &Env.level"),
    Item(CMD_FACES_SAME_ALPHA, SELECT_FACES, "same &Alpha"),
    Separator(SELECT_FACES),
    Item(CMD_FACES_HIDE, SELECT_FACES, "&Hide"),
    Item(CMD_FACES_UNHIDE, SELECT_FACES, "&Unhide"),
    Item(CMD_VERTICES_NONE, SELECT_VERTICES, "&None"),
    Item(CMD_VERTICES_ALL, SELECT_VERTICES, "&All"),
    Item(CMD_VERTICES_INVERT, SELECT_VERTICES, "&Invert"),
    Separator(SELECT_VERTICES),
    Item(CMD_VERTICES_HIDE, SELECT_VERTICES, "&Hide"),
    Item(CMD_VERTICES_UNHIDE, SELECT_VERTICES, "&Unhide"),
    Item(CMD_STS_NONE, SELECT_STS, "&None"),
    Item(CMD_STS_ALL, SELECT_STS, "&All"),
    Item(CMD_STS_INVERT, SELECT_STS, "&Invert"),
    Separator(SELECT_STS),
    Greyed(CMD_STS_HIDE, SELECT_STS, "&Hide"),
    Greyed(CMD_STS_UNHIDE, SELECT_STS, "&Unhide"),
    Separator(SELECT),
    Item(CMD_COPY, SELECT, "Copy", Ctrl('C')),
    Item(CMD_PASTE, SELECT, "Paste", Ctrl('V')),

    Check(CMD_SELECTED_WIREFRAME, VIEW_SELECTED, "&Wireframe"),
    Check(CMD_SELECTED_FLAT, VIEW_SELECTED, "&Flat"),
    Check(CMD_SELECTED_GOURAUD, VIEW_SELECTED, "&Gouraud"),
    Check(CMD_SELECTED_TEXTURED, VIEW_SELECTED, "&Textured"),
    Greyed(CMD_SELECTED_GOURAUD_TEXTURED, VIEW_SELECTED, "Gour&aud-textured", true),
    Check(CMD_UNSELECTED_WIREFRAME, VIEW_UNSELECTED, "&Wireframe"),
    Check(CMD_UNSELECTED_FLAT, VIEW_UNSELECTED, "&Flat"),
    Check(CMD_UNSELECTED_GOURAUD, VIEW_UNSELECTED, "&Gouraud"),
    Check(CMD_UNSELECTED_TEXTURED, VIEW_UNSELECTED, "&Textured"),
    Greyed(CMD_UNSELECTED_GOURAUD_TEXTURED, VIEW_UNSELECTED, "Gour&aud-textured", true),
    Check(CMD_MARKER_NONE, VIEW_VERTICES, "&None"),
    Check(CMD_MARKER_DOT, VIEW_VERTICES, "&Dot"),
    Check(CMD_MARKER_PLUS, VIEW_VERTICES, "&Plus"),
    Check(CMD_MARKER_CROSS, VIEW_VERTICES, "&Cross"),
    Separator(VIEW),
    Check(CMD_CULLING, VIEW, "&Culling"),
    Check(CMD_GRID, VIEW, "&Grid"),
    Check(CMD_NORMALS, VIEW, "&Normals"),
    Check(CMD_REL_VERTICES, VIEW, "&Rel.vertices"),
    Check(CMD_LINKS, VIEW, "&Links"),
    Check(CMD_ATOM_FACES, VIEW, "Atom&faces"),
    Check(CMD_SCROLL_BARS, VIEW, "Scroll &Bars"),
    Check(CMD_SHOW_BINDINGS, VIEW, "Show B&indings"),
    Separator(VIEW),
    Item(CMD_RESET_OBJECT, VIEW, "&Reset object"),
    Item(CMD_RESET_CAMERA, VIEW, "Reset camera"),
    Item(CMD_RESET_TEXTURE, VIEW, "Reset Texture (256x256)", Ctrl('T')),
    Item(CMD_WHOLE_TEXTURE, VIEW, "&Whole Texture", Key(VK_MULTIPLY)),
    Item(CMD_TEXTURE_X2, VIEW, "Texture X2"),
    Item(CMD_TEXTURE_HALF, VIEW, "Texture /2"),
    Separator(VIEW),
    Item(CMD_VIEW_LEFT, VIEW, "Left", Ctrl('L')),
    Item(CMD_VIEW_RIGHT, VIEW, "Right", Ctrl('R')),
    Item(CMD_VIEW_UP, VIEW, "Up", Ctrl('U')),
    Item(CMD_VIEW_DOWN, VIEW, "Down", Ctrl('D')),
    Item(CMD_FRAME_ALL, VIEW, "Frame &All", Ctrl('F')),
    Separator(VIEW),
    Item(CMD_TOOLS, VIEW, "Tools..."),
    Item(CMD_OPTIONS, VIEW, "Options..."),
    Item(CMD_KEYBOARD_SHORTCUTS, VIEW, "&Keyboard Shortcuts..."),
    Item(CMD_COLOR_BACKGROUND, VIEW_COLORS, "Background..."),
    Item(CMD_COLOR_GRID, VIEW_COLORS, "Grid..."),
    Separator(VIEW_COLORS),
    Item(CMD_COLOR_EDGES, VIEW_COLORS, "Edges..."),
    Item(CMD_COLOR_SELECTED_EDGES, VIEW_COLORS, "Sel. edges..."),

    Item(CMD_ABOUT, HELP, "&About", Key(VK_F1)),
    Item(CMD_REDRAW, "", "", Key('9')),
};

}  // namespace

// The span covers all rows in table order, including separators, greyed rows and the redraw row
// without a menu, so a caller that builds menus has to deal with each of these.
std::span<const CommandRow> CommandTable() { return ROWS; }

// Searches from the top and returns a pointer into the table, or null for a number that has no
// row. Greyed rows are returned too, so finding a row does not mean that the command is enabled.
const CommandRow* FindCommand(int id) {
    // Without this test, 0 would return the first separator of the File menu as if it were a
    // command.
    if (id == 0) return nullptr;
    for (const CommandRow& row : ROWS)
        if (row.id == id) return &row;
    return nullptr;
}

// Compares the stroke with both key slots of each row and returns the row's number. Since greyed
// rows have no keys, the result is always a row marked as enabled in the table.
std::optional<int> CommandForKey(KeyStroke stroke) {
    // Unused slots hold key 0. Without this test an empty stroke would match the first row, New
    // Object, which has no keys.
    if (stroke.key == 0) return std::nullopt;
    for (const CommandRow& row : ROWS)
        for (const KeyStroke& key : row.keys)
            if (key == stroke) return row.id;
    return std::nullopt;
}

// Goes up one level: "&Edit>&Vehicle" gives "&Edit", and "&Edit" gives an empty string. Calling it
// repeatedly therefore climbs to the menu bar and ends there.
std::string ParentPlace(const std::string& place) {
    // The search runs from the end, so a deeper path such as "A>B>C" loses only its last title and
    // gives "A>B".
    const size_t cut = place.rfind('>');
    return cut == std::string::npos ? std::string() : place.substr(0, cut);
}

// The counterpart of ParentPlace: "&Texture>P&lace" gives "P&lace", and a top-level place is
// returned whole. The '&' is kept in the title.
std::string LastTitle(const std::string& place) {
    const size_t cut = place.rfind('>');
    // The + 1 steps over the '>' itself. If the path ended in '>', the result would be an empty
    // title, since substr accepts a start equal to the length.
    return cut == std::string::npos ? place : place.substr(cut + 1);
}

}  // namespace gv
