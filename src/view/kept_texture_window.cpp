/*
 * Decides whether the texture window can stay as it is by writing what it is drawn from into one
 * byte string and comparing that with the string of the kept pixels. TextureWindowUnchanged builds
 * the string in kept.pending; once the window is redrawn, KeepTextureWindow files it with a copy
 * of the pixels, so nothing may rebuild pending in between. An input of the drawing that is not
 * appended here could change without causing a redraw.
 */
#include "view/kept_texture_window.h"

#include <algorithm>
#include <bit>
#include <span>
#include <type_traits>

#include "view/view_frame.h"

namespace gv {

namespace {

// Whole values only, so that no padding byte takes part in the comparison.
template <typename T>
void Append(std::vector<uint8_t>& out, std::span<const T> values) {
    // Floats do not compile here, as one value can have several bit patterns; they go through
    // AppendFloat.
    static_assert(std::has_unique_object_representations_v<T>);
    const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
    out.insert(out.end(), bytes, bytes + values.size_bytes());
}

template <typename T>
void AppendValue(std::vector<uint8_t>& out, const T& value) {
    Append(out, std::span<const T>(&value, 1));
}

// Compared by bits, 0.0 and -0.0 differ, which costs no more than a redraw.
void AppendFloat(std::vector<uint8_t>& out, float value) { AppendValue(out, std::bit_cast<uint32_t>(value)); }

void AppendTexture(std::vector<uint8_t>& out, const FrameScene& scene) {
    const TextureImage& texture = scene.texture;
    AppendValue(out, texture.width);
    AppendValue(out, texture.height);
    Append(out, std::span<const uint8_t>(texture.texels));
    Append(out, std::span<const uint8_t>(texture.palette));
    const TextureView& view = scene.textureView;
    for (const Fixed16 edge : {view.viewLeft, view.viewTop, view.viewRight, view.viewBottom}) AppendValue(out, edge);
    AppendValue(out, scene.settings.colorBackground);
}

void AppendObject(std::vector<uint8_t>& out, const ObjectRecord& object) {
    Append(out, std::span<const uint32_t>(object.faces));
    Append(out, std::span<const uint8_t>(object.faceSelected));
    Append(out, std::span<const uint8_t>(object.faceHidden));
    Append(out, std::span<const uint8_t>(object.stSelected));
    for (const ShadowSt& corner : object.shadow.shadowSt) {
        AppendFloat(out, corner.s);
        AppendFloat(out, corner.t);
    }
}

void AppendDirt(std::vector<uint8_t>& out, const VehicleRecord& vehicle) {
    AppendValue(out, vehicle.atomCount);
    AppendValue(out, vehicle.currentAtom);
    AppendValue(out, vehicle.currentDirtTriangle);
    // The count is written above as it stands, but only entries inside the array are read: a count
    // of -1 reads none.
    const int atoms = std::clamp(vehicle.atomCount, 0, MAX_ATOMS);
    for (int i = 0; i < atoms; ++i) {
        AppendValue(out, vehicle.atoms[i].dirtStart);
        AppendValue(out, vehicle.atoms[i].dirtCount);
    }
    const int dirt = std::clamp(vehicle.dirtTriangleCount, 0, MAX_DIRT_TRIANGLES);
    AppendValue(out, dirt);
    for (int i = 0; i < dirt; ++i) {
        const DirtTriangle& d = vehicle.dirtTriangles[i];
        for (const Fixed16 v : {d.s0, d.t0, d.s1, d.t1, d.s2, d.t2}) AppendValue(out, v);
    }
}

}  // namespace

bool TextureWindowUnchanged(KeptTextureWindow& kept, const FrameScene& scene, const TextureWindowScales& scales,
                            const RenderTarget& target) {
    std::vector<uint8_t>& out = kept.pending;
    out.clear();
    AppendValue(out, target.width);
    AppendValue(out, target.height);
    AppendFloat(out, scales.pixelsPerUnitX);
    AppendFloat(out, scales.pixelsPerUnitY);
    AppendTexture(out, scene);
    AppendObject(out, scene.object);
    AppendDirt(out, scene.vehicle);
    // Everything is gathered before valid is tested, because KeepTextureWindow needs pending after
    // a false answer too.
    return kept.valid && out == kept.inputs && kept.pixels.size() == target.pixels.size();
}

void KeepTextureWindow(KeptTextureWindow& kept, const RenderTarget& target) {
    // The old inputs become the scratch buffer that the next TextureWindowUnchanged clears and
    // refills.
    std::swap(kept.inputs, kept.pending);
    kept.pixels = target.pixels;
    kept.valid = true;
    ++kept.draws;
}

void RestoreTextureWindow(const KeptTextureWindow& kept, RenderTarget& target) {
    // Copies as many pixels as were kept, so the target must hold at least that many; a true
    // TextureWindowUnchanged has compared the two sizes.
    std::copy(kept.pixels.begin(), kept.pixels.end(), target.pixels.begin());
}

}  // namespace gv
