#pragma once
// The rollback journal that makes a change of the data files all or nothing,
// even when the process dies or the power goes.
//
// A change first writes `wortquell.journal` beside the data files: the old
// bytes of every region it will overwrite and each file's old length, sealed
// by a checksum. Then: sync the journal (and the folder, so its name is
// durable), write the data files, sync them, delete the journal and sync the
// folder. Deleting the journal is the commit. Opening the folder runs
// recover(): a whole journal is played back, a torn one dropped (no data file
// was touched before it was whole and synced).

#include "store/record_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace journal {

inline constexpr char kFileName[] = "wortquell.journal";
// No data file comes near this; a journal that claims more is damaged.
inline constexpr qint64 kMaxFileBytes = qint64(16) << 20;

// One region as it was before the change.
struct Entry {
    QString file;          // a data file's name inside the folder, the only files a journal may touch
    qint64 offset = 0;     // where the change writes
    qint64 oldLength = 0;  // the file's length before, -1: it did not exist
    QByteArray old;        // the bytes from `offset` that the file had (up to its old end)
    bool operator==(const Entry&) const = default;
};

QByteArray encode(const QList<Entry>& entries);
// Empty when the bytes are no whole, sound journal: torn, damaged, a name
// outside the data files, an absurd offset or length.
std::optional<QList<Entry>> decode(const QByteArray& bytes);
// `body` with the checksum behind it, as encode() ends; for tests that need a
// sound checksum over a lying body.
QByteArray sealed(QByteArray body);

}  // namespace journal

// One change of the data files in `folder`, all or nothing. write() collects;
// commit() journals the old bytes and writes in the order given (where
// regions overlap, the later wins). A failure while the process lives (a full
// medium) puts every file back as it was, leaves no journal and throws the
// store's InOutError. A transaction without regions writes nothing.
class Transaction {
public:
    explicit Transaction(const QString& folder);
    // `fileName` is one of the data files' names; it may not exist yet.
    // Any other name or an absurd region is a programming fault:
    // std::invalid_argument, a logic error, never the store's InOutError.
    void write(const QString& fileName, qint64 offset, const QByteArray& bytes);
    void commit();
    bool isEmpty() const { return regions_.isEmpty(); }

private:
    struct Region {
        QString file;
        qint64 offset;
        QByteArray bytes;
    };
    QString folder_;
    QList<Region> regions_;
};

// What the opening of a folder found of a change that did not end.
enum class Recovery {
    Nothing,       // no journal: the last change ended cleanly
    UndoneChange,  // a whole journal was played back: the change that died is undone
    DroppedTorn,   // a torn or damaged journal was deleted; no data file was touched
    Failed,        // the journal could not be played back now (say, a read-only
                   // folder); it stays, and every change tries again first
};
// Run before the folder is read; never returns Failed, it throws InOutError
// then, and the journal stays for the next try.
Recovery recover(const QString& folder);
