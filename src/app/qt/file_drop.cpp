/*
 * Lets a window take dropped files through an event filter, so that its class needs no drag
 * handlers of its own.
 */
#include "app/qt/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>

#include "app/commands/open_files.h"
#include "app/shell.h"

namespace gv {

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    // Addresses that are not local files are skipped; a mixed drag still yields its local ones.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget& window, Shell& shell) : QObject(&window), shell(shell) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves all
        // three types.
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> paths = LocalFiles(drop->mimeData());
        // Without a local file the event goes on, not accepted here, to the window's own handling.
        if (paths.empty()) return false;
        drop->acceptProposedAction();
        if (type == QEvent::Drop) OpenFiles(shell, paths);
        return true;
    }

private:
    Shell& shell;
};

}  // namespace

void AcceptFileDrops(QWidget& window, Shell& shell) {
    window.setAcceptDrops(true);
    // The filter is the window's child and is deleted with it; the shell must outlive both.
    window.installEventFilter(new FileDropFilter(window, shell));
}

}  // namespace gv
