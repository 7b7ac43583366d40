#pragma once
// A file of fixed-size records, opened by its path. Every operation checks
// its outcome at once and throws InOutError on failure.

#include "store/io_error.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// What the crash seam throws: the process is to be taken as killed, so no
// handler may write anything more. Deliberately not an InOutError.
class SimulatedCrash : public std::exception {
public:
    const char* what() const noexcept override { return "simulated crash"; }
};

class RecordFile {
public:
    explicit RecordFile(int recordSize);
    ~RecordFile();  // closes a file that a failing handler left open
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    static bool exists(const QString& name);
    static void rename(const QString& from, const QString& to);  // replaces `to`
    static void remove(const QString& name);                     // gone already is fine

    // Test seam: called before each write call with the byte offset and the
    // number of bytes it is about to write; returns how many of them may reach
    // the file. Fewer make the call stop there and fail as a full medium does.
    // Empty: no seam.
    using WriteSeam = std::function<qint64(qint64 offset, qint64 bytes)>;
    static void setWriteSeam(WriteSeam seam);

    // Test seam for a killed process. Called before each step that reaches
    // the disk: a write call (`bytes` long), and a sync, a truncation or
    // creation, an unlink or a rename (one step each, `bytes` 1). Returns how
    // many of its bytes get there; fewer make the process "die" right after
    // them: SimulatedCrash ends the operation, and from then on nothing more
    // reaches the disk (every step throws it again) until the seam is set anew.
    enum class Step { Write, Resize, Sync, Remove, Rename };
    using CrashSeam = std::function<qint64(Step step, qint64 bytes)>;
    static void setCrashSeam(CrashSeam seam);

    static void syncFolder(const QString& folder);  // makes a new or removed name durable
    void create(const QString& name);               // empty (or emptied) and open at record 0
    // Shared and unlocked. The screens open every file for reading and writing,
    // so a file they may not write fails at once; readers that promise to
    // change nothing (an export, a sheet) open it for reading only.
    // Grow: read and write, made empty when missing (an append-only file).
    enum class Access { ReadWrite, ReadOnly, Grow };
    void open(const QString& name, Access access = Access::ReadWrite);
    void seek(qint64 record);
    QByteArray read();  // the record at the position; the position moves on by one
    void write(const QByteArray& record);
    // Several whole records in one write call, as if written one by one.
    // Should the call stop part-way (a full medium), the bytes it had
    // overwritten are put back and the file keeps its old size, so the
    // records are either all written or as they were.
    void writeRecords(const QByteArray& records);
    // Up to `count` whole records from the position on, fewer where the file
    // ends; the position does not move.
    QByteArray readUpTo(int count);
    void close();
    qint64 size() const;        // in bytes
    void resize(qint64 bytes);  // cuts or extends (with zeros) the file
    void sync();                // to the medium, as fsync does
    // The bytes and what is needed to read them back (the size), as
    // fdatasync does; an overwrite in place then costs no metadata commit.
    void syncData();
    bool isOpen() const { return fd_ >= 0; }
    int recordSize() const { return recordSize_; }

private:
    void requireOpen() const;
    int recordSize_;
    int fd_ = -1;
    QString path_;  // what the last open or create named, for its failures
    qint64 position_ = 0;
};
