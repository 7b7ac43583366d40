#include "store/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(int err, const QString& path)
{
    throw InOutError(err, path);
}

// Reads until `size` bytes are in or the file ends; returns how many were read.
qint64 readAt(int fd, char* into, qint64 size, off_t offset, const QString& path)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno, path);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

RecordFile::WriteSeam& writeSeam()
{
    static RecordFile::WriteSeam seam;
    return seam;
}

RecordFile::CrashSeam& crashSeam()
{
    static RecordFile::CrashSeam seam;
    return seam;
}

bool& dead()
{
    static bool isDead = false;
    return isDead;
}

// How many of a step's bytes may reach the disk. Fewer than `bytes` mark the
// process dead; the caller does that many and then throws.
qint64 crashAllowance(RecordFile::Step step, qint64 bytes)
{
    if (dead())
        throw SimulatedCrash();
    if (!crashSeam())
        return bytes;
    const qint64 allowed = std::clamp<qint64>(crashSeam()(step, bytes), 0, bytes);
    if (allowed < bytes)
        dead() = true;
    return allowed;
}

// For a step that is done whole or not at all.
void mayTakeStep(RecordFile::Step step)
{
    if (crashAllowance(step, 1) < 1)
        throw SimulatedCrash();
}

// Puts back bytes a failed write overwrote, as far as it goes; the crash seam
// counts it as a write of its own.
void putBack(int fd, const char* bytes, qint64 size, off_t offset)
{
    const qint64 allowed = crashAllowance(RecordFile::Step::Write, size);
    for (qint64 put = 0; put < allowed;) {
        ssize_t m = ::pwrite(fd, bytes + put, size_t(allowed - put), offset + put);
        if (m < 0 && errno == EINTR)
            continue;
        if (m <= 0)
            break;
        put += m;
    }
    if (allowed < size)
        throw SimulatedCrash();
}

}  // namespace

RecordFile::RecordFile(int recordSize) : recordSize_(recordSize) {}

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RecordFile::exists(const QString& name)
{
    struct stat st;
    return ::stat(name.toLocal8Bit().constData(), &st) == 0;
}

void RecordFile::setWriteSeam(WriteSeam seam)
{
    writeSeam() = std::move(seam);
}

void RecordFile::setCrashSeam(CrashSeam seam)
{
    crashSeam() = std::move(seam);
    dead() = false;
}

void RecordFile::syncFolder(const QString& folder)
{
    mayTakeStep(Step::Sync);
    const int fd = ::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(errno, folder);
    const int err = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    if (err != 0)
        fail(err, folder);
}

void RecordFile::rename(const QString& from, const QString& to)
{
    mayTakeStep(Step::Rename);
    if (::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) != 0)
        fail(errno, to);
}

void RecordFile::remove(const QString& name)
{
    mayTakeStep(Step::Remove);
    if (::unlink(name.toLocal8Bit().constData()) != 0 && errno != ENOENT)
        fail(errno, name);
}

void RecordFile::create(const QString& name)
{
    if (fd_ >= 0)
        close();
    mayTakeStep(Step::Resize);
    path_ = name;
    int fd = ::open(name.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(errno, path_);
    fd_ = fd;
    position_ = 0;
}

void RecordFile::open(const QString& name, Access access)
{
    if (fd_ >= 0)
        close();
    const int mode = access == Access::ReadOnly ? O_RDONLY
                     : access == Access::Grow   ? O_RDWR | O_CREAT
                                                : O_RDWR;
    path_ = name;
    int fd = ::open(name.toLocal8Bit().constData(), mode | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(errno, path_);
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(EISDIR, path_);
    }
    fd_ = fd;
    position_ = 0;
}

void RecordFile::requireOpen() const
{
    if (fd_ < 0)
        throw InOutError(InOutError::kNotOpen, path_);
}

void RecordFile::seek(qint64 record)
{
    requireOpen();
    if (record < 0)
        throw InOutError(InOutError::kBadPosition, path_);  // a negative position is never valid
    position_ = record;
}

QByteArray RecordFile::read()
{
    requireOpen();
    QByteArray buffer(recordSize_, '\0');
    // At or past the end, or a short last record.
    if (readAt(fd_, buffer.data(), recordSize_, off_t(position_) * recordSize_, path_) < recordSize_)
        throw InOutError(InOutError::kReadBeyondEnd, path_);
    ++position_;
    return buffer;
}

void RecordFile::write(const QByteArray& record)
{
    QByteArray buffer = record.left(recordSize_);
    buffer.append(QByteArray(recordSize_ - buffer.size(), '\0'));
    writeRecords(buffer);
}

QByteArray RecordFile::readUpTo(int count)
{
    requireOpen();
    QByteArray buffer(qsizetype(std::max(count, 0)) * recordSize_, '\0');
    const qint64 done = readAt(fd_, buffer.data(), buffer.size(), off_t(position_) * recordSize_, path_);
    buffer.truncate(done - done % recordSize_);
    return buffer;
}

void RecordFile::writeRecords(const QByteArray& buffer)
{
    requireOpen();
    const qint64 total = buffer.size() - buffer.size() % recordSize_;
    const off_t offset = off_t(position_) * recordSize_;
    struct stat before;
    if (::fstat(fd_, &before) != 0)
        fail(errno, path_);
    const off_t sizeBefore = before.st_size;
    // What the write will cover of the file as it is, to put back should it stop part-way.
    QByteArray old;
    if (offset < sizeBefore) {
        old.resize(qsizetype(std::min<off_t>(total, sizeBefore - offset)));
        if (readAt(fd_, old.data(), old.size(), offset, path_) < old.size())
            fail(EIO, path_);
    }
    // The test seams may let only part of this write reach the file.
    const qint64 crashAt = crashAllowance(Step::Write, total);
    const qint64 allowed = std::min(
        crashAt, writeSeam() ? std::clamp<qint64>(writeSeam()(qint64(offset), total), 0, total) : total);
    qint64 done = 0;
    while (done < total) {
        ssize_t n = -1;
        if (done < allowed)
            n = ::pwrite(fd_, buffer.constData() + done, size_t(allowed - done), offset + done);
        else if (done >= crashAt)
            throw SimulatedCrash();
        else
            errno = ENOSPC;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            // Put back what was overwritten and take back what was appended, so the
            // records are as they were; the error is the one the write met.
            const qint64 back = std::min<qint64>(done, old.size());
            if (back > 0)
                putBack(fd_, old.constData(), back, offset);
            if (offset + done > sizeBefore) {
                mayTakeStep(Step::Resize);
                (void)!::ftruncate(fd_, sizeBefore);
            }
            fail(err, path_);
        }
        done += n;
    }
    position_ += total / recordSize_;
}

qint64 RecordFile::size() const
{
    requireOpen();
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        fail(errno, path_);
    return qint64(st.st_size);
}

void RecordFile::resize(qint64 bytes)
{
    requireOpen();
    mayTakeStep(Step::Resize);
    if (::ftruncate(fd_, off_t(bytes)) != 0)
        fail(errno, path_);
}

void RecordFile::sync()
{
    requireOpen();
    mayTakeStep(Step::Sync);
    if (::fsync(fd_) != 0)
        fail(errno, path_);
}

void RecordFile::syncData()
{
    requireOpen();
    mayTakeStep(Step::Sync);
    if (::fdatasync(fd_) != 0)
        fail(errno, path_);
}

void RecordFile::close()
{
    requireOpen();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno, path_);
}
