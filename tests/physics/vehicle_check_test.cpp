/*
 * Checks the findings CheckVehicle reports for a vehicle, its object and the texture size.
 * Documents builds a set that yields no findings; a test then changes one thing in a fresh copy
 * and looks at the result. The fault cases compare text, level and the numbers of the parts
 * concerned, and the edge cases demand an empty list just short of a fault. Atom, link and vertex
 * numbers in the expected texts follow from the prism's 6 atoms and 12 links and from the order in
 * which the constructor adds things.
 */
#include "physics/vehicle_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "physics/check_fixtures.h"
#include "support/object_fixtures.h"
#include "vehicle/binding.h"

namespace gv {
namespace {

using test::Units;

// A braced prism with one atom face, two object vertices bound to it and one
// dirt triangle: nothing to find.
struct Documents {
    std::unique_ptr<VehicleRecord> vehicle = test::VehicleOf(test::BracedPrism());
    std::unique_ptr<ObjectRecord> object = test::EmptyObject();
    // Texture size in texels, which a case may change before Check reads it.
    int textureWidth = 256, textureHeight = 256;

    Documents() {
        // Both bindings below use atoms 0, 1 and 2, so this face must exist for the checker to
        // find them attached to a face.
        vehicle->atomFaces[vehicle->atomFaceCount++] = {0, 1, 2};
        Bind(Units(0.5), Units(0.2), Units(0.1));
        Bind(Units(0.2), Units(0.3), 0);
        // Gives the one dirt triangle to atom 0, which is why findings about it name that atom.
        vehicle->atoms[0].dirtCount = 1;
        // In 16.16 the corners are (16, 16), (80, 16) and (16, 80), so the triangle needs a
        // texture of at least 80 by 80.
        vehicle->dirtTriangles[vehicle->dirtTriangleCount++] = {0x100000, 0x100000, 0x500000, 0x100000, 0x100000, 0x500000};
    }
    // Adds a vertex and binds it to the face of atoms 0, 1 and 2. The vertex goes in first because
    // the record takes its index from vertexCount - 1. BindRelative's result is used unchecked,
    // which holds as long as those three atoms are not on a line.
    void Bind(Fixed16 x, Fixed16 y, Fixed16 z) {
        test::AddVertex(*object, x, y, z);
        const BindingFrame frame = MakeBindingFrame(*vehicle, 0, 1, 2);
        const Vec3Fix r = *BindRelative(frame, {x, y, z});
        object->relativeVertices[object->relativeVertexCount++] = {int32_t(object->vertexCount - 1), 0, 1, 2, r.x, r.y, r.z};
    }
    std::vector<Finding> Check() const { return CheckVehicle({*vehicle, *object, textureWidth, textureHeight}); }
};

// One line per finding, so an empty string means no findings and a failed comparison prints what
// was found.
std::string Listing(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings) text += (f.level == FindingLevel::ERROR ? "error: " : "warning: ") + f.text + "\n";
    return text;
}

TEST(VehicleCheck, TheSoundVehicleHasNoFindings) {
    const Documents documents;
    EXPECT_EQ(Listing(documents.Check()), "");
}

// The number lists come last so that a case can leave off those it doesn't need. A list left off
// is empty and is still compared, so it claims that the finding names nothing of that kind.
struct FaultCase {
    const char* name;
    std::function<void(Documents&)> fault;
    FindingLevel level;
    std::string text;
    std::vector<int32_t> atoms, links, atomFaces, relativeVertices, dirtTriangles, vertices;
};

// Sets a position and nothing else: a case that uses a new atom must raise atomCount itself, and
// links keep their old limits.
void MoveAtom(VehicleRecord& v, int32_t atom, double x, double y, double z) {
    SetAtomPosition(v.atoms[atom], {Units(x), Units(y), Units(z)});
}

// Appends a link, so the first one added to the prism is number 12. A force of FIXED_ONE or more
// makes it rigid, less makes it a spring. Cases that are not about limits pass a range wide enough
// for the distance between the atoms.
LinkRecord& NewLink(VehicleRecord& v, int32_t a, int32_t b, Fixed16 force, Fixed16 min, Fixed16 max) {
    LinkRecord& link = v.links[v.linkCount++];
    link = {a, b, 0, force, min, max};
    return link;
}

TEST(VehicleCheck, FindsEachFaultWithWhatItConcerns) {
    constexpr auto E = FindingLevel::ERROR;
    constexpr auto W = FindingLevel::WARNING;
    const FaultCase cases[] = {
        {"an atom with no link", [](Documents& d) { d.vehicle->atomCount = 7; }, E, "atom 6 has no link", {6}},
        {"a second part",
         [](Documents& d) {
             // Two atoms linked to each other but not to the prism make a warning, unlike the
             // single unlinked atom above, which is an error.
             auto& v = *d.vehicle;
             v.atomCount = 8;
             MoveAtom(v, 6, 5, 0, 0), MoveAtom(v, 7, 6, 0, 0);
             NewLink(v, 6, 7, FIXED_ONE, 0, Units(2));
         },
         W, "atoms 6 and 7 form a part of their own, joined to the rest by no link", {6, 7}},
        {"a link joining an atom to itself", [](Documents& d) { NewLink(*d.vehicle, 2, 2, FIXED_ONE, 0, 0); }, E,
         "link 12 joins atom 2 to itself", {2}, {12}},
        {"a link to a missing atom", [](Documents& d) { NewLink(*d.vehicle, 2, 40, FIXED_ONE, 0, 0); }, E,
         "link 12 names a missing atom", {2}, {12}},
        {"duplicate rigid links, stored the other way round",
         [](Documents& d) { NewLink(*d.vehicle, 1, 0, FIXED_ONE, 0, Units(2)); }, W,
         "links 0 and 12 are both rigid links between atoms 0 and 1", {0, 1}, {0, 12}},
        {"duplicate spring links",
         [](Documents& d) {
             // Both forces are below FIXED_ONE. Neither the differing forces nor the swapped atom
             // order keeps the two from being duplicates.
             NewLink(*d.vehicle, 0, 5, 100, 0, Units(3));
             NewLink(*d.vehicle, 5, 0, 200, 0, Units(3));
         },
         W, "links 12 and 13 are both spring links between atoms 0 and 5", {0, 5}, {12, 13}},
        {"a zero-length link",
         [](Documents& d) {
             auto& v = *d.vehicle;
             v.atomCount = 7;
             // Atom 1 is at (1, 0, 0) as well, so link 12 joins two atoms at one place.
             MoveAtom(v, 6, 1, 0, 0);
             NewLink(v, 1, 6, FIXED_ONE, 0, Units(1));
         },
         E, "link 12 has zero length: atoms 1 and 6 are at the same place", {1, 6}, {12}},
        {"a link longer than its max", [](Documents& d) { d.vehicle->links[0].max = Units(0.75); }, E,
         "link 0 is 1 long, outside its limits 0.5 to 0.75", {0, 1}, {0}},
        {"a link shorter than its min", [](Documents& d) { d.vehicle->links[0].min = Units(1.25); }, E,
         "link 0 is 1 long, outside its limits 1.25 to 1.5", {0, 1}, {0}},
        {"min above max",
         [](Documents& d) { d.vehicle->links[0].min = Units(2), d.vehicle->links[0].max = Units(1.5); }, E,
         "link 0 has its min 2 above its max 1.5", {0, 1}, {0}},
        {"an atom face naming an atom twice", [](Documents& d) { d.vehicle->atomFaces[d.vehicle->atomFaceCount++] = {3, 4, 3}; },
         E, "atom face 1 names atom 3 twice", {3, 4}, {}, {1}},
        {"an atom face on a line",
         [](Documents& d) {
             auto& v = *d.vehicle;
             v.atomCount = 7;
             // Atoms 0, 1 and 6 now lie on the x axis at 0, 1 and 2, so they span no plane.
             MoveAtom(v, 6, 2, 0, 0);
             NewLink(v, 1, 6, FIXED_ONE, 0, Units(2));
             NewLink(v, 0, 6, FIXED_ONE, 0, Units(3));
             NewLink(v, 4, 6, FIXED_ONE, 0, Units(3));
             v.atomFaces[v.atomFaceCount++] = {0, 1, 6};
         },
         E, "atom face 1 has its three atoms on a line, so it gives no frame to bind vertices to", {0, 1, 6}, {}, {1}},
        {"a binding to atoms that make no face",
         [](Documents& d) { d.object->relativeVertices[1].c = 3; }, E,
         "relative vertex 1 (vertex 1) is bound to atoms 0, 1 and 3, which make no atom face of the vehicle",
         {0, 1, 3}, {}, {}, {1}, {}, {1}},
        {"a binding to a vertex the object lacks", [](Documents& d) { d.object->relativeVertices[1].vertex = 9; }, E,
         "relative vertex 1 (vertex 9) names a vertex the object does not have", {0, 1, 2}, {}, {0}, {1}},
        {"a vertex far from its face",
         [](Documents& d) {
             // Moves the vertex without touching its binding record, so the check must measure
             // from the vertex itself. The face lies in the plane z = 0 and its longest side is 1,
             // hence 3.3 face sizes.
             d.object->vertices[0].z = Units(3.3);
         },
         W, "relative vertex 0 (vertex 0) is 3.3 face sizes away from atom face 0", {0, 1, 2}, {}, {0}, {0}, {}, {0}},
        {"an object vertex bound to nothing", [](Documents& d) { test::AddVertex(*d.object, 0, 0, 0); }, W,
         "object vertex 2 follows no atom face while others do: it stays behind when the body moves",
         {}, {}, {}, {}, {}, {2}},
        {"a dirt triangle of zero area", [](Documents& d) { d.vehicle->dirtTriangles[0].s2 = 0x300000, d.vehicle->dirtTriangles[0].t2 = 0x100000; },
         W, "dirt triangle 0 (atom 0) has zero area", {0}, {}, {}, {}, {0}},
        {"a dirt triangle outside the texture", [](Documents& d) { d.textureHeight = 64; }, W,
         "dirt triangle 0 (atom 0) reaches outside the texture (256 x 64)", {0}, {}, {}, {}, {0}},
        {"an atom hung on two rigid links",
         [](Documents& d) {
             auto& v = *d.vehicle;
             v.atomCount = 7;
             // Atoms 1 and 4 are the ends of one upright. Held by links to those two alone, atom 6
             // can circle the line through them.
             MoveAtom(v, 6, 1.5, 0.5, 0.5);
             NewLink(v, 1, 6, FIXED_ONE, 0, Units(2));
             NewLink(v, 4, 6, FIXED_ONE, 0, Units(2));
         },
         W, "atom 6 can swing without stretching a rigid link", {6}},
        {"a part held by springs",
         [](Documents& d) {
             auto& v = *d.vehicle;
             v.atomCount = 7;
             MoveAtom(v, 6, 2, 0, 0);
             // A force of 1000 is far below FIXED_ONE, so atom 6 is joined to the prism but not
             // rigidly, which is a finding of its own and differs from a separate part.
             NewLink(v, 1, 6, 1000, 0, Units(2));
         },
         W, "atom 6 is held to the rest by spring links alone", {6}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case so that one fault can't carry over into the next.
        Documents documents;
        c.fault(documents);
        const std::vector<Finding> findings = documents.Check();
        // Looks the finding up by its text, as a change may bring other findings with it and their
        // order is not checked.
        const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.text == c.text; });
        // A missing finding ends the whole test, since the comparisons below would read past the
        // end; later cases then don't run.
        ASSERT_NE(found, findings.end()) << Listing(findings);
        EXPECT_EQ(found->level, c.level);
        EXPECT_EQ(found->atoms, c.atoms);
        EXPECT_EQ(found->links, c.links);
        EXPECT_EQ(found->atomFaces, c.atomFaces);
        EXPECT_EQ(found->relativeVertices, c.relativeVertices);
        EXPECT_EQ(found->dirtTriangles, c.dirtTriangles);
        EXPECT_EQ(found->vertices, c.vertices);
    }
}

// Cases at the edge of each fault that are not faults.
TEST(VehicleCheck, FindsNothingAtTheEdgeOfAFault) {
    // The limits are inclusive: link 0 may equal its min or max, and a triangle reaching 80 fits a
    // texture 80 wide. Duplicates must be of the same kind, so a force of FIXED_ONE - 1 beside a
    // rigid link passes. A texture size of 0 by 0 turns the texture check off.
    const std::pair<const char*, std::function<void(Documents&)>> cases[] = {
        {"a link exactly at its max", [](Documents& d) { d.vehicle->links[0].max = d.vehicle->links[0].length; }},
        {"a link exactly at its min", [](Documents& d) { d.vehicle->links[0].min = d.vehicle->links[0].length; }},
        {"a rigid and a spring link between the same atoms",
         [](Documents& d) { NewLink(*d.vehicle, 1, 0, FIXED_ONE - 1, 0, Units(2)); }},
        {"a vertex under two face sizes from its face", [](Documents& d) { d.object->vertices[0].z = Units(1.9); }},
        {"every object vertex unbound", [](Documents& d) { d.object->relativeVertexCount = 0; }},
        {"a dirt triangle touching the texture's edge", [](Documents& d) { d.textureWidth = d.textureHeight = 80; }},
        {"no texture to hold dirt triangles against", [](Documents& d) { d.textureWidth = d.textureHeight = 0; }},
        {"a spring link beside the rigid ones", [](Documents& d) { NewLink(*d.vehicle, 0, 5, 1000, 0, Units(3)); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Documents documents;
        change(documents);
        // Stricter than the fault cases: a finding of any kind fails here.
        EXPECT_EQ(Listing(documents.Check()), "");
    }
}

TEST(VehicleCheck, ErrorsAreToldFromWarnings) {
    Documents documents;
    EXPECT_FALSE(HasErrors(documents.Check()));
    // Drops links 9 to 11, the prism's diagonals. The uprights still join all atoms, so the frame
    // can bend but no error arises.
    documents.vehicle->linkCount = 9;
    EXPECT_FALSE(HasErrors(documents.Check()));
    // A max of 0 lies below both the link's min of 0.5 and its length of 1.
    documents.vehicle->links[0].max = 0;
    EXPECT_TRUE(HasErrors(documents.Check()));
}

}  // namespace
}  // namespace gv
