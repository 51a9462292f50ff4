#pragma once
#include <string>

#include "model/message_texts.h"

namespace gv {

// "%s - %s": the program and the object file.
inline std::string MainWindowTitle(const std::string& objectPath) {
    return std::string(text::PROGRAM_TITLE) + " - " + objectPath;
}

inline std::string NewObjectTitle() { return std::string(text::PROGRAM_TITLE) + " - New"; }

// "%s (%dX%d)": the texture file and the window's client size.
inline std::string TextureWindowTitle(const std::string& texturePath, int width, int height) {
    return texturePath + " (" + std::to_string(width) + "X" + std::to_string(height) + ")";
}

}  // namespace gv
