#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "render/exact_division.h"
#include "render/material.h"
#include "render/thread_pool.h"

namespace gv {

// ClipCode
inline constexpr uint8_t CLIP_INSIDE = 0;        // inside the view volume, with screen position
inline constexpr uint8_t CLIP_OUTSIDE = 1;       // outside, without screen position
inline constexpr uint8_t CLIP_OUTSIDE_SCREEN = 2;  // outside, but with a screen position

// SpanKind
inline constexpr uint32_t SPAN_BACKGROUND = 1;
inline constexpr uint32_t SPAN_FLAT = 0x1002;
inline constexpr uint32_t SPAN_GOURAUD = 0x4002;
inline constexpr uint32_t SPAN_TEXTURED = 0x1004;

// The only pixel format: 32-bit 0x00RRGGBB.
inline constexpr uint32_t PIXEL_FORMAT_XRGB = 4096;

// Depth of the background span; depths compare as signed 16-bit numbers.
inline constexpr int16_t BACKGROUND_DEPTH = 32767;

// Pool records beyond the vertex capacity, room for clipper output.
inline constexpr uint32_t CLIP_SPARE_VERTICES = 6;

struct RenderVertex {
    float x = 0, y = 0, z = 0, w = 0;  // clip space
    uint8_t clipCode = CLIP_INSIDE;
    int16_t sx = 0, sy = 0;  // screen pixels of the 3D view
    uint16_t sz = 0;         // screen depth, z / w scaled to 0..65535
    int32_t r = 0, g = 0, b = 0;     // lit colour, 8.6
    int32_t tr = 0, tg = 0, tb = 0;  // lit colour tinted by the material, 8.6
    int32_t u = 0, v = 0;            // texture coordinates, 14-bit fraction
};

// Index of no span node or fill record.
inline constexpr uint32_t NO_SPAN = 0xFFFFFFFF;

// One span of one scanline: what the list walk and the depth comparison read.
// Splitting changes only xStart and xEnd, so the value at pixel x is always
// value + (x - xRef) * gradient, and the pieces of a span share its fill record.
struct SpanNode {
    uint32_t successor = NO_SPAN;  // node index; the next free node while the node is free
    uint32_t predecessor = NO_SPAN;
    int16_t xRef = 0, xStart = 0, xEnd = 0;  // xStart..xEnd inclusive
    uint16_t z = 0;  // at xRef; compared as signed 16-bit
    int16_t dz = 0;  // per pixel: the low 16 bits of the gradient, all that depth comparisons use
    uint16_t kind = SPAN_BACKGROUND;
    uint32_t fill = 0;  // flat: the colour 0x00RRGGBB; Gouraud, textured: index of its SpanFill
};

// The values of a Gouraud or textured span at xRef and their gradients.
struct GouraudValues {
    int32_t r, g, b;  // 8.6
    int32_t dr, dg, db;
};
struct TextureValues {
    int32_t u, v;  // 14-bit fraction
    int32_t du, dv;
    const Material* material;
};

// Half a cache line each, never straddling two: EndFrame fetches a record in
// one piece, and Gouraud and textured spans share the layout.
struct alignas(32) SpanFill {
    union {
        GouraudValues gouraud{};
        TextureValues texture;
    };
    uint32_t references = 0;  // pieces using it; the next free record while it is free
};

// True for the kinds whose node refers to a SpanFill.
inline bool HasSpanFill(uint32_t kind) { return kind == SPAN_GOURAUD || kind == SPAN_TEXTURED; }

// The spans of one scanline between two sentinel nodes, ordered by x and
// disjoint. The head's xStart is the least and the tail's xEnd the greatest
// int16, so walks stop at them without a test of their own.
struct ScanLine {
    uint32_t head = NO_SPAN, tail = NO_SPAN;
    // A node of this line (or the head) near the last insertion, where the
    // next search starts: spans of one mesh arrive in neighbouring runs.
    uint32_t hint = NO_SPAN;
};

// Span nodes and their fill records, handed out from the pool range
// first..end-1 (the same range in both tables).
struct SpanPool {
    uint32_t first = 0, end = 0;
    uint32_t freeSpans = NO_SPAN;  // nodes freed since the pool was last reset
    uint32_t spanNodesInUse = 0;
    uint32_t spanNodesFresh = 0;  // nodes from here on have not been taken since the reset
    uint32_t freeFills = NO_SPAN;
    uint32_t spanFillsInUse = 0;
    uint32_t spanFillsFresh = 0;
    uint32_t spansDropped = 0;  // spans and pieces lost to an empty pool since the reset
};

// A palette as pixels, copied when a textured span names another one.
struct PaletteCache {
    uint32_t colours[256] = {};
    const uint8_t* palette = nullptr;  // the palette copied into colours this frame, if any
};

// A band of lines, firstRow..endRow-1, with the pool part its spans come from
// and the frame's triangles that reach its rows, in the order they were drawn.
struct SpanBand {
    int firstRow = 0, endRow = 0;
    SpanPool pool;
    PaletteCache palette;
    std::vector<uint32_t> triangles;  // indices into RenderContext::triangles
};

// One corner of a screen triangle: its position and the values a fill
// interpolates (depth from the unsigned 16-bit sz first, then the fill's).
struct ScreenCorner {
    int16_t sx = 0, sy = 0;
    int32_t value[4] = {};
};

// FillKind of a recorded triangle.
inline constexpr uint8_t TRIANGLE_FLAT = 0;
inline constexpr uint8_t TRIANGLE_GOURAUD = 1;
inline constexpr uint8_t TRIANGLE_TEXTURED = 2;

// A counter-clockwise triangle as the set-up found it, its corners turned so
// that the first is on the top row, kept for the bands to rasterise.
struct ScreenTriangle {
    ScreenCorner corner[3];
    uint8_t fillKind = TRIANGLE_FLAT;
    uint32_t colour = 0;  // flat: 0x00RRGGBB
    const Material* material = nullptr;  // textured
};

struct RenderContext {
    uint32_t vertexCapacity = 0;
    uint32_t verticesInUse = 0;
    uint32_t clipScratch = 0;  // next pool slot for a clipper vertex
    std::vector<RenderVertex> vertices;  // vertexCapacity + CLIP_SPARE_VERTICES records
    uint32_t spanNodeCapacity = 0;
    SpanPool pool;  // every node and fill record, for a frame drawn in one band
    std::vector<ScanLine> scanLines;  // one per row of the view
    uint16_t width = 0, height = 0;
    uint32_t formatCode = 0;
    uint32_t* pixels = nullptr;  // the 3D view's target, width * height, not owned
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const Material* material = nullptr;
    Material defaultMaterial{};  // all zero: its shading kind draws nothing
    std::vector<SpanNode> spanNodes;  // spanNodeCapacity nodes, then each line's head and tail
    // As many records as nodes: every record in use belongs to a node in use,
    // so one is free whenever a node was.
    std::vector<SpanFill> spanFills;
    std::vector<Reciprocal> reciprocals;  // [d] divides by d, for the lengths a view can have
    PaletteCache palette;  // EndFrame's, for a frame drawn in one band
    uint32_t spansDropped = 0;  // spans and pieces lost to empty node pools in the last frame
    // Frames in several bands: triangles are recorded as they are drawn, and
    // EndFrame has each band insert and write its own lines on the pool.
    ThreadPool* threads = nullptr;  // not owned
    unsigned frameThreads = 0;      // threads of the pool a frame uses, 0 all
    std::vector<SpanBand> bands;    // empty: triangles go straight into the span buffer
    std::vector<uint16_t> rowBands;  // the band of each row
    std::vector<ScreenTriangle> triangles;
};

// Allocates a context with the identity projection and the default material
// current; null when memory is short.
std::unique_ptr<RenderContext> RendererCreate();

// Allocates the pools once for a width x height view drawing into pixels.
// False on a format code other than PIXEL_FORMAT_XRGB, a size outside
// 1..16384, zero capacities or short memory; the context then draws nothing.
bool RendererInit(RenderContext& context, int16_t width, int16_t height, uint32_t formatCode,
                  uint32_t* pixels, uint32_t vertexCapacity, uint32_t spanNodeCapacity);

void RendererDestroy(std::unique_ptr<RenderContext>& context);

// Null selects the default material, which draws nothing.
void SetMaterial(RenderContext& context, const Material* material);

// Starts a frame: empties the vertex pool, clears the span buffer and sets
// the projection for the angle of view (degrees) with near 5 and far 10000.
void BeginFrame(RenderContext& context, float angleOfView);

// Draws the following frames in bands of lines on the thread pool (not
// owned; it must outlive the use), at most frameThreads of its threads at
// once (0: all), or in one band without one or with a count below 2. The
// frames are pixel for pixel those of one band. False, leaving one band,
// when memory is short.
bool SetRenderBands(RenderContext& context, ThreadPool* threads, unsigned bandCount, unsigned frameThreads = 0);

// True once RendererInit has succeeded.
bool RendererReady(const RenderContext& context);

}  // namespace gv
