/*
 * Fills a pixel buffer for each window and hands it to the platform; the buffers persist between
 * calls.
 */
#include "app/background_frames.h"

#include "app/shell.h"

namespace gv {

void BackgroundFrames::operator()(Shell& shell) {
    const Settings& settings = shell.editor.settings;
    const int sizes[2][2] = {{settings.mainClientWidth, settings.mainClientHeight},
                             {settings.texClientWidth, settings.texClientHeight}};
    for (int window = MAIN_WINDOW; window <= TEXTURE_WINDOW; ++window) {
        const int width = sizes[window][0], height = sizes[window][1];
        // The cast makes the product a size_t, and assign resizes the buffer when the client size
        // has changed.
        pixels[window].assign(static_cast<size_t>(width) * height, settings.view.colorBackground);
        shell.platform.Present(window, pixels[window].data(), width, height);
    }
}

}  // namespace gv
