/*
 * Gives each command the number that stands for it in the command table, where a row ties the
 * number to a menu place, a text and up to two keys. The groups follow the menus, but the numbers
 * do not follow the order in the menus, so nothing may be derived from a command's position here.
 * Number 0 is kept out of the range because the table uses it for separators. A new command needs
 * a number of its own, since a lookup by number stops at the first row that has it.
 */
#pragma once

// Command identifiers: what a menu item, a key or a Toolbox button sends.
namespace gv {

// Both bounds are inclusive and are themselves commands: 40001 is CMD_OPEN_OBJECT and 40240 is
// CMD_KEYBOARD_SHORTCUTS. A command numbered above 40240 needs LAST_COMMAND raised with it.
inline constexpr int FIRST_COMMAND = 40001;
inline constexpr int LAST_COMMAND = 40240;

// File
inline constexpr int CMD_NEW_OBJECT = 40117;
inline constexpr int CMD_OPEN_OBJECT = 40001;
inline constexpr int CMD_MERGE_OBJECT = 40075;
inline constexpr int CMD_SAVE_OBJECT = 40002;
inline constexpr int CMD_SAVE_OBJECT_AS = 40076;
inline constexpr int CMD_NEW_VEHICLE = 40118;
inline constexpr int CMD_OPEN_VEHICLE = 40096;
inline constexpr int CMD_SAVE_VEHICLE_AS = 40097;
inline constexpr int CMD_NEW_TEXTURE = 40105;
inline constexpr int CMD_OPEN_TEXTURE = 40007;
inline constexpr int CMD_SAVE_TEXTURE = 40008;
inline constexpr int CMD_SAVE_TEXTURE_AS = 40077;
inline constexpr int CMD_EXIT = 40003;

// Edit: undo and redo, the interaction modes and the paint colour
inline constexpr int CMD_UNDO = 40199;
inline constexpr int CMD_REDO = 40200;
// From here to CMD_MODE_SHADOW the table makes every row checkable, because these commands stand
// for a state that can be shown as ticked. Undo, redo and the paint colour are plain actions.
inline constexpr int CMD_MODE_SELECT = 40009;
inline constexpr int CMD_MODE_MOVE_TEXTURE = 40010;
inline constexpr int CMD_MODE_ZOOM_TEXTURE = 40022;
inline constexpr int CMD_MODE_ROTATE_TEXTURE = 40011;
inline constexpr int CMD_MODE_SELECT_3D = 40012;
inline constexpr int CMD_MODE_PAINT = 40013;
inline constexpr int CMD_CREATE_SPRITE = 40054;
inline constexpr int CMD_CREATE_LINE = 40053;
inline constexpr int CMD_CREATE_FACE = 40055;
inline constexpr int CMD_MODE_FLATTEN = 40070;
inline constexpr int CMD_VEHICLE_VERTICES = 40146;
inline constexpr int CMD_VEHICLE_LINKS = 40147;
inline constexpr int CMD_VEHICLE_FACES = 40145;
inline constexpr int CMD_OBJECT_WELD = 40111;
inline constexpr int CMD_OBJECT_BREAK_EDGE = 40116;
inline constexpr int CMD_OBJECT_TURN_EDGE = 40132;
inline constexpr int CMD_OBJECT_HARD_EDGE = 40159;
inline constexpr int CMD_MODE_SHADOW = 40177;
inline constexpr int CMD_PAINT_COLOR = 40028;

// Texture
inline constexpr int CMD_PLACE_X = 40082;
inline constexpr int CMD_PLACE_Y = 40083;
inline constexpr int CMD_PLACE_Z = 40084;
inline constexpr int CMD_PLACE_VIEW = 40167;
// The three cylinders are numbered Y, Z, X (40171, 40172, 40173), unlike the plain X, Y, Z
// placements above, so an axis cannot be found by subtracting the first number.
inline constexpr int CMD_PLACE_X_CYLINDER = 40173;
inline constexpr int CMD_PLACE_Y_CYLINDER = 40171;
inline constexpr int CMD_PLACE_Z_CYLINDER = 40172;
inline constexpr int CMD_PLACE_SPHERE = 40166;
// The view variants have no fixed distance from their plain counterparts: Y is 40165 against
// 40171, X is 40169 against 40173. Each pair has to be matched by name.
inline constexpr int CMD_PLACE_Y_CYLINDER_VIEW = 40165;
inline constexpr int CMD_PLACE_X_CYLINDER_VIEW = 40169;
inline constexpr int CMD_PLACE_Z_CYLINDER_VIEW = 40175;
inline constexpr int CMD_PLACE_SPHERE_VIEW = 40168;
inline constexpr int CMD_FLIP_STS_X = 40085;
inline constexpr int CMD_FLIP_STS_Y = 40086;
inline constexpr int CMD_ROTATE_STS_CCW = 40087;
inline constexpr int CMD_ROTATE_STS_CW = 40088;
inline constexpr int CMD_SET_COLOR = 40089;
inline constexpr int CMD_SET_ALPHA = 40074;
inline constexpr int CMD_PAINT_EDGES = 40051;
inline constexpr int CMD_PAINT_POLYGONS = 40109;
inline constexpr int CMD_AUTO_COLOR = 40108;
inline constexpr int CMD_NEW_DIRT_TRIANGLE = 40125;
inline constexpr int CMD_DELETE_DIRT_TRIANGLE = 40126;
inline constexpr int CMD_CONVERT_COLORS = 40135;

// Object
inline constexpr int CMD_FLIP_X = 40040;
inline constexpr int CMD_FLIP_Y = 40042;
inline constexpr int CMD_FLIP_Z = 40041;
inline constexpr int CMD_ROTATE_X = 40043;
inline constexpr int CMD_ROTATE_Y = 40044;
inline constexpr int CMD_ROTATE_Z = 40045;
inline constexpr int CMD_CENTER_X = 40046;
inline constexpr int CMD_CENTER_Y = 40047;
inline constexpr int CMD_CENTER_Z = 40048;
inline constexpr int CMD_CENTER = 40049;
inline constexpr int CMD_CENTER_CAR = 40050;
inline constexpr int CMD_MOVE_VERTICES = 40104;
inline constexpr int CMD_RESIZE_VERTICES = 40106;
inline constexpr int CMD_ROTATE_VERTICES = 40149;
inline constexpr int CMD_FLIP_FACES = 40068;
inline constexpr int CMD_DOUBLE_FACES = 40124;
inline constexpr int CMD_DELETE_FACES = 40067;
inline constexpr int CMD_DELETE_INVALID_FACES = 40112;
inline constexpr int CMD_ADD_VERTEX = 40142;
inline constexpr int CMD_MOVE_VERTICES_HOME = 40052;
inline constexpr int CMD_DELETE_VERTICES = 40069;
inline constexpr int CMD_DELETE_UNUSED_VERTICES = 40110;
inline constexpr int CMD_LOD_REDUCTION = 40066;
inline constexpr int CMD_RECALCULATE_NORMALS = 40072;
inline constexpr int CMD_OPTIMIZE_OBJECT = 40136;
inline constexpr int CMD_DUPLICATE_VERTICES = 40158;
inline constexpr int CMD_VERTEX_PROPERTIES = 40058;
inline constexpr int CMD_FACE_PROPERTIES = 40059;
inline constexpr int CMD_OBJECT_PROPERTIES = 40065;

// Vehicle
inline constexpr int CMD_ATOM_PROPERTIES = 40090;
inline constexpr int CMD_LINK_PROPERTIES = 40091;
inline constexpr int CMD_CREATE_ATOM = 40092;
inline constexpr int CMD_DELETE_ATOM = 40094;
inline constexpr int CMD_DELETE_LINK = 40095;
inline constexpr int CMD_RESIZE_VEHICLE = 40107;
inline constexpr int CMD_REORIENT = 40099;
inline constexpr int CMD_CONVERT_FROM_OBJECT = 40100;
inline constexpr int CMD_CONVERT_TO_OBJECT = 40115;
inline constexpr int CMD_MOVE_ATOM_HOME = 40101;
inline constexpr int CMD_NORMALIZE_LINK = 40102;
inline constexpr int CMD_NORMALIZE_ALL_LINKS = 40103;
inline constexpr int CMD_SET_FORCES = 40144;
inline constexpr int CMD_SET_VERTICES_RELATIVE = 40148;
inline constexpr int CMD_UPDATE_RELATIVE_COORDS = 40154;
inline constexpr int CMD_MOVE_RELATIVE_VERTICES = 40150;
inline constexpr int CMD_CLEAR_RELATIVE_VERTICES = 40151;

// Select
inline constexpr int CMD_SELECT_ALL = 40015;
inline constexpr int CMD_SELECT_NONE = 40016;
inline constexpr int CMD_SELECT_INVERT = 40017;
inline constexpr int CMD_SELECT_HIDE = 40120;
inline constexpr int CMD_SELECT_UNHIDE = 40121;
// Faces, vertices and STs repeat the same none, all, invert, hide and unhide commands, each with
// its own number, so a handler can tell which kind is meant from the number alone.
inline constexpr int CMD_FACES_NONE = 40194;
inline constexpr int CMD_FACES_ALL = 40184;
inline constexpr int CMD_FACES_INVERT = 40193;
inline constexpr int CMD_FACES_SAME_ENV_LEVEL = 40182;
inline constexpr int CMD_FACES_SAME_ALPHA = 40183;
inline constexpr int CMD_FACES_HIDE = 40185;
inline constexpr int CMD_FACES_UNHIDE = 40186;
inline constexpr int CMD_VERTICES_NONE = 40195;
inline constexpr int CMD_VERTICES_ALL = 40187;
inline constexpr int CMD_VERTICES_INVERT = 40196;
inline constexpr int CMD_VERTICES_HIDE = 40188;
inline constexpr int CMD_VERTICES_UNHIDE = 40189;
inline constexpr int CMD_STS_NONE = 40197;
inline constexpr int CMD_STS_ALL = 40190;
inline constexpr int CMD_STS_INVERT = 40198;
// The table lists hide and unhide for STs greyed and without keys, unlike the same commands for
// faces and vertices.
inline constexpr int CMD_STS_HIDE = 40191;
inline constexpr int CMD_STS_UNHIDE = 40192;
inline constexpr int CMD_COPY = 40156;
inline constexpr int CMD_PASTE = 40157;

// View
inline constexpr int CMD_SELECTED_WIREFRAME = 40033;
inline constexpr int CMD_SELECTED_FLAT = 40030;
inline constexpr int CMD_SELECTED_GOURAUD = 40031;
inline constexpr int CMD_SELECTED_TEXTURED = 40032;
inline constexpr int CMD_SELECTED_GOURAUD_TEXTURED = 40078;
inline constexpr int CMD_UNSELECTED_WIREFRAME = 40034;
inline constexpr int CMD_UNSELECTED_FLAT = 40024;
inline constexpr int CMD_UNSELECTED_GOURAUD = 40025;
inline constexpr int CMD_UNSELECTED_TEXTURED = 40026;
inline constexpr int CMD_UNSELECTED_GOURAUD_TEXTURED = 40079;
// The menu shows none, dot, plus, cross, but plus (40062) is numbered before dot (40063).
inline constexpr int CMD_MARKER_NONE = 40061;
inline constexpr int CMD_MARKER_DOT = 40063;
inline constexpr int CMD_MARKER_PLUS = 40062;
inline constexpr int CMD_MARKER_CROSS = 40064;
inline constexpr int CMD_CULLING = 40029;
inline constexpr int CMD_GRID = 40080;
inline constexpr int CMD_NORMALS = 40143;
inline constexpr int CMD_REL_VERTICES = 40152;
inline constexpr int CMD_LINKS = 40153;
inline constexpr int CMD_ATOM_FACES = 40155;
inline constexpr int CMD_SCROLL_BARS = 40134;
inline constexpr int CMD_RESET_OBJECT = 40122;
inline constexpr int CMD_RESET_CAMERA = 40123;
inline constexpr int CMD_RESET_TEXTURE = 40127;
inline constexpr int CMD_WHOLE_TEXTURE = 40133;
inline constexpr int CMD_TEXTURE_X2 = 40179;
inline constexpr int CMD_TEXTURE_HALF = 40180;
inline constexpr int CMD_VIEW_LEFT = 40128;
inline constexpr int CMD_VIEW_RIGHT = 40129;
inline constexpr int CMD_VIEW_UP = 40130;
inline constexpr int CMD_VIEW_DOWN = 40131;
inline constexpr int CMD_TOOLS = 40176;
inline constexpr int CMD_OPTIONS = 40137;
inline constexpr int CMD_COLOR_BACKGROUND = 40119;
inline constexpr int CMD_COLOR_GRID = 40178;
inline constexpr int CMD_COLOR_EDGES = 40163;
inline constexpr int CMD_COLOR_SELECTED_EDGES = 40164;

// Help, and the key that only redraws
inline constexpr int CMD_ABOUT = 40004;
// Its table row has an empty menu and an empty text, so the key 9 is the way the table offers to
// reach it.
inline constexpr int CMD_REDRAW = 40081;

// Our own: File > Recent Files (the most recent first) and View > Frame All
inline constexpr int CMD_RECENT_FILE_1 = 40201;  // to 40208
inline constexpr int CMD_FRAME_ALL = 40209;

// Our own: View > Keyboard Shortcuts
inline constexpr int CMD_KEYBOARD_SHORTCUTS = 40240;
// Our own: Vehicle > Drop Test
inline constexpr int CMD_DROP_TEST = 40220;
// Our own: Vehicle > Check Vehicle and View > Show Bindings
inline constexpr int CMD_CHECK_VEHICLE = 40221;
inline constexpr int CMD_SHOW_BINDINGS = 40222;

}  // namespace gv
