#include "screens/folder_watch.h"

#include "model/data_folder.h"
#include "model/history.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

FolderWatch::FolderWatch(const DataFolder& folder, QObject* parent)
    : QObject(parent), folderPath_(folder.path())
{
    for (const QString& name : DataFolder::dataFileNames())
        files_ << folder.filePath(name);
    // Another window's judged run changes what is due.
    files_ << folder.historyPath();
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &FolderWatch::settled);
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
    emit changed();
}
