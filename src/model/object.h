#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/face_stream.h"
#include "model/fixed.h"
#include "model/messages.h"

namespace gv {

inline constexpr int MAX_VERTICES = 8000;
inline constexpr int MAX_RELATIVE_VERTICES = 8000;
// textureName holds at most this many characters (a 300-byte buffer).
inline constexpr size_t MAX_TEXTURE_NAME = 299;

// Object flag bits.
inline constexpr uint32_t WHEEL_VERTICES = 1u << 0;
inline constexpr uint32_t HAND_VERTICES = 1u << 1;
inline constexpr uint32_t PHYSICAL_VERTICES = 1u << 2;
inline constexpr uint32_t RELATIVE_VERTICES = 1u << 3;

// Position and normal, Fixed16; a normal is zero (not computed) or unit.
struct Vertex {
    Fixed16 x = 0, y = 0, z = 0;
    Fixed16 nx = 0, ny = 0, nz = 0;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

using VertexTable = std::array<Vertex, MAX_VERTICES>;

// An object vertex bound to the atom face (a, b, c) by three coefficients.
struct RelativeVertex {
    int32_t vertex = 0;
    int32_t a = 0, b = 0, c = 0;
    Fixed16 r1 = 0, r2 = 0, r3 = 0;
    friend bool operator==(const RelativeVertex&, const RelativeVertex&) = default;
};

struct ObjectStats {
    int faceCount = 0;
    int spriteCount = 0, lineCount = 0, triangleCount = 0;
    int selectedFaceCount = 0;
    int hiddenFaceCount = 0;
    int selectedStCount = 0;
    friend bool operator==(const ObjectStats&, const ObjectStats&) = default;
};

// Texture points of a shadow corner, as fractions of the texture's size.
struct ShadowSt {
    float s = 0, t = 0;
};

struct ShadowProperties {
    float shadowWidth = 0;
    float shadowTop = 0;
    float shadowBottom = 0;
    int32_t shadowFlat = 0;
    // (0.5, 0.5), (18.5, 0.5), (18.5, 50.5), (0.5, 50.5) texels of 256 x 256.
    std::array<ShadowSt, 4> shadowSt{{{0.001953125f, 0.001953125f},
                                      {0.072265625f, 0.001953125f},
                                      {0.072265625f, 0.197265625f},
                                      {0.001953125f, 0.197265625f}}};
};

// The current object document: the header record (flags, vertex count,
// vertices, faces), the per-vertex, per-face and per-point tables, the
// statistics, the texture name, the shadow values and the relative vertices.
// About 750 KB; keep it on the heap.
struct ObjectRecord {
    uint32_t flags = 0;
    uint32_t vertexCount = 0;
    VertexTable vertices{};
    FaceStream faces{};

    std::array<uint8_t, MAX_VERTICES> vertexSelected{};
    std::array<uint8_t, MAX_VERTICES> vertexHidden{};
    std::array<uint8_t, MAX_FACES> faceSelected{};
    std::array<uint8_t, MAX_FACES> faceHidden{};
    std::array<uint8_t, MAX_STS> stSelected{};

    ObjectStats stats;
    std::string textureName;
    ShadowProperties shadow;

    int relativeVertexCount = 0;
    std::array<RelativeVertex, MAX_RELATIVE_VERTICES> relativeVertices{};
};

// Empties the vertices, faces, flags and relative vertices; keeps the texture
// name, the shadow values and every selection and hidden table.
void resetObject(ObjectRecord& object);

// Recomputes the statistics and returns the position of the end word, where
// the next face is appended. Nothing (after "Unhandled face type!") when the
// stream holds an unknown type word.
std::optional<size_t> countFaces(ObjectRecord& object, Messages& messages);

// After every Open and Merge: counts the faces and clears every selection and
// hidden table.
void refreshObject(ObjectRecord& object, Messages& messages);

// The place of the first selected face; with none selected, the first record
// (face 0, which is the end word of an empty stream).
std::optional<FacePlace> firstSelectedFace(const ObjectRecord& object, Messages& messages);

// True when a walk of the stream was whole; otherwise reports "Unhandled face
// type!" as a fatal error, after which the caller abandons its operation.
bool ReportWalk(const WalkResult& walk, Messages& messages);

// Sets a texture name as the record's 300-byte buffer holds it: up to a zero
// byte, and at most 299 characters. OBX, which ends the name at a zero byte,
// then saves every name as it is.
void SetTextureName(ObjectRecord& object, std::string_view name);

}  // namespace gv
