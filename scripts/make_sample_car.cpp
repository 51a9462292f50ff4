// Writes the sample car into a folder: car.geo (the object with its vertices
// bound to the vehicle's atom faces), car.obx (the same object; OBX keeps no
// bindings), car.pcx (its 256 x 256 texture, drawn here) and car.vhx with its
// side files car.crk and car.atf. Every file goes through the editor's own
// writers, so it is exactly what the editor writes.
//
// Units: y up, the ground at y = 0, the car's front towards -z; 200 long,
// 90 wide, 70 high.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/cli/stderr_messages.h"
#include "edit/face_normals.h"
#include "formats/geo_writer.h"
#include "formats/obx_format.h"
#include "model/object_append.h"
#include "texture/texture_files.h"
#include "vehicle/binding.h"
#include "vehicle/dirt_triangles.h"
#include "vehicle/link_operations.h"
#include "vehicle/relative_vertices.h"
#include "vehicle/vehicle_files.h"

namespace gv {
namespace {

constexpr double PI = std::numbers::pi;

struct P3 {
    double x = 0, y = 0, z = 0;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator*(P3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Fixed16 Fix(double v) { return static_cast<Fixed16>(std::lround(v * FIXED_ONE)); }
Vec3Fix FixP(P3 p) { return {Fix(p.x), Fix(p.y), Fix(p.z)}; }
P3 FromFix(const Vec3Fix& v) { return {v.x / 65536.0, v.y / 65536.0, v.z / 65536.0}; }

// ---- The body: a loft of cross-sections along z ---------------------------

constexpr int SECTIONS = 14;
constexpr int RING = 16;
constexpr double LENGTH = 200, HALF_WIDTH = 45, BOTTOM = 14;

double Smooth(double a, double b, double u) {
    const double t = std::clamp((u - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// How much of the cabin stands over the section at u (0 front, 1 rear).
double Cabin(double u) { return Smooth(0.30, 0.42, u) * (1 - Smooth(0.72, 0.80, u)); }
double Belt(double u) { return 38 + 6 * Smooth(0.0, 0.25, u); }
double Roof(double u) { return Belt(u) + 3 + (70 - Belt(u) - 3) * Cabin(u); }
double HalfWidth(double u) { return HALF_WIDTH * (0.86 + 0.14 * std::sin(PI * u)); }

// The ring of a section, from the bottom right round over the roof: a share
// of the half width and a height.
P3 RingPoint(double u, int k) {
    const double belt = Belt(u), roof = Roof(u), side = belt - BOTTOM;
    const struct {
        double fx, fy;  // fy: 0 bottom, 1 belt, 2 roof
    } shape[RING] = {{0.90, 0.0},  {1.00, 0.25}, {1.00, 0.80}, {0.97, 1.0},  {0.85, 1.5},  {0.72, 2.0},
                     {0.25, 2.0},  {-0.25, 2.0}, {-0.72, 2.0}, {-0.85, 1.5}, {-0.97, 1.0}, {-1.00, 0.80},
                     {-1.00, 0.25}, {-0.90, 0.0}, {-0.30, 0.0}, {0.30, 0.0}};
    const double fy = shape[k].fy;
    const double y = fy <= 1 ? BOTTOM + fy * side : belt + (fy - 1) * (roof - belt);
    // The cabin draws in towards the roof.
    const double narrowing = fy > 1 ? 1 - 0.22 * (fy - 1) * Cabin(u) : 1;
    return {shape[k].fx * HalfWidth(u) * narrowing, y, -LENGTH / 2 + LENGTH * u};
}

// ---- The texture -------------------------------------------------------------
// Palette: 0 black; ramps of 32 from dark to light: 32 red paint, 64 grey,
// 96 glass, 128 rubber, 160 chrome, 192 light yellow, 224 dirt.
enum Ramp { PAINT = 32, GREY = 64, GLASS = 96, RUBBER = 128, CHROME = 160, LAMP = 192, DIRT = 224 };

std::array<uint8_t, 768> CarPalette() {
    std::array<uint8_t, 768> palette{};
    const struct {
        int start;
        int r0, g0, b0, r1, g1, b1;
    } ramps[] = {{PAINT, 60, 4, 4, 250, 90, 70},     {GREY, 20, 20, 24, 200, 200, 205},
                 {GLASS, 10, 20, 45, 150, 190, 230}, {RUBBER, 8, 8, 8, 90, 90, 90},
                 {CHROME, 90, 95, 100, 245, 245, 250}, {LAMP, 120, 90, 10, 255, 250, 200},
                 {DIRT, 50, 35, 20, 150, 120, 80}};
    for (const auto& r : ramps)
        for (int i = 0; i < 32; ++i) {
            const double t = i / 31.0;
            uint8_t* c = &palette[size_t(r.start + i) * 3];
            c[0] = uint8_t(std::lround(r.r0 + (r.r1 - r.r0) * t));
            c[1] = uint8_t(std::lround(r.g0 + (r.g1 - r.g0) * t));
            c[2] = uint8_t(std::lround(r.b0 + (r.b1 - r.b0) * t));
        }
    return palette;
}

uint8_t Shade(Ramp ramp, double light) { return uint8_t(ramp + std::clamp(int(light * 31), 0, 31)); }

// The unwrapped body, 128 x 128 at the top left: across is u along the car,
// down the ring from the bottom right over the roof.
uint8_t BodyTexel(double u, double ring) {
    const int k = std::min(RING - 1, int(ring * RING));
    const double within = ring * RING - k;
    if (k >= 13) return Shade(GREY, 0.2);                       // the floor
    const bool sideWindow = (k == 4 || k == 8) && Cabin(u) > 0.6;
    const bool roofGlass = (k >= 5 && k <= 7) && Cabin(u) > 0.05 && Cabin(u) < 0.95;
    if (sideWindow || roofGlass) return Shade(GLASS, 0.35 + 0.4 * within + 0.2 * std::sin(u * 40));
    // Panel seams: the doors and the bonnet, and a trim line on the flanks.
    for (double seam : {0.25, 0.47, 0.66, 0.82})
        if (std::abs(u - seam) < 0.006 && k != 5 && k != 6 && k != 7) return Shade(PAINT, 0.1);
    if ((k == 1 || k == 11) && std::abs(within - 0.5) < 0.08) return Shade(CHROME, 0.8);
    const double light = k == 0 || k == 12 ? 0.35 : (k >= 3 && k <= 9 ? 0.85 : 0.6);
    return Shade(PAINT, light + 0.1 * within);
}

// The front at (128..192, 0..64) and the rear at (192..256, 0..64): x and y
// of the cap as shares of its width and height.
uint8_t CapTexel(bool front, double fx, double fy) {
    const double ax = std::abs(fx - 0.5);
    if (fy > 0.62) return Shade(PAINT, 0.55);  // above the lamps
    if (front) {
        if (ax > 0.28 && ax < 0.45 && fy > 0.35 && fy < 0.55) return Shade(LAMP, 0.9 - 0.3 * fy);
        if (ax < 0.22 && fy > 0.25 && fy < 0.55)
            return int(fy * 40) % 2 ? Shade(GREY, 0.15) : Shade(CHROME, 0.6);  // the grille
    } else if (ax > 0.3 && ax < 0.46 && fy > 0.35 && fy < 0.55) {
        return Shade(PAINT, 1.0);  // the tail lamps
    }
    if (fy < 0.2) return Shade(CHROME, 0.5);  // the bumper
    return Shade(PAINT, 0.45);
}

// A tyre's tread at (0..128, 128..160); its side at (128..256, 128..256), a
// disc about (192, 192): rubber outside, a rim with five spokes inside.
uint8_t TreadTexel(double around, double across) {
    const bool groove = int(around * 48 + (across < 0.5 ? 0 : 0.5)) % 2 == 0 && std::abs(across - 0.5) > 0.1;
    return Shade(RUBBER, groove ? 0.15 : 0.4);
}

uint8_t SideTexel(double dx, double dy) {
    const double r = std::hypot(dx, dy) / 62.0;
    if (r > 1) return 0;
    if (r > 0.62) return Shade(RUBBER, 0.3 + 0.2 * (1 - r));
    const double angle = std::atan2(dy, dx);
    const bool spoke = std::abs(std::remainder(angle * 5 / (2 * PI), 1.0)) < 0.12;
    if (r < 0.15 || spoke || r > 0.55) return Shade(CHROME, 0.85 - 0.4 * r);
    return Shade(GREY, 0.1);
}

LoadedImage CarTexture() {
    LoadedImage image;
    image.width = 256;
    image.height = 256;
    image.palette = CarPalette();
    image.pixels.assign(256 * 256, Shade(DIRT, 0.5));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t& texel = image.pixels[size_t(y) * 256 + size_t(x)];
            if (x < 128 && y < 128) texel = BodyTexel((x + 0.5) / 128, (y + 0.5) / 128);
            else if (y < 64) texel = CapTexel(x < 192, ((x & 63) + 0.5) / 64, 1 - (y + 0.5) / 64);
            else if (x < 128 && y >= 128 && y < 160) texel = TreadTexel((x + 0.5) / 128, (y - 128 + 0.5) / 32);
            else if (x >= 128 && y >= 128) texel = SideTexel(x + 0.5 - 192, y + 0.5 - 192);
            else if (y < 128) texel = Shade(GREY, 0.5 + 0.3 * ((x / 8 + y / 8) % 2));  // spare: a checker
        }
    return image;
}

// ---- Building the object -----------------------------------------------------

constexpr uint32_t TEXTURED = 0x8000;
constexpr int ST_PER_TEXEL = 64;  // texture points of a 256-texel side

struct Corner {
    uint32_t vertex;
    double s, t;  // texels
};

class ObjectBuilder {
public:
    explicit ObjectBuilder(ObjectRecord& object) : object(object) { end = 0; }

    uint32_t Vertex(P3 p) {
        const uint32_t index = object.vertexCount;
        AppendVertex(object, gv::Vertex{Fix(p.x), Fix(p.y), Fix(p.z), 0, 0, 0});
        points.push_back(p);
        return index;
    }
    // Wound so that it faces away from `inside`, as the renderer shows the
    // faces turned to the eye.
    void Triangle(Corner a, Corner b, Corner c, P3 inside, uint32_t colour) {
        const P3 n = Cross(points[b.vertex] - points[a.vertex], points[c.vertex] - points[a.vertex]);
        if (Dot(n, points[a.vertex] - inside) < 0) std::swap(b, c);
        const auto st = [](double texels) { return uint32_t(std::lround(texels * ST_PER_TEXEL)); };
        const uint32_t record[] = {FACE_TRIANGLE, TEXTURED | colour, a.vertex, b.vertex, c.vertex,
                                   st(a.s), st(a.t), st(b.s), st(b.t), st(c.s), st(c.t)};
        AppendFaceRecord(object, end, record);
    }
    const std::vector<P3>& Points() const { return points; }

private:
    ObjectRecord& object;
    size_t end;
    std::vector<P3> points;
};

constexpr uint32_t RED = 0x6063;     // the paint's colour for the untextured views
constexpr uint32_t DARK = 0x1084;

void BuildBody(ObjectBuilder& b) {
    uint32_t ring[SECTIONS][RING + 1];
    for (int i = 0; i < SECTIONS; ++i) {
        const double u = double(i) / (SECTIONS - 1);
        for (int k = 0; k < RING; ++k) ring[i][k] = b.Vertex(RingPoint(u, k));
        ring[i][RING] = ring[i][0];
    }
    for (int i = 0; i + 1 < SECTIONS; ++i) {
        const double u0 = double(i) / (SECTIONS - 1), u1 = double(i + 1) / (SECTIONS - 1);
        const P3 axis{0, (BOTTOM + Roof((u0 + u1) / 2)) / 2, -LENGTH / 2 + LENGTH * (u0 + u1) / 2};
        for (int k = 0; k < RING; ++k) {
            const double t0 = 128.0 * k / RING, t1 = 128.0 * (k + 1) / RING;
            const Corner a{ring[i][k], 127.5 * u0, t0}, bb{ring[i + 1][k], 127.5 * u1, t0};
            const Corner c{ring[i][k + 1], 127.5 * u0, t1}, d{ring[i + 1][k + 1], 127.5 * u1, t1};
            b.Triangle(a, bb, d, axis, RED);
            b.Triangle(a, d, c, axis, RED);
        }
    }
    // The caps: a fan about the middle of each end section.
    for (const bool front : {true, false}) {
        const int i = front ? 0 : SECTIONS - 1;
        const double u = front ? 0.0 : 1.0;
        double low = 1e9, high = -1e9;
        P3 middle;
        for (int k = 0; k < RING; ++k) {
            const P3 p = b.Points()[ring[i][k]];
            low = std::min(low, p.y);
            high = std::max(high, p.y);
            middle = middle + p * (1.0 / RING);
        }
        const double left = front ? 128 : 192, width = HalfWidth(u) * 2;
        const auto corner = [&](uint32_t v) {
            const P3 p = b.Points()[v];
            return Corner{v, left + 0.5 + 62.5 * (p.x / width + 0.5), 0.5 + 62.5 * (1 - (p.y - low) / (high - low))};
        };
        const uint32_t centre = b.Vertex(middle);
        const P3 inside = middle + P3{0, 0, front ? 10.0 : -10.0};
        for (int k = 0; k < RING; ++k)
            b.Triangle(corner(centre), corner(ring[i][k]), corner(ring[i][k + 1]), inside, RED);
    }
}

constexpr int WHEEL_SEGMENTS = 12;
constexpr double WHEEL_RADIUS = 16, WHEEL_WIDTH = 12;

// A tyre about the x axis through `centre`.
void BuildWheel(ObjectBuilder& b, P3 centre) {
    uint32_t rims[2][WHEEL_SEGMENTS + 1];
    uint32_t hubs[2];
    for (int side = 0; side < 2; ++side) {
        const double x = centre.x + (side ? 0.5 : -0.5) * WHEEL_WIDTH;
        hubs[side] = b.Vertex({x, centre.y, centre.z});
        for (int j = 0; j < WHEEL_SEGMENTS; ++j) {
            const double a = 2 * PI * j / WHEEL_SEGMENTS;
            rims[side][j] = b.Vertex({x, centre.y + WHEEL_RADIUS * std::sin(a), centre.z + WHEEL_RADIUS * std::cos(a)});
        }
        rims[side][WHEEL_SEGMENTS] = rims[side][0];
    }
    for (int j = 0; j < WHEEL_SEGMENTS; ++j) {
        const double s0 = 127.5 * j / WHEEL_SEGMENTS, s1 = 127.5 * (j + 1) / WHEEL_SEGMENTS;
        const Corner a{rims[0][j], s0, 128.5}, c{rims[0][j + 1], s1, 128.5};
        const Corner bb{rims[1][j], s0, 159.5}, d{rims[1][j + 1], s1, 159.5};
        b.Triangle(a, bb, d, centre, DARK);
        b.Triangle(a, d, c, centre, DARK);
        for (int side = 0; side < 2; ++side) {
            const auto disc = [&](uint32_t v, int step) {
                const double angle = 2 * PI * step / WHEEL_SEGMENTS;
                return Corner{v, 192 + 61 * std::cos(angle), 192 + 61 * std::sin(angle)};
            };
            const P3 inside = centre + P3{side ? -WHEEL_WIDTH : WHEEL_WIDTH, 0, 0};
            b.Triangle(Corner{hubs[side], 192, 192}, disc(rims[side][j], j), disc(rims[side][j + 1], j + 1), inside,
                       DARK);
        }
    }
}

// ---- The vehicle -------------------------------------------------------------

constexpr Fixed16 SPRING_FORCE = 0x8000;  // 0.5: a spring
constexpr double BODY_ATOM_RADIUS = 6;

struct Car {
    std::unique_ptr<ObjectRecord> object = std::make_unique<ObjectRecord>();
    std::unique_ptr<VehicleRecord> vehicle = std::make_unique<VehicleRecord>();
    std::vector<std::array<int32_t, 3>> wheelFaces;
    std::vector<std::pair<uint32_t, uint32_t>> wheelVertices;  // the range of each wheel's vertices
};

int32_t Atom(VehicleRecord& v, P3 p, double radius, uint32_t flags = 0) {
    AtomRecord& atom = v.atoms[size_t(v.atomCount)];
    atom = AtomRecord{};
    SetAtomPosition(atom, FixP(p));
    atom.radius = Fix(radius);
    atom.flags = flags;
    return v.atomCount++;
}

void Link(VehicleRecord& v, int32_t a, int32_t b, Fixed16 force, Messages& messages) {
    AddLink(v, a, b, messages);
    v.links[size_t(v.currentLink)].force = force;
    NormalizeLink(v);
}

// The body's atoms stand at the corners of a house shape round the body: a
// box to the belt line and the cabin's four roof corners over it. Its surface
// in 20 triangles holds every atom on the hull, so the rods along its edges
// make it rigid; four diagonals brace it further.
void BuildVehicle(Car& car, Messages& messages) {
    VehicleRecord& v = *car.vehicle;
    NewVehicle(v);
    enum { LFL, LFR, LRL, LRR, BFL, BFR, BRL, BRR, RFL, RFR, RRL, RRR };
    const double lowX = 40, beltX = 42, roofX = 32, front = -95, rear = 95;
    for (const P3& p : {P3{-lowX, BOTTOM, front}, P3{lowX, BOTTOM, front}, P3{-lowX, BOTTOM, rear},
                        P3{lowX, BOTTOM, rear}, P3{-beltX, 44, front}, P3{beltX, 44, front}, P3{-beltX, 44, rear},
                        P3{beltX, 44, rear}, P3{-roofX, 70, -16}, P3{roofX, 70, -16}, P3{-roofX, 70, 44},
                        P3{roofX, 70, 44}})
        Atom(v, p, BODY_ATOM_RADIUS);
    const int32_t hull[20][3] = {
        {LFL, LRL, LRR}, {LFL, LRR, LFR},  // the floor
        {LFL, LFR, BFR}, {LFL, BFR, BFL},  // the front
        {LRL, BRL, BRR}, {LRL, BRR, LRR},  // the back
        {LFL, BFL, BRL}, {LFL, BRL, LRL},  // the left flank
        {LFR, LRR, BRR}, {LFR, BRR, BFR},  // the right flank
        {BFL, BFR, RFR}, {BFL, RFR, RFL},  // the bonnet and windscreen
        {BRL, RRL, RRR}, {BRL, RRR, BRR},  // the rear window and boot
        {RFL, RFR, RRR}, {RFL, RRR, RRL},  // the roof
        {BFL, RFL, RRL}, {BFL, RRL, BRL},  // the cabin's left side
        {BFR, BRR, RRR}, {BFR, RRR, RFR},  // and its right
    };
    std::vector<std::pair<int32_t, int32_t>> edges;
    for (const auto& f : hull) {
        AddAtomFace(v, f[0], f[1], f[2], messages);
        for (int e = 0; e < 3; ++e) {
            const std::pair<int32_t, int32_t> edge = std::minmax(f[e], f[(e + 1) % 3]);
            if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
        }
    }
    for (const auto& [a, b] : edges) Link(v, a, b, NEW_LINK_FORCE, messages);
    for (const auto& [a, b] : {std::pair{LFL, BRR}, std::pair{LFR, BRL}, std::pair{LRL, BFR}, std::pair{LRR, BFL}})
        Link(v, a, b, NEW_LINK_FORCE, messages);

    // Each wheel swings on two rods to the floor's nearer cross edge and is
    // held by two springs, to the belt above it and to the floor's far end.
    const struct {
        P3 at;
        int32_t hingeA, hingeB, belt, far;
    } wheels[4] = {{{-44, WHEEL_RADIUS, -62}, LFL, LFR, BFL, LRL},
                   {{44, WHEEL_RADIUS, -62}, LFR, LFL, BFR, LRR},
                   {{-44, WHEEL_RADIUS, 62}, LRL, LRR, BRL, LFL},
                   {{44, WHEEL_RADIUS, 62}, LRR, LRL, BRR, LFR}};
    for (uint32_t n = 0; n < 4; ++n) {
        const auto& w = wheels[n];
        const int32_t atom = Atom(v, w.at, WHEEL_RADIUS, ATOM_WHEEL | n);
        Link(v, atom, w.hingeA, NEW_LINK_FORCE, messages);
        Link(v, atom, w.hingeB, NEW_LINK_FORCE, messages);
        Link(v, atom, w.belt, SPRING_FORCE, messages);
        Link(v, atom, w.far, SPRING_FORCE, messages);
        AddAtomFace(v, atom, w.hingeA, w.hingeB, messages);
        car.wheelFaces.push_back({atom, w.hingeA, w.hingeB});
        // Mud on the flank by each wheel, in the pixels of the texture.
        const double s = 127.5 * (w.at.z + LENGTH / 2) / LENGTH;
        const double t = w.at.x < 0 ? 128.0 * 11 / RING : 0.0;
        for (int d = 0; d < 2; ++d) {
            if (!NewDirtTriangle(v, atom, messages)) continue;
            DirtTriangle& dirt = v.dirtTriangles[size_t(v.currentDirtTriangle)];
            const double x = s - 10 + 10 * d, y = t + 2 + 6 * d;
            dirt = {Fix(x), Fix(y), Fix(x + 14), Fix(y + 3), Fix(x + 4), Fix(y + 12)};
        }
    }
}

double DistanceToTriangle(P3 p, P3 a, P3 b, P3 c) {
    // The nearest point by barycentric clamping, fine for the binding choice.
    const P3 ab = b - a, ac = c - a, n = Cross(ab, ac);
    const double area = Dot(n, n);
    const P3 ap = p - a;
    const double v = Dot(Cross(ap, ac), n) / area, w = Dot(Cross(ab, ap), n) / area;
    if (v >= 0 && w >= 0 && v + w <= 1) return std::abs(Dot(ap, n)) / std::sqrt(area);
    double best = 1e18;
    for (const auto& [e0, e1] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        const P3 d = e1 - e0;
        const double t = std::clamp(Dot(p - e0, d) / Dot(d, d), 0.0, 1.0);
        const P3 q = e0 + d * t - p;
        best = std::min(best, std::sqrt(Dot(q, q)));
    }
    return best;
}

// Binds the vertices to atom faces as Set vertices relative does: each wheel's
// to its own face, the body's each to the body face nearest to it.
void BindVertices(Car& car, uint32_t bodyVertices, Messages& messages) {
    ObjectRecord& object = *car.object;
    VehicleRecord& v = *car.vehicle;
    const auto bindTo = [&](int32_t face, const auto& chosen) {
        std::fill(object.vertexSelected.begin(), object.vertexSelected.end(), 0);
        for (uint32_t i = 0; i < object.vertexCount; ++i) object.vertexSelected[i] = chosen(i) ? 1 : 0;
        v.currentAtomFace = face;
        SetVerticesRelative(v, object, messages);
    };
    const auto atom = [&](int32_t i) { return FromFix(AtomPosition(v.atoms[size_t(i)])); };
    const auto vertex = [&](uint32_t i) {
        const gv::Vertex& p = object.vertices[i];
        return FromFix({p.x, p.y, p.z});
    };
    const int32_t bodyFaces = v.atomFaceCount - int32_t(car.wheelFaces.size());
    std::vector<int32_t> nearest(bodyVertices);
    for (uint32_t i = 0; i < bodyVertices; ++i) {
        double best = 1e18;
        for (int32_t f = 0; f < bodyFaces; ++f) {
            const AtomFace& face = v.atomFaces[size_t(f)];
            const double d = DistanceToTriangle(vertex(i), atom(face.a), atom(face.b), atom(face.c));
            if (d < best) {
                best = d;
                nearest[i] = f;
            }
        }
    }
    for (int32_t f = 0; f < bodyFaces; ++f) bindTo(f, [&](uint32_t i) { return i < bodyVertices && nearest[i] == f; });
    for (size_t w = 0; w < car.wheelFaces.size(); ++w) {
        const auto [first, last] = car.wheelVertices[w];
        bindTo(bodyFaces + int32_t(w), [&](uint32_t i) { return i >= first && i < last; });
    }
    std::fill(object.vertexSelected.begin(), object.vertexSelected.end(), 0);
    v.currentAtomFace = 0;
}

bool WriteCar(const std::string& folder) {
    StderrMessages messages;
    Car car;
    ObjectRecord& object = *car.object;
    resetObject(object);
    ObjectBuilder builder(object);
    BuildBody(builder);
    const uint32_t bodyVertices = object.vertexCount;
    BuildVehicle(car, messages);
    for (const auto& face : car.wheelFaces) {
        const uint32_t first = object.vertexCount;
        BuildWheel(builder, FromFix(AtomPosition(car.vehicle->atoms[size_t(face[0])])));
        car.wheelVertices.push_back({first, object.vertexCount});
    }
    refreshObject(object, messages);
    RecalculateNormals(object, messages);
    SetTextureName(object, "car.pcx");
    BindVertices(car, bodyVertices, messages);
    car.vehicle->currentAtom = 0;
    car.vehicle->currentLink = 0;
    car.vehicle->currentDirtTriangle = -1;
    bool ok = true;
    const auto report = [&](const std::string& path, bool written) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), written ? "written" : "NOT written");
        ok = ok && written;
    };
    report(folder + "/car.geo", WriteGeo(folder + "/car.geo", object, messages));
    report(folder + "/car.obx", WriteObx(folder + "/car.obx", object, messages));
    report(folder + "/car.pcx", WriteTextureFile(TextureKind::PCX, folder + "/car.pcx", CarTexture(), messages));
    report(folder + "/car.vhx", SaveVehicleAs(folder + "/car.vhx", *car.vehicle, messages));
    return ok && messages.Count() == 0;
}

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER   (writes car.geo, car.obx, car.pcx and car.vhx there)\n", argv[0]);
        return 2;
    }
    return gv::WriteCar(argv[1]) ? 0 : 1;
}
