#pragma once
#include <QSettings>

#include "app/settings_store.h"

namespace gv {

// The settings under QSettings("Taldreth", "Editor"): the registry key
// Software\Taldreth\Editor on Windows, ~/.config/Taldreth/Editor.conf on Linux.
// Words are stored as integers.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    bool Exists() const override;
    std::optional<std::string> ReadString(const std::string& name) const override;
    std::optional<uint32_t> ReadWord(const std::string& name) const override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteWord(const std::string& name, uint32_t value) override;
    void Remove(const std::string& name) override;
    bool Flush() override;

private:
    QSettings settings;
};

}  // namespace gv
