#pragma once
// A file of fixed-size records, opened by bare name in the working directory.
// Every operation checks its outcome at once and throws InOutError on failure.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

class InOutError : public std::runtime_error {
public:
    InOutError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

class RecordFile {
public:
    explicit RecordFile(int recordSize);
    ~RecordFile();  // closes a file that a failing handler left open
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    static bool exists(const QString& name);
    void create(const QString& name);  // empty (or emptied) and open at record 0
    void open(const QString& name);    // shared, unlocked, for reading and writing
    void seek(qint64 record);
    QByteArray read();  // the record at the position; the position moves on by one
    void write(const QByteArray& record);
    // Several whole records in one call, as if written one by one.
    void writeRecords(const QByteArray& records);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int recordSize() const { return recordSize_; }

private:
    void requireOpen() const;
    int recordSize_;
    int fd_ = -1;
    qint64 position_ = 0;
};
