// Writes the maximal textured object of the benchmarks as FOLDER/bench.geo
// with its texture FOLDER/bench.pcx, for driving the real editor with it.
#include <cstdio>
#include <string>

#include "formats/file_io.h"
#include "formats/geo_writer.h"
#include "maximal_object.h"
#include "model/silent_messages.h"
#include "texture/pcx_format.h"
#include "texture/texture_image.h"

// The exit status is 2 for a wrong argument count, 1 if either file could not be written and 0
// once both are.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    gv::SilentMessages messages;
    const auto object = gv::bench::MaximalObject();
    gv::LoadedImage texture;
    texture.width = texture.height = 256;
    texture.palette = gv::DefaultPalette();
    texture.pixels.resize(256 * 256);
    // Each texel is its row XOR its column, cut to 8 bits: row 3, column 5 gives 6.
    for (size_t i = 0; i < texture.pixels.size(); ++i) texture.pixels[i] = static_cast<uint8_t>((i >> 8) ^ i);
    // The texture is written only after the object succeeds, and its file name must stay the
    // textureName that MaximalObject sets.
    const bool written = gv::WriteGeo(folder + "/bench.geo", *object, messages) &&
                         gv::WriteFileAtomically(folder + "/bench.pcx", gv::EncodePcx(texture));
    if (!written) std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
    return written ? 0 : 1;
}
