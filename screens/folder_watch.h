#pragma once
// Tells the window when another program (a window or a command on the same
// folder, or any tool) changed the data files or the learning history. The
// files are compared with what this program last read or wrote, not taken
// on the word of the folder's events: its own changes, and the lock and
// journal that come and go around them, wake nothing. Made when the first
// screen that shows file contents is shown, so the start screen pays nothing.

#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

class DataFolder;
class QFileSystemWatcher;
class QTimer;

class FolderWatch : public QObject {
    Q_OBJECT
public:
    // How long the files must have been quiet: one change writes several
    // files, and a journal and a lock come and go around it.
    static constexpr int kSettleMs = 150;

    // Notes every change this program makes through `folder`, until destroyed.
    FolderWatch(DataFolder& folder, QObject* parent = nullptr);
    ~FolderWatch() override;

    // Watches only while a screen needs it; nothing is told while inactive.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // The files as they are now are the ones a screen is about to read.
    void noteFiles();

signals:
    // Once for a burst of changes by another program, and never while a box
    // or pop-up is open: the screen under it would change under the user's eyes.
    void changed();
    // A burst of events has settled and the files were compared, changed or not.
    void looked();

private:
    // What a file is: when any of it differs, the file was written.
    struct Fingerprint {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0;  // ms since the epoch
        qint64 statusChanged = 0;
        qint64 born = 0;  // a file put in place of another is born anew
        // Written so lately that a second write in the same tick of the file
        // system's clock would leave the times as they are: the bytes tell.
        std::optional<size_t> content;
        bool sameTimes(const Fingerprint& o) const;
    };
    Fingerprint fingerprint(std::size_t file) const;
    // Whether the file is still as noted.
    bool asNoted(std::size_t file);

    void lockTaken();
    void lockReleasing();
    // The folder and the files that exist now: a file replaced, made or
    // removed loses or needs its watch.
    void watchWhatExists();
    void noticed();
    void settled();

    DataFolder& folder_;
    QStringList files_;  // the data files, then the learning history
    QString folderPath_;
    std::vector<Fingerprint> noted_;
    std::vector<bool> unchangedAtLock_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_ = nullptr;
    bool active_ = false;
};
