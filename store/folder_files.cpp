#include "store/folder_files.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace folder_files {

namespace {

QByteArray local(const QString& path)
{
    return path.toLocal8Bit();
}

LinkSeam& linkSeam()
{
    static LinkSeam seam;
    return seam;
}

int linkInPlace(const char* from, const char* to)
{
    if (linkSeam())
        if (const int err = linkSeam()(); err != 0) {
            errno = err;
            return -1;
        }
    return ::link(from, to);
}

}  // namespace

Lock::Lock(const QString& lockPath, std::chrono::milliseconds patience, const std::function<void()>& waiting)
    : path_(local(lockPath))
{
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            throw InOutError(errno, lockPath);
        // Polled rather than blocking, so a long wait can be said once.
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EINTR)
                continue;
            if (err != EWOULDBLOCK) {
                ::close(fd);
                throw InOutError(err, lockPath);
            }
            if (!told && std::chrono::steady_clock::now() - start >= patience) {
                told = true;
                if (waiting)
                    waiting();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The holder before us removes the file as it lets go: a lock on a
        // removed file guards nothing, so take the file that is there now.
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && ::stat(path_.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

Lock::~Lock()
{
    release();
}

Lock::Lock(Lock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_))
{
    other.fd_ = -1;
}

Lock& Lock::operator=(Lock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void Lock::release()
{
    if (fd_ >= 0) {
        // Removed while still held, so the folder keeps no lock file at rest;
        // closing the descriptor then drops the lock.
        ::unlink(path_.constData());
        ::close(fd_);
        fd_ = -1;
    }
}

void setLinkSeam(LinkSeam seam)
{
    linkSeam() = std::move(seam);
}

bool makeWhole(const QString& path, const std::function<void(const QString& temporary)>& fill)
{
    // One fixed temporary name: the folder's lock keeps makers apart, and a
    // leftover of a killed run is simply made anew.
    const QByteArray target = local(path);
    const QByteArray temporary = target + ".new";
    bool placed = false;
    try {
        const int fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            throw InOutError(errno, path);
        ::close(fd);
        fill(QString::fromLocal8Bit(temporary));
        // link() never replaces: a file that appeared meanwhile stays.
        if (linkInPlace(temporary.constData(), target.constData()) == 0) {
            placed = true;
        } else if (errno != EEXIST) {
            // A file system without hard links: a rename that refuses to replace.
            if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                            RENAME_NOREPLACE) == 0)
                return true;
            if (errno != EEXIST)
                throw InOutError(errno, path);
        }
        if (!placed) {
            struct stat st;
            if (::stat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode))
                throw InOutError(EISDIR, path);  // what is there is no file to use
        }
    } catch (const InOutError& e) {
        ::unlink(temporary.constData());
        // The temporary name is ours alone: the user knows the file being made.
        throw InOutError(e.code(), path);
    } catch (...) {
        ::unlink(temporary.constData());
        throw;
    }
    ::unlink(temporary.constData());
    return placed;
}

std::optional<Identity> identity(const QString& path)
{
    struct stat st;
    if (::stat(local(path).constData(), &st) != 0)
        return std::nullopt;
    return Identity{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

bool exists(const QString& path)
{
    struct stat st;
    return ::stat(local(path).constData(), &st) == 0;
}

}  // namespace folder_files
