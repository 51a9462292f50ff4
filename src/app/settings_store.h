#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace gv {

// A per-user key-value store of strings and 32-bit words under the editor's
// key. The Qt layer keeps it in QSettings; tests keep it in memory.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // False when the key does not exist (the first run) or cannot be read.
    virtual bool Exists() const = 0;
    virtual std::optional<std::string> ReadString(const std::string& name) const = 0;
    // Nothing when the value is missing or is not a 32-bit number.
    virtual std::optional<uint32_t> ReadWord(const std::string& name) const = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteWord(const std::string& name, uint32_t value) = 0;
    // A value that is not there is left alone.
    virtual void Remove(const std::string& name) = 0;
    // Makes what was written durable; false when the store cannot be written.
    virtual bool Flush() = 0;
};

}  // namespace gv
