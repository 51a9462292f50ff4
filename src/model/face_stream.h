#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace gv {

inline constexpr int MAX_FACES = 8000;
// Exactly 8000 triangles; one more word holds the end word 0 after them.
inline constexpr int MAX_STREAM_WORDS = 88000;
inline constexpr int MAX_STS = 24000;

inline constexpr uint32_t FACE_END = 0;
inline constexpr uint32_t FACE_SPRITE = 1;
inline constexpr uint32_t FACE_LINE = 2;
inline constexpr uint32_t FACE_TRIANGLE = 3;

// Face records laid end to end and terminated by the word 0.
using FaceStream = std::array<uint32_t, MAX_STREAM_WORDS + 1>;

// Where the fields of a record of one type sit, in words from its type word.
struct FaceLayout {
    int words;         // record length, type word included
    int radiusOffset;  // first radius (sprites and lines)
    int radiusCount;
    int vertexOffset;  // first vertex index
    int vertexCount;
    int stOffset;      // s of the first texture point; t follows
    int stCount;       // texture points, numbered in stream order
};

inline constexpr FaceLayout SPRITE_LAYOUT{8, 2, 1, 3, 1, 4, 2};
inline constexpr FaceLayout LINE_LAYOUT{10, 2, 2, 4, 2, 6, 2};
inline constexpr FaceLayout TRIANGLE_LAYOUT{11, 0, 0, 2, 3, 5, 3};

// The layout of a type word; nothing for the end word and unknown types.
constexpr const FaceLayout* LayoutOf(uint32_t type) {
    switch (type) {
        case FACE_SPRITE: return &SPRITE_LAYOUT;
        case FACE_LINE: return &LINE_LAYOUT;
        case FACE_TRIANGLE: return &TRIANGLE_LAYOUT;
        default: return nullptr;
    }
}

// A typed view of one face record in a stream; Word is uint32_t or const
// uint32_t. Vertex indices and texture points are reached by number, so the
// operations that treat all kinds alike need no switch on the type.
template <class Word>
class BasicFaceView {
public:
    using Signed = std::conditional_t<std::is_const_v<Word>, const int32_t, int32_t>;

    BasicFaceView(Word* words, const FaceLayout& layout) : w(words), l(&layout) {}
    operator BasicFaceView<const uint32_t>() const
        requires(!std::is_const_v<Word>)
    {
        return {w, *l};
    }

    uint32_t type() const { return w[0]; }
    const FaceLayout& layout() const { return *l; }
    Word& material() const { return w[1]; }
    int vertexCount() const { return l->vertexCount; }
    int stCount() const { return l->stCount; }
    Word& vertex(int k) const { return w[l->vertexOffset + k]; }
    // Radii are Fixed16 (sprites have one, lines two, triangles none).
    Signed& radius(int k) const { return reinterpret_cast<Signed*>(w)[l->radiusOffset + k]; }
    // Texture points: 16384 spans the texture; signed in memory.
    Signed& s(int k) const { return reinterpret_cast<Signed*>(w)[l->stOffset + 2 * k]; }
    Signed& t(int k) const { return reinterpret_cast<Signed*>(w)[l->stOffset + 2 * k + 1]; }
    Word* words() const { return w; }

private:
    Word* w;
    const FaceLayout* l;
};

using FaceView = BasicFaceView<uint32_t>;
using ConstFaceView = BasicFaceView<const uint32_t>;

// The record at a stream position (one a walk reported); nothing at the end
// word or an unknown type word.
inline std::optional<FaceView> FaceAt(FaceStream& stream, size_t position) {
    const FaceLayout* layout = LayoutOf(stream[position]);
    if (!layout) return std::nullopt;
    return FaceView(&stream[position], *layout);
}
inline std::optional<ConstFaceView> FaceAt(const FaceStream& stream, size_t position) {
    const FaceLayout* layout = LayoutOf(stream[position]);
    if (!layout) return std::nullopt;
    return ConstFaceView(&stream[position], *layout);
}

// Where a record sits: its face index, the number of its first texture point
// and its position (word offset) in the stream.
struct FacePlace {
    int index = 0;
    int firstPoint = 0;
    size_t position = 0;
};

// What a walk found: ok is false when it met an unknown type word, or a record
// past the per-face tables or the storage; end is where it stopped.
struct WalkResult {
    bool ok = true;
    FacePlace end;
};

// The one walker of the face stream. Calls visit(face, place) for each record
// in order; a visit that returns bool false stops the walk there (ok stays
// true and end is the place of that record).
template <class Stream, class Visit>
WalkResult ForEachFace(Stream& stream, Visit&& visit) {
    using Word = std::remove_reference_t<decltype(stream[0])>;
    WalkResult result;
    FacePlace& place = result.end;
    while (stream[place.position] != FACE_END) {
        const FaceLayout* layout = LayoutOf(stream[place.position]);
        if (!layout || place.index >= MAX_FACES || place.position + layout->words >= stream.size()) {
            result.ok = false;
            return result;
        }
        BasicFaceView<Word> face(&stream[place.position], *layout);
        if constexpr (std::is_same_v<decltype(visit(face, place)), bool>) {
            if (!visit(face, place)) return result;
        } else {
            visit(face, place);
        }
        place.position += layout->words;
        place.firstPoint += layout->stCount;
        ++place.index;
    }
    return result;
}

}  // namespace gv
