/*
 * Holds settings in a map from name to either a string or a 32-bit number, and a read succeeds
 * just for the type last written.
 */
#pragma once
#include <map>
#include <variant>

#include "app/settings_store.h"

namespace gv {

// A store in memory, for tests and for runs that must not touch the user's.
class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<std::string, uint32_t>;

    // Derived from the contents, so removing the last value makes the store count as absent again.
    bool Exists() const override { return !values.empty(); }
    std::optional<std::string> ReadString(const std::string& name) const override {
        const auto it = values.find(name);
        // The type test comes first because std::get throws on the other alternative; a word read
        // as a string counts as missing.
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }
    std::optional<uint32_t> ReadWord(const std::string& name) const override {
        const auto it = values.find(name);
        if (it == values.end() || !std::holds_alternative<uint32_t>(it->second)) return std::nullopt;
        return std::get<uint32_t>(it->second);
    }
    void WriteString(const std::string& name, const std::string& value) override { values[name] = value; }
    void WriteWord(const std::string& name, uint32_t value) override { values[name] = value; }
    void Remove(const std::string& name) override { values.erase(name); }
    bool Flush() override { return true; }

    std::map<std::string, Value> values;
};

}  // namespace gv
