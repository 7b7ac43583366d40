#include "store/journal.h"

#include "store/places.h"

#include <QDir>
#include <map>
#include <memory>
#include <stdexcept>

// Layout, little-endian: the magic, a region count (u32), then each region
// as name length (u8), name, offset (i64), old length (i64, -1: no file), old
// byte count (u32) and the old bytes; last the FNV-1a 64 of all before it.

namespace journal {

namespace {

constexpr char kMagic[] = "WQJRNL01";
constexpr int kMagicSize = 8;
constexpr int kChecksumSize = 8;

quint64 fnv1a(const char* p, qsizetype n)
{
    quint64 h = 0xcbf29ce484222325ull;
    for (qsizetype i = 0; i < n; ++i) {
        h ^= quint64(uchar(p[i]));
        h *= 0x100000001b3ull;
    }
    return h;
}

void put(QByteArray& out, quint64 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// Reads fields off a byte range; any read past the end makes it fail for good.
class Reader {
public:
    Reader(const char* p, qsizetype n) : p_(p), left_(n) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return left_ == 0; }
    quint64 get(int bytes)
    {
        if (!take(bytes))
            return 0;
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= quint64(uchar(p_[i - bytes])) << (8 * i);
        return v;
    }
    // The length is checked against what is there before anything is allocated.
    QByteArray bytes(quint64 n)
    {
        if (n > quint64(left_) || !take(qsizetype(n)))
            return {};
        return QByteArray(p_ - n, qsizetype(n));
    }

private:
    bool take(qsizetype n)
    {
        if (!ok_ || n > left_) {
            ok_ = false;
            return false;
        }
        p_ += n;
        left_ -= n;
        return true;
    }
    const char* p_;
    qsizetype left_;
    bool ok_ = true;
};

}  // namespace

QByteArray sealed(QByteArray body)
{
    put(body, fnv1a(body.constData(), body.size()), kChecksumSize);
    return body;
}

QByteArray encode(const QList<Entry>& entries)
{
    QByteArray out(kMagic, kMagicSize);
    put(out, quint64(entries.size()), 4);
    for (const Entry& e : entries) {
        const QByteArray name = e.file.toLatin1();
        put(out, quint64(name.size()), 1);
        out.append(name);
        put(out, quint64(e.offset), 8);
        put(out, quint64(e.oldLength), 8);
        put(out, quint64(e.old.size()), 4);
        out.append(e.old);
    }
    return sealed(out);
}

std::optional<QList<Entry>> decode(const QByteArray& bytes)
{
    if (bytes.size() < kMagicSize + 4 + kChecksumSize || !bytes.startsWith(QByteArray(kMagic, kMagicSize)))
        return {};
    const qsizetype body = bytes.size() - kChecksumSize;
    Reader sum(bytes.constData() + body, kChecksumSize);
    if (sum.get(kChecksumSize) != fnv1a(bytes.constData(), body))
        return {};
    Reader in(bytes.constData() + kMagicSize, body - kMagicSize);
    const quint64 count = in.get(4);
    QList<Entry> entries;
    std::map<QString, qint64> lengths;
    // Each region takes at least 21 bytes, so a lying count ends at the body's end.
    for (quint64 i = 0; i < count && in.ok(); ++i) {
        Entry e;
        const QByteArray name = in.bytes(in.get(1));
        e.offset = qint64(in.get(8));
        e.oldLength = qint64(in.get(8));
        e.old = in.bytes(in.get(4));
        if (!in.ok())
            return {};
        // Only the data files by their bare names: nothing outside the folder is ever written.
        e.file = QString::fromLatin1(name);
        if (!places::isDataFileName(e.file) || e.file.toLatin1() != name)
            return {};
        if (e.offset < 0 || e.offset > kMaxFileBytes || e.oldLength < -1 || e.oldLength > kMaxFileBytes)
            return {};
        // Old bytes lie inside the old file; a file that was not there has none.
        if (e.oldLength == -1 ? !e.old.isEmpty() : e.offset + e.old.size() > e.oldLength)
            return {};
        // One file has one old length.
        const auto [at, added] = lengths.emplace(e.file, e.oldLength);
        if (!added && at->second != e.oldLength)
            return {};
        entries.append(e);
    }
    if (!in.ok() || !in.atEnd())
        return {};
    return entries;
}

}  // namespace journal

namespace {

// A journal of every byte of all four files stays far below this; more is not ours.
constexpr qint64 kMaxJournalBytes = qint64(64) << 20;

QString pathIn(const QString& folder, const QString& name)
{
    return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name);
}

QString journalPath(const QString& folder)
{
    return pathIn(folder, QLatin1String(journal::kFileName));
}

// Puts every file back as the journal had it, synced. Files go in the order
// they first appear; within a file the regions all hold bytes from before the
// change, so their order does not matter.
void playBack(const QString& folder, const QList<journal::Entry>& entries)
{
    QList<QString> files;
    for (const journal::Entry& e : entries)
        if (!files.contains(e.file))
            files.append(e.file);
    for (const QString& name : files) {
        const QString path = pathIn(folder, name);
        qint64 oldLength = 0;
        for (const journal::Entry& e : entries)
            if (e.file == name)
                oldLength = e.oldLength;
        if (oldLength < 0) {
            RecordFile::remove(path);  // made by the change; gone already is fine
            continue;
        }
        // The file existed before the change, which never removes one: someone
        // else deleted it since. Its old bytes are only the regions, not a
        // whole file, so making it anew would be worse than leaving it gone;
        // with no file there is no half-changed file to read, and the program
        // meets a missing data file as it always does.
        if (!RecordFile::exists(path))
            continue;
        RecordFile file(1);
        file.open(path);
        for (const journal::Entry& e : entries) {
            if (e.file != name || e.old.isEmpty())
                continue;
            file.seek(e.offset);
            file.writeRecords(e.old);
        }
        if (file.size() != oldLength)
            file.resize(oldLength);
        file.sync();
        file.close();
    }
}

void removeJournal(const QString& folder)
{
    RecordFile::remove(journalPath(folder));
    RecordFile::syncFolder(folder.isEmpty() ? QStringLiteral(".") : folder);
}

}  // namespace

Transaction::Transaction(const QString& folder) : folder_(folder) {}

void Transaction::write(const QString& fileName, qint64 offset, const QByteArray& bytes)
{
    if (!places::isDataFileName(fileName))
        throw std::invalid_argument("not a data file");
    if (offset < 0 || offset + bytes.size() > journal::kMaxFileBytes)
        throw std::invalid_argument("region outside a data file");
    if (!bytes.isEmpty())
        regions_.append({fileName, offset, bytes});
}

void Transaction::commit()
{
    if (regions_.isEmpty())
        return;
    // A journal left by a change that died is played back first, or its old
    // bytes would be lost under this one's.
    if (RecordFile::exists(journalPath(folder_)))
        recover(folder_);

    // The old bytes, read before anything is written.
    std::map<QString, qint64> oldLength;
    QList<journal::Entry> entries;
    entries.reserve(regions_.size());
    for (const Region& r : regions_) {
        auto at = oldLength.find(r.file);
        if (at == oldLength.end()) {
            const QString path = pathIn(folder_, r.file);
            qint64 length = -1;
            if (RecordFile::exists(path)) {
                RecordFile file(1);
                file.open(path, RecordFile::Access::ReadOnly);
                length = file.size();
                file.close();
            }
            at = oldLength.emplace(r.file, length).first;
        }
        journal::Entry e{r.file, r.offset, at->second, {}};
        if (r.offset < at->second) {
            RecordFile file(1);
            file.open(pathIn(folder_, r.file), RecordFile::Access::ReadOnly);
            file.seek(r.offset);
            e.old = file.readUpTo(int(std::min<qint64>(r.bytes.size(), at->second - r.offset)));
            file.close();
        }
        entries.append(e);
    }

    const QString dir = folder_.isEmpty() ? QStringLiteral(".") : folder_;
    // Regions written whole; -1 while no data file is touched. A write that
    // stops part-way puts its own region back (RecordFile::writeRecords).
    qsizetype written = -1;
    try {
        {
            // fdatasync is enough: it takes the new file's size along, and
            // the folder sync makes its name durable.
            RecordFile j(1);
            j.create(journalPath(folder_));
            j.writeRecords(journal::encode(entries));
            j.syncData();
            j.close();
            RecordFile::syncFolder(dir);
        }
        written = 0;
        std::map<QString, std::unique_ptr<RecordFile>> open;
        for (const Region& r : regions_) {
            std::unique_ptr<RecordFile>& file = open[r.file];
            if (!file) {
                file = std::make_unique<RecordFile>(1);
                if (oldLength[r.file] < 0)
                    file->create(pathIn(folder_, r.file));
                else
                    file->open(pathIn(folder_, r.file));
            }
            file->seek(r.offset);
            file->writeRecords(r.bytes);
            ++written;
        }
        // The data files overwritten in place: fdatasync skips their times,
        // and with them the file system's metadata commit.
        for (auto& [name, file] : open) {
            file->syncData();
            file->close();
        }
        removeJournal(folder_);
    } catch (const InOutError&) {
        // Alive: put back what was written, so the files are exactly as
        // before. Should that fail too, the journal stays for the next opening.
        try {
            if (written >= 0) {
                QList<journal::Entry> back = entries.first(written);
                // The failing write put its bytes back itself; its file still
                // takes back its old length, or goes when the change made it.
                if (written < entries.size()) {
                    back.append(entries[written]);
                    back.last().old.clear();
                }
                playBack(folder_, back);
            }
            removeJournal(folder_);
        } catch (const InOutError&) {
        }
        throw;
    }
}

Recovery recover(const QString& folder)
{
    const QString path = journalPath(folder);
    if (!RecordFile::exists(path))
        return Recovery::Nothing;
    std::optional<QList<journal::Entry>> entries;
    {
        RecordFile j(1);
        j.open(path, RecordFile::Access::ReadOnly);
        const qint64 size = j.size();
        // A lying file size is never allocated: so large a file is no journal of ours.
        if (size <= kMaxJournalBytes)
            entries = journal::decode(j.readUpTo(int(size)));
        j.close();
    }
    if (!entries) {
        removeJournal(folder);
        return Recovery::DroppedTorn;
    }
    playBack(folder, *entries);
    removeJournal(folder);
    return Recovery::UndoneChange;
}
