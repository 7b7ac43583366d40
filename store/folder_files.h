#pragma once
// What the data folder needs of the system beyond record files: an advisory
// lock shared by every process on the folder, files made whole under a
// temporary name and linked into place without replacing anything, and the
// identity of a file through any link.

#include "store/io_error.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace folder_files {

// An exclusive lock on the file `lockPath`, made for the time it is held and
// removed before it is let go. Other processes that take it wait; `waiting`
// is called once when the wait has lasted `patience`.
class Lock {
public:
    Lock() = default;
    Lock(const QString& lockPath, std::chrono::milliseconds patience, const std::function<void()>& waiting);
    ~Lock();
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&& other) noexcept;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
    QByteArray path_;
};

// Makes `path` by writing it whole under a temporary name in the same folder
// (`path` + ".new", emptied first; the caller holds the folder's lock) and
// linking it into place. Returns false, and leaves the file as it is, when
// `path` appeared meanwhile. `fill` writes the temporary file's bytes.
bool makeWhole(const QString& path, const std::function<void(const QString& temporary)>& fill);

// Test seam: called before makeWhole links its file into place; a nonzero
// errno makes link() fail with it, as on a file system without hard links
// (EPERM), so that the fallback runs. Empty: no seam.
using LinkSeam = std::function<int()>;
void setLinkSeam(LinkSeam seam);

struct Identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const Identity&) const = default;
};
// The file a path leads to, through every link; nothing when there is none.
std::optional<Identity> identity(const QString& path);

bool exists(const QString& path);

}  // namespace folder_files
