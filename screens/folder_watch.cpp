#include "screens/folder_watch.h"

#include "model/data_folder.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QTimer>
#include <array>

namespace {

// A file's times can stand still across two writes for a tick of the file
// system's clock (a few milliseconds), and that clock may lag now by as much.
constexpr qint64 kRacyMs = 100;

qint64 msOf(const QDateTime& t)
{
    return t.isValid() ? t.toMSecsSinceEpoch() : 0;
}

std::optional<size_t> contentOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in pieces through one buffer, which stays in memory once touched:
    // a fresh one for each file would cost a page fault every 4 KiB.
    static std::array<char, 1 << 16> piece;
    size_t hash = 0;
    for (qint64 n; (n = f.read(piece.data(), qint64(piece.size()))) > 0;)
        hash = qHashBits(piece.data(), size_t(n), hash);
    return hash;
}

}  // namespace

bool FolderWatch::Fingerprint::sameTimes(const Fingerprint& o) const
{
    return exists == o.exists && size == o.size && modified == o.modified &&
           statusChanged == o.statusChanged && born == o.born;
}

FolderWatch::FolderWatch(DataFolder& folder, QObject* parent)
    : QObject(parent), folder_(folder), folderPath_(folder.path())
{
    for (const QString& name : DataFolder::dataFileNames())
        files_ << folder.filePath(name);
    // Another window's judged run changes what is due.
    files_ << folder.historyPath();
    noted_.resize(std::size_t(files_.size()));
    unchangedAtLock_.resize(noted_.size());
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &FolderWatch::settled);
    folder_.setLockHooks([this] { lockTaken(); }, [this] { lockReleasing(); });
    noteFiles();
}

FolderWatch::~FolderWatch()
{
    folder_.setLockHooks({}, {});
}

FolderWatch::Fingerprint FolderWatch::fingerprint(std::size_t file) const
{
    const QString& path = files_[qsizetype(file)];
    const QFileInfo info(path);
    Fingerprint f;
    f.exists = info.exists();
    if (!f.exists)
        return f;
    f.size = info.size();
    f.modified = msOf(info.lastModified());
    f.statusChanged = msOf(info.metadataChangeTime());
    f.born = msOf(info.birthTime());
    // The history only ever grows, so its size tells every append; the data
    // files keep their size, and are small.
    const bool dataFile = file + 1 < noted_.size();
    if (dataFile && QDateTime::currentMSecsSinceEpoch() - std::max(f.modified, f.statusChanged) < kRacyMs)
        f.content = contentOf(path);
    return f;
}

bool FolderWatch::asNoted(std::size_t file)
{
    Fingerprint& noted = noted_[file];
    const Fingerprint now = fingerprint(file);
    if (!noted.sameTimes(now))
        return false;
    if (!noted.content)
        return true;
    const std::optional<size_t> bytes = now.content ? now.content : contentOf(files_[qsizetype(file)]);
    if (bytes != noted.content)
        return false;
    // Old enough now that any later write shows in the times.
    if (!now.content)
        noted.content.reset();
    return true;
}

void FolderWatch::noteFiles()
{
    for (std::size_t i = 0; i < noted_.size(); ++i)
        noted_[i] = fingerprint(i);
}

void FolderWatch::lockTaken()
{
    for (std::size_t i = 0; i < noted_.size(); ++i)
        unchangedAtLock_[i] = asNoted(i);
}

void FolderWatch::lockReleasing()
{
    // While the lock was held, only this program wrote. A file another
    // program had changed before stays unnoted: the screen learns of it.
    for (std::size_t i = 0; i < noted_.size(); ++i)
        if (unchangedAtLock_[i])
            noted_[i] = fingerprint(i);
}

void FolderWatch::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (!active) {
        // The screen shown next loads what it shows anyway.
        delete watcher_;
        watcher_ = nullptr;
        settle_->stop();
        return;
    }
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatch::noticed);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::noticed);
    watchWhatExists();
}

void FolderWatch::watchWhatExists()
{
    QStringList wanted;
    if (QFileInfo(folderPath_).isDir())
        wanted << folderPath_;
    for (const QString& f : files_)
        if (QFileInfo(f).isFile())
            wanted << f;
    // Qt's watcher drops a file that is removed or replaced, so the paths it still holds are
    // compared with those that exist. The folder's own watch reports a file newly made.
    const QStringList watched = watcher_->files() + watcher_->directories();
    QStringList missing;
    for (const QString& p : wanted)
        if (!watched.contains(p))
            missing << p;
    if (!missing.isEmpty())
        watcher_->addPaths(missing);
}

void FolderWatch::noticed()
{
    if (!watcher_)
        return;
    watchWhatExists();
    // Starting a running timer begins its interval again: signals at 0, 100 and 200 ms give one
    // timeout at 350 ms.
    settle_->start();
}

void FolderWatch::settled()
{
    if (!active_)
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        settle_->start();
        return;
    }
    bool differs = false;
    for (std::size_t i = 0; i < noted_.size(); ++i)
        differs = !asNoted(i) || differs;
    if (differs) {
        // Noted before the screen reads: a change after this one wakes it again.
        noteFiles();
        emit changed();
    }
    emit looked();
}
