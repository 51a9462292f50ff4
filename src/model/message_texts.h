/*
 * Holds the wording of messages and questions, apart from the code that shows them. Fixed texts
 * are inline constants, so many source files can include them and share one definition. Texts that
 * need a number or a name are built by small functions, each returning a new string. Limits are
 * written out as digits inside the texts and do not follow the capacity constants.
 */
#pragma once
#include <string>

// Every text the editor shows through Messages, in one place.
namespace gv::text {

inline constexpr const char* PROGRAM_TITLE = "Gorvan Car Editor v2.2.2";

// ReportWalk sends this for any failed walk, so it also appears when a record lies past the face
// table or runs out of the stream's storage, not just for an unknown type word.
inline constexpr const char* UNHANDLED_FACE_TYPE = "Unhandled face type!";
inline constexpr const char* UNHANDLED_FILE_TYPE = "Unhandled file type!";
inline constexpr const char* NOT_VALID_GEO = "Not a valid .GEO file.";
inline constexpr const char* UNDER_CONSTRUCTION = "Function under construction...";
inline constexpr const char* NOT_VALID_OBX = "Not a valid .OBX file.";
inline constexpr const char* NOT_VALID_3DS = "Not a valid .3DS file.";
inline constexpr const char* CANNOT_OPEN_FILE = "Cannot open file.";
inline constexpr const char* ALREADY_GEO = "File is already a .GEO file.";
inline constexpr const char* ALREADY_OBX = "File is already an .OBX file.";
inline constexpr const char* CANNOT_LOAD_FILE = "Cannot load file.";
inline constexpr const char* CANNOT_CONVERT_FILE = "Cannot convert file.";
inline constexpr const char* NOT_VALID_PCX = "Not a valid .PCX file.";
inline constexpr const char* NOT_VALID_BMX = "Not a valid .BMX file.";
inline constexpr const char* FACE_IS_FLIPPED = "That face is flipped!";
inline constexpr const char* EDGE_CANNOT_BE_TURNED = "Edge cannot be turned.";
inline constexpr const char* DUPLICATED_LINK = "Duplicated link found.";
inline constexpr const char* UNSUPPORTED_FILE_TYPE = "Unsupported file type.";
inline constexpr const char* FUNCTION_NOT_SUPPORTED = "Function not supported.";

// Texts of our own: failures the original kept silent, and the capacities.
inline constexpr const char* CANNOT_WRITE_FILE = "Cannot write file.";
inline constexpr const char* NOT_REGULAR_FILE = "Not a regular file (a pipe, a socket or a device).";
inline constexpr const char* TEXTURE_NAME_NOT_GEO = "Texture name cannot be stored in a .GEO file.";
inline constexpr const char* TEXTURE_POINTS_NOT_OBX = "Texture points cannot be stored in a .OBX file.";
inline constexpr const char* ATOM_FACE_DEGENERATE = "Atom face is degenerate.";
// The number repeats MAX_VERTICES, at which AppendVertex refuses another vertex; change both
// together.
inline constexpr const char* TOO_MANY_VERTICES = "Too many vertices (limit 8000).";
// Repeats MAX_FACES, the count at which AppendFaceRecord refuses another record.
inline constexpr const char* TOO_MANY_FACES = "Too many faces (limit 8000).";
// Repeats MAX_RELATIVE_VERTICES, the size of the relativeVertices table.
inline constexpr const char* TOO_MANY_RELATIVE_VERTICES = "Too many relative vertices (limit 8000).";
inline constexpr const char* TOO_MANY_ATOMS = "Too many atoms (limit 200).";
inline constexpr const char* TOO_MANY_LINKS = "Too many links (limit 500).";
inline constexpr const char* TOO_MANY_ATOM_FACES = "Too many atom faces (limit 100).";
inline constexpr const char* TOO_MANY_DIRT_TRIANGLES = "Too many dirt triangles (limit 100).";

// Images of other programs made into textures.
inline constexpr const char* NOT_VALID_PNG = "Not a valid .PNG file.";
inline constexpr const char* NOT_VALID_JPEG = "Not a valid .JPG file.";
inline constexpr const char* NOT_VALID_TGA = "Not a valid .TGA file.";
inline constexpr const char* NOT_VALID_BMP = "Not a valid .BMP file.";
// The text names two limits, one on the area and one on the side: 32767 x 8192 is 268427264 texels
// and within both, while 32767 x 8193 exceeds the 268435456 texels of 16384 x 16384.
inline std::string ImageTooLarge(long long width, long long height) {
    return "Image too large (" + std::to_string(width) + " x " + std::to_string(height) +
           "; a texture holds at most 16384 x 16384 texels, 32767 on a side).";
}
inline std::string KeepNeedsTexture(const std::string& texture) {
    return "--palette keep takes the palette of " + texture + ", which cannot be read.";
}

// Questions asked directly, with their own captions.
inline constexpr const char* ARE_YOU_SURE = "Are you sure?";
inline constexpr const char* EXIT_CAPTION = "Exit";
inline constexpr const char* OVERWRITE_FILE = "Overwrite file?";

// Asked before a save replaces a file that another program changed since
// the editor read or wrote it.
inline std::string ChangedByAnotherProgram(const std::string& fileName) {
    return fileName + " was changed by another program. Overwrite it?";
}

// The noun is always plural, so a count of 1 reads "1 vertices deleted."
inline std::string VerticesDeleted(int count) { return std::to_string(count) + " vertices deleted."; }
inline std::string VerticesCreated(int count) { return std::to_string(count) + " vertices created."; }
inline std::string FacesDeleted(int count) { return std::to_string(count) + " faces deleted."; }
// A vehicle side file read only up to a damaged line.
inline std::string SideFileDamaged(const char* what, long long read, long long announced) {
    // The first operand is made a std::string so that + joins text instead of adding to a pointer;
    // what must not be null. With "Atom faces", 3 and 10 the result is "Atom faces file is
    // damaged: 3 of 10 read."
    return std::string(what) + " file is damaged: " + std::to_string(read) + " of " + std::to_string(announced) +
           " read.";
}
// These two have no full stop because they fit in front of " file is damaged" in SideFileDamaged.
inline constexpr const char* DIRT_TRIANGLES_FILE = "Dirt triangles";
inline constexpr const char* ATOM_FACES_FILE = "Atom faces";

}  // namespace gv::text
