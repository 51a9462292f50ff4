/*
 * Declares the formatter and the import messages it fills; the placeholders of each text must
 * match the arguments in type and order.
 */
#pragma once
#include <string>

namespace gv {

// printf-style filling of the texts below.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace gv

namespace gv::text {

// Messages of the model import; %s is the model's file name.
inline constexpr const char* IMPORTER_CRASHED = "The model importer crashed on %s (signal %d); nothing was changed.";
// Used both when the wall clock runs out and when the child dies of SIGXCPU.
inline constexpr const char* IMPORTER_TOO_SLOW = "The model importer took too long on %s and was stopped; nothing was changed.";
inline constexpr const char* IMPORTER_OUT_OF_MEMORY = "The model importer ran out of memory on %s; nothing was changed.";
// Also covers a working folder that could not be made, a failed fork and exit codes without a
// message of their own.
inline constexpr const char* IMPORTER_MISSING = "The model importer gvedit-import could not be started for %s.";
// The second %s is the first line the importer wrote to its standard error, or "unknown reason".
inline constexpr const char* MODEL_UNREADABLE = "%s is not a model that can be read: %s";
inline constexpr const char* BAD_HAND_BACK = "The model importer gave no valid answer for %s: %s.";
inline constexpr const char* MODEL_HAS_NO_TRIANGLES = "%s holds no triangles.";
inline constexpr const char* POINTS_AND_LINES_SKIPPED = "%s: %u points and %u lines were not imported (only triangles are).";
inline constexpr const char* MODEL_OVER_CAPACITY =
    "%s has %zu vertices and %zu faces; the limit is 8000 of each.\nSimplify it to fit?";
inline constexpr const char* USE_MODEL_IMAGE = "%s has the image %s. Use it as the texture?";
inline constexpr const char* USE_EMBEDDED_IMAGE = "%s has an embedded image. Use it as the texture?";
inline constexpr const char* SIMPLIFIED_MODEL = "Simplified to %d vertices and %d faces.";

}  // namespace gv::text
