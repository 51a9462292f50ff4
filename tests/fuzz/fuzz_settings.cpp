// Feeds arbitrary text as stored settings, one "Name=value" a line (a value
// of decimal digits that fits 32 bits is a word, anything else a string):
// what loads must be sound, so saving it and loading again changes nothing.
#include <charconv>
#include <cstdint>
#include <string_view>

#include "app/memory_settings_store.h"
#include "app/settings.h"
#include "fuzz_require.h"

namespace {

gv::MemorySettingsStore StoreOf(std::string_view text) {
    gv::MemorySettingsStore store;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string name(line.substr(0, equals));
        const std::string_view value = line.substr(equals + 1);
        uint32_t word = 0;
        const auto parsed = std::from_chars(value.data(), value.data() + value.size(), word);
        if (!value.empty() && parsed.ec == std::errc() && parsed.ptr == value.data() + value.size())
            store.WriteWord(name, word);
        else
            store.WriteString(name, std::string(value));
    }
    return store;
}

gv::MemorySettingsStore Saved(const gv::Settings& settings) {
    gv::MemorySettingsStore store;
    gv::fuzz::Require(gv::SaveSettings(store, settings));
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::Settings loaded;
    gv::LoadSettings(StoreOf({reinterpret_cast<const char*>(data), size}), loaded);
    const gv::MemorySettingsStore once = Saved(loaded);
    gv::Settings again;
    gv::fuzz::Require(gv::LoadSettings(once, again));
    gv::fuzz::Require(Saved(again).values == once.values);
    return 0;
}
