/*
 * Sets up and resets the state that the drawing code shares: the vertex pool, the span nodes with
 * their fill records, the scan lines and the bands. RendererInit allocates for a view and marks
 * the context ready by storing the pixel pointer once allocation has succeeded. SetRenderBands may
 * then split rows and pool records among bands; a later RendererInit drops that split, so it has
 * to be asked for again. BeginFrame empties the per-frame state before triangles are drawn.
 */
#include "render/render_context.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "render/projection.h"
#include "render/span_buffer.h"

namespace gv {

namespace {

constexpr int MAX_VIEW_SIZE = 16384;
constexpr float NEAR_PLANE = 5.0f;
constexpr float FAR_PLANE = 10000.0f;
// Room for the triangles of a maximal object without growing the list.
constexpr size_t TRIANGLES_RESERVED = 16384;

// Each line's head and tail come after the pool's nodes. Their extents stop
// the list walks: nothing starts before the head or ends after the tail.
void LinkSentinels(RenderContext& context) {
    for (size_t row = 0; row < context.scanLines.size(); ++row) {
        ScanLine& line = context.scanLines[row];
        // With 100 pool nodes, row 3 has its head at 106 and its tail at 107.
        line.head = context.spanNodeCapacity + 2 * static_cast<uint32_t>(row);
        line.tail = line.head + 1;
        SpanNode& head = context.spanNodes[line.head];
        SpanNode& tail = context.spanNodes[line.tail];
        head.xRef = head.xStart = head.xEnd = INT16_MIN;
        tail.xRef = tail.xStart = tail.xEnd = INT16_MAX;
        head.predecessor = line.head;  // looking past either end stays on the line
        tail.successor = line.tail;
    }
}

// Span lengths are at most the width plus one, edge lengths the height.
void MakeReciprocals(RenderContext& context) {
    for (uint32_t d = 1; d < context.reciprocals.size(); ++d) context.reciprocals[d] = MakeReciprocal(d);
}

void ReleasePools(RenderContext& context) {
    context.vertices = {};
    context.spanNodes = {};
    context.spanFills = {};
    context.scanLines = {};
    context.reciprocals = {};
}

}  // namespace

std::unique_ptr<RenderContext> RendererCreate() {
    auto context = std::unique_ptr<RenderContext>(new (std::nothrow) RenderContext{});
    // Points into the context itself, so a copied context would still refer to the first one's
    // default material.
    if (context) context->material = &context->defaultMaterial;
    return context;
}

bool RendererInit(RenderContext& context, int16_t width, int16_t height, uint32_t formatCode,
                  uint32_t* pixels, uint32_t vertexCapacity, uint32_t spanNodeCapacity) {
    // The old state goes first, so after a failed call pixels is null and the context counts as
    // not ready.
    ReleasePools(context);
    context.width = context.height = 0;
    context.vertexCapacity = context.spanNodeCapacity = 0;
    context.verticesInUse = context.clipScratch = 0;
    context.pool = {};
    context.threads = nullptr;
    context.bands = {};
    context.triangles = {};
    context.pixels = nullptr;
    context.formatCode = formatCode;
    if (formatCode != PIXEL_FORMAT_XRGB || pixels == nullptr) return false;
    if (width < 1 || width > MAX_VIEW_SIZE || height < 1 || height > MAX_VIEW_SIZE) return false;
    if (vertexCapacity == 0 || spanNodeCapacity == 0) return false;
    // Node indices, the sentinels included, stay below NO_SPAN.
    const uint64_t nodeCount = uint64_t{spanNodeCapacity} + 2 * static_cast<uint64_t>(height);
    // Summed in 64 bits, so a capacity near the uint32 limit cannot wrap past this test.
    if (nodeCount >= NO_SPAN) return false;
    try {
        context.vertices.resize(static_cast<size_t>(vertexCapacity) + CLIP_SPARE_VERTICES);
        context.spanNodes.resize(static_cast<size_t>(nodeCount));
        context.spanFills.resize(spanNodeCapacity);
        context.scanLines.resize(static_cast<size_t>(height));
        // The largest index is the longer side plus one: 801 for an 800 x 600 view.
        context.reciprocals.resize(static_cast<size_t>(std::max(width, height)) + 2);
    } catch (const std::bad_alloc&) {
        ReleasePools(context);
        return false;
    }
    context.vertexCapacity = vertexCapacity;
    context.spanNodeCapacity = spanNodeCapacity;
    context.width = static_cast<uint16_t>(width);
    context.height = static_cast<uint16_t>(height);
    context.pixels = pixels;
    context.pool.end = spanNodeCapacity;
    LinkSentinels(context);
    MakeReciprocals(context);
    ResetSpanPool(context);
    return true;
}

void RendererDestroy(std::unique_ptr<RenderContext>& context) { context.reset(); }

bool RendererReady(const RenderContext& context) { return context.pixels != nullptr; }

void SetMaterial(RenderContext& context, const Material* material) {
    // Only the pointer is kept, so the material has to outlive the drawing that uses it, in bands
    // up to the end of EndFrame.
    context.material = material != nullptr ? material : &context.defaultMaterial;
}

bool SetRenderBands(RenderContext& context, ThreadPool* threads, unsigned bandCount, unsigned frameThreads) {
    context.threads = nullptr;
    context.frameThreads = frameThreads;
    context.bands.clear();
    context.rowBands.clear();
    context.triangles.clear();
    // At most one band per row, so no band is empty.
    bandCount = std::min<unsigned>(bandCount, context.height);
    if (threads == nullptr || bandCount < 2 || !RendererReady(context)) return true;
    try {
        context.bands.resize(bandCount);
        context.rowBands.resize(context.height);
        context.triangles.reserve(TRIANGLES_RESERVED);
        // Room for two bands per triangle on average: 4096 indices each with 8 bands.
        for (SpanBand& band : context.bands) band.triangles.reserve(2 * TRIANGLES_RESERVED / bandCount);
    } catch (const std::bad_alloc&) {
        // Empty bands put the context back to drawing in one band.
        context.bands = {};
        context.rowBands = {};
        context.triangles = {};
        return false;
    }
    // Rows and pool records shared out evenly: band b has the b-th part of each.
    const uint64_t height = context.height, nodes = context.spanNodeCapacity;
    for (unsigned b = 0; b < bandCount; ++b) {
        SpanBand& band = context.bands[b];
        // Neighbouring bands share the same quotient as end and start, so no row is lost or
        // doubled: 100 rows in 3 bands split at 0, 33, 66 and 100.
        band.firstRow = static_cast<int>(height * b / bandCount);
        band.endRow = static_cast<int>(height * (b + 1) / bandCount);
        // Pool records follow the rows: of 1000 records for 100 rows, the band of rows 33 to 65
        // gets 330 to 659.
        band.pool.first = static_cast<uint32_t>(nodes * band.firstRow / height);
        band.pool.end = static_cast<uint32_t>(nodes * band.endRow / height);
        std::fill(context.rowBands.begin() + band.firstRow, context.rowBands.begin() + band.endRow,
                  static_cast<uint16_t>(b));
    }
    context.threads = threads;
    return true;
}

void BeginFrame(RenderContext& context, float angleOfView) {
    // Vertices from the last frame are void from here on, as their records are handed out again.
    context.verticesInUse = 0;
    context.clipScratch = 0;
    context.spansDropped = 0;
    // Bands clear their own lines when EndFrame draws them.
    context.triangles.clear();
    for (SpanBand& band : context.bands) band.triangles.clear();
    if (context.bands.empty()) ClearSpanBuffer(context);
    SetProjection(context, angleOfView, NEAR_PLANE, FAR_PLANE);
}

}  // namespace gv
