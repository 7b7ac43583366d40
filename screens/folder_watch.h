#pragma once
// Tells the window when the data folder's files change on disk: another
// window or a command on the same folder wrote them. Made when the first
// screen that shows file contents is shown, so the start screen pays nothing.

#include <QObject>
#include <QStringList>

class DataFolder;
class QFileSystemWatcher;
class QTimer;

class FolderWatch : public QObject {
    Q_OBJECT
public:
    // How long the files must have been quiet: one change writes several
    // files, and a journal and a lock come and go around it.
    static constexpr int kSettleMs = 150;

    FolderWatch(const DataFolder& folder, QObject* parent = nullptr);

    // Watches only while a screen needs it; nothing is told while inactive.
    void setActive(bool active);
    bool isActive() const { return active_; }

signals:
    // Once for a burst of changes, and never while a box or pop-up is open:
    // the screen under it would change under the user's eyes.
    void changed();

private:
    // The folder and the data files that exist now: a file replaced, made
    // or removed loses or needs its watch.
    void watchWhatExists();
    void noticed();
    void settled();

    QStringList files_;
    QString folderPath_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_ = nullptr;
    bool active_ = false;
};
