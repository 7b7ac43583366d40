#include "store/record_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(int err)
{
    switch (err) {
        case ENOENT:
            throw InOutError("File not found", err);
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            throw InOutError("File access denied", err);
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            throw InOutError("Disk full", err);
        default:
            throw InOutError("I/O error " + std::to_string(err), err);
    }
}

constexpr int kNotOpen = 103;  // the classic "file not open" error number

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

void RecordFile::open(const QString& name)
{
    if (fd_ >= 0)
        close();
    int fd = ::open(name.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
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
        throw InOutError("I/O error " + std::to_string(kNotOpen), kNotOpen);
}

void RecordFile::seek(qint64 record)
{
    requireOpen();
    if (record < 0)
        throw InOutError("I/O error 131", 131);  // a negative position is never valid
    position_ = record;
}

QByteArray RecordFile::read()
{
    requireOpen();
    QByteArray buffer(recordSize_, '\0');
    qint64 done = 0;
    const off_t offset = off_t(position_) * recordSize_;
    while (done < recordSize_) {
        ssize_t n = ::pread(fd_, buffer.data() + done, size_t(recordSize_ - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)  // at or past the end, or a short last record
            throw InOutError("Read beyond end of file", 100);
        done += n;
    }
    ++position_;
    return buffer;
}

void RecordFile::write(const QByteArray& record)
{
    QByteArray buffer = record.left(recordSize_);
    buffer.append(QByteArray(recordSize_ - buffer.size(), '\0'));
    writeRecords(buffer);
}

void RecordFile::writeRecords(const QByteArray& buffer)
{
    requireOpen();
    const qint64 total = buffer.size() - buffer.size() % recordSize_;
    const off_t offset = off_t(position_) * recordSize_;
    struct stat before;
    const off_t sizeBefore = ::fstat(fd_, &before) == 0 ? before.st_size : -1;
    qint64 done = 0;
    while (done < total) {
        ssize_t n = ::pwrite(fd_, buffer.constData() + done, size_t(total - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            // A record cut off at the end of the file is worth less than none:
            // take back its appended part, never what was there before.
            const off_t whole = offset + off_t(done - done % recordSize_);
            if (done % recordSize_ != 0 && sizeBefore >= 0 && sizeBefore < offset + done)
                (void)!::ftruncate(fd_, std::max<off_t>(sizeBefore, whole));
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
