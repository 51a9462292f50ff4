/*
 * Keeps named strings and 32-bit words in QSettings and gives nullopt for a name that is not
 * there. QSettings may hold writes back for a while; Flush pushes them out and reports whether
 * that worked.
 */
#include "app/qt/qt_settings_store.h"

#include <limits>

namespace gv {

QtSettingsStore::QtSettingsStore() : settings("Taldreth", "Editor") {}

bool QtSettingsStore::Exists() const { return !settings.allKeys().isEmpty(); }

std::optional<std::string> QtSettingsStore::ReadString(const std::string& name) const {
    const QString key = QString::fromStdString(name);
    if (!settings.contains(key)) return std::nullopt;
    return settings.value(key).toString().toStdString();
}

std::optional<uint32_t> QtSettingsStore::ReadWord(const std::string& name) const {
    const QString key = QString::fromStdString(name);
    if (!settings.contains(key)) return std::nullopt;
    bool ok = false;
    // Read as 64 bits, so that 4294967295 and -1 both fit before the range check.
    const qlonglong value = settings.value(key).toLongLong(&ok);
    // A word is any 32-bit pattern, written as a signed or an unsigned number.
    if (!ok || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    // Both of those numbers become 0xFFFFFFFF.
    return static_cast<uint32_t>(value);
}

void QtSettingsStore::WriteString(const std::string& name, const std::string& value) {
    settings.setValue(QString::fromStdString(name), QString::fromStdString(value));
}

void QtSettingsStore::WriteWord(const std::string& name, uint32_t value) {
    // Stored as signed: 0xFFFFFFFF is written as -1, which ReadWord turns back into the same bits.
    settings.setValue(QString::fromStdString(name), static_cast<int>(value));
}

void QtSettingsStore::Remove(const std::string& name) { settings.remove(QString::fromStdString(name)); }

bool QtSettingsStore::Flush() {
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace gv
