#include "render/render_context.h"

#include <new>

#include "render/projection.h"
#include "render/span_buffer.h"

namespace gv {

namespace {

constexpr int MAX_VIEW_SIZE = 16384;
constexpr float NEAR_PLANE = 5.0f;
constexpr float FAR_PLANE = 10000.0f;

}  // namespace

std::unique_ptr<RenderContext> RendererCreate() {
    auto context = std::unique_ptr<RenderContext>(new (std::nothrow) RenderContext{});
    if (context) context->material = &context->defaultMaterial;
    return context;
}

bool RendererInit(RenderContext& context, int16_t width, int16_t height, uint32_t formatCode,
                  uint32_t* pixels, uint32_t vertexCapacity, uint32_t spanNodeCapacity) {
    context.vertices = {};
    context.spanNodes = {};
    context.scanLines = {};
    context.width = context.height = 0;
    context.vertexCapacity = context.spanNodeCapacity = 0;
    context.verticesInUse = context.clipScratch = 0;
    context.freeSpans = nullptr;
    context.spanNodesInUse = context.spanNodesFresh = 0;
    context.pixels = nullptr;
    context.formatCode = formatCode;
    if (formatCode != PIXEL_FORMAT_XRGB || pixels == nullptr) return false;
    if (width < 1 || width > MAX_VIEW_SIZE || height < 1 || height > MAX_VIEW_SIZE) return false;
    if (vertexCapacity == 0 || spanNodeCapacity == 0) return false;
    try {
        context.vertices.resize(static_cast<size_t>(vertexCapacity) + CLIP_SPARE_VERTICES);
        context.spanNodes.resize(spanNodeCapacity);
        context.scanLines.resize(static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
        context.vertices = {};
        context.spanNodes = {};
        context.scanLines = {};
        return false;
    }
    context.vertexCapacity = vertexCapacity;
    context.spanNodeCapacity = spanNodeCapacity;
    context.width = static_cast<uint16_t>(width);
    context.height = static_cast<uint16_t>(height);
    context.pixels = pixels;
    ResetSpanPool(context);
    return true;
}

void RendererDestroy(std::unique_ptr<RenderContext>& context) { context.reset(); }

bool RendererReady(const RenderContext& context) { return context.pixels != nullptr; }

void SetMaterial(RenderContext& context, const Material* material) {
    context.material = material != nullptr ? material : &context.defaultMaterial;
}

void BeginFrame(RenderContext& context, float angleOfView) {
    context.verticesInUse = 0;
    context.clipScratch = 0;
    context.spansDropped = 0;
    ClearSpanBuffer(context);
    SetProjection(context, angleOfView, NEAR_PLANE, FAR_PLANE);
}

}  // namespace gv
