/*
 * Fills a printf-style format into a string by measuring first and writing second.
 */
#include "interchange/import_texts.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace gv {

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up its argument list, so writing needs a copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    return text.data();
}

}  // namespace gv
