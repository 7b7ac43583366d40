#include "store/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(int err)
{
    throw InOutError(err);
}

// Reads until `size` bytes are in or the file ends; returns how many were read.
qint64 readAt(int fd, char* into, qint64 size, off_t offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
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

void RecordFile::rename(const QString& from, const QString& to)
{
    if (::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) != 0)
        fail(errno);
}

void RecordFile::remove(const QString& name)
{
    if (::unlink(name.toLocal8Bit().constData()) != 0 && errno != ENOENT)
        fail(errno);
}

void RecordFile::create(const QString& name)
{
    if (fd_ >= 0)
        close();
    int fd = ::open(name.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(errno);
    fd_ = fd;
    position_ = 0;
}

void RecordFile::open(const QString& name, Access access)
{
    if (fd_ >= 0)
        close();
    const int mode = access == Access::ReadOnly ? O_RDONLY : O_RDWR;
    int fd = ::open(name.toLocal8Bit().constData(), mode | O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(EISDIR);
    }
    fd_ = fd;
    position_ = 0;
}

void RecordFile::requireOpen() const
{
    if (fd_ < 0)
        throw InOutError(InOutError::kNotOpen);
}

void RecordFile::seek(qint64 record)
{
    requireOpen();
    if (record < 0)
        throw InOutError(InOutError::kBadPosition);  // a negative position is never valid
    position_ = record;
}

QByteArray RecordFile::read()
{
    requireOpen();
    QByteArray buffer(recordSize_, '\0');
    // At or past the end, or a short last record.
    if (readAt(fd_, buffer.data(), recordSize_, off_t(position_) * recordSize_) < recordSize_)
        throw InOutError(InOutError::kReadBeyondEnd);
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
    const qint64 done = readAt(fd_, buffer.data(), buffer.size(), off_t(position_) * recordSize_);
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
        fail(errno);
    const off_t sizeBefore = before.st_size;
    // What the write will cover of the file as it is, to put back should it stop part-way.
    QByteArray old;
    if (offset < sizeBefore) {
        old.resize(qsizetype(std::min<off_t>(total, sizeBefore - offset)));
        if (readAt(fd_, old.data(), old.size(), offset) < old.size())
            fail(EIO);
    }
    // The test seam may let only part of this write reach the file.
    const qint64 allowed =
        writeSeam() ? std::clamp<qint64>(writeSeam()(qint64(offset), total), 0, total) : total;
    qint64 done = 0;
    while (done < total) {
        ssize_t n = -1;
        if (done < allowed)
            n = ::pwrite(fd_, buffer.constData() + done, size_t(allowed - done), offset + done);
        else
            errno = ENOSPC;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            // Put back what was overwritten and take back what was appended, so the
            // records are as they were; the error is the one the write met.
            const qint64 back = std::min<qint64>(done, old.size());
            for (qint64 put = 0; put < back;) {
                ssize_t m = ::pwrite(fd_, old.constData() + put, size_t(back - put), offset + put);
                if (m < 0 && errno == EINTR)
                    continue;
                if (m <= 0)
                    break;
                put += m;
            }
            if (offset + done > sizeBefore)
                (void)!::ftruncate(fd_, sizeBefore);
            fail(err);
        }
        done += n;
    }
    position_ += total / recordSize_;
}

void RecordFile::close()
{
    requireOpen();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
}
