#pragma once
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/qt/editor_session.h"
#include "app/qt/qt_settings_store.h"

namespace gv::test {

// The settings of a Qt test live in a folder of its own, emptied before each
// test function.
inline void UseSettingsFolder(const QTemporaryDir& folder) {
    QVERIFY(folder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QStandardPaths::setTestModeEnabled(true);  // recovery copies never in the user's folders
}
inline void ClearSettings() { QSettings("Taldreth", "Editor").clear(); }

// Window sizes stored as a run leaves them, so that the next session is no
// first start (which takes the screen) and opens the windows at these.
inline void StoreWindowSizes(int width, int height, int texWidth, int texHeight) {
    QSettings settings("Taldreth", "Editor");
    settings.setValue("Width", width);
    settings.setValue("Height", height);
    settings.setValue("TexWidth", texWidth);
    settings.setValue("TexHeight", texHeight);
    settings.sync();
}

// A session started with no files whose message boxes `runBox` answers.
inline std::unique_ptr<EditorSession> StartedSession(QtSettingsStore& store, QtPlatform::BoxRunner runBox) {
    auto session = std::make_unique<EditorSession>(store);
    session->platform.runBox = std::move(runBox);
    session->Start({});
    return session;
}

}  // namespace gv::test
