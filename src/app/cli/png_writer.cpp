/*
 * Converts a drawn target to PNG bytes in memory and writes them to a file, with the encoder
 * getting its rows through a callback.
 */
#include "app/cli/png_writer.h"

#include "formats/file_io.h"
#include "interchange/png_encoding.h"

namespace gv {

bool WriteTargetPng(const std::string& path, const RenderTarget& target) {
    // The callback indexes pixels without checks, so the buffer must hold width times height
    // entries. The cast makes that product size_t, where two ints could overflow.
    if (target.width <= 0 || target.height <= 0 ||
        target.pixels.size() < static_cast<size_t>(target.width) * target.height)
        return false;
    PngPicture picture{target.width, target.height, {}, [&target](int y, uint8_t* row) {
                           // R, G, B bytes from pixels 0x00RRGGBB.
                           const uint32_t* source = target.pixels.data() + static_cast<size_t>(y) * target.width;
                           for (int x = 0; x < target.width; ++x) {
                               // The casts keep the low eight bits: 0x00112233 gives 11, 22, 33.
                               row[3 * x] = static_cast<uint8_t>(source[x] >> 16);
                               row[3 * x + 1] = static_cast<uint8_t>(source[x] >> 8);
                               row[3 * x + 2] = static_cast<uint8_t>(source[x]);
                           }
                       }};
    const std::vector<uint8_t> bytes = EncodePng(picture);
    return !bytes.empty() && WriteFileAtomically(path, bytes);
}

}  // namespace gv
