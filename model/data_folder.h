#pragma once
// The data folder: the one door to the settings file and the word-list files
// of the window and the command line alike. It is made from an explicit path
// (nothing changes the working directory), makes missing files by one rule,
// reads the list headers in one loop, loads and saves the selection, holds the
// one range check for a language and a list, and guards the folder: a change
// that reads before it decides holds the folder's lock from its read to its
// write, so several windows and commands on one folder never lose a word.

#include "model/selection.h"
#include "model/word_list_types.h"
#include "store/folder_files.h"
#include "store/io_error.h"
#include "store/journal.h"
#include "store/record_file.h"
#include "store/word_list_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Whether a reader may change what it opens: an export or a sheet promises
// not to, so a read-only data folder can still be read.
using Access = RecordFile::Access;

// What the settings file keeps of the selection.
struct SavedSelection {
    int language = 1;
    std::array<int, 3> lists{1, 1, 1};
    std::array<QByteArray, 3> names;
};

// What the opening of a folder found, and the line that says it.
struct Recovered {
    Recovery outcome = Recovery::Nothing;
    QString message;  // one German line for the command line; empty for Nothing
};

class DataFolder {
public:
    explicit DataFolder(const QString& path);

    QString path() const { return path_; }
    QString filePath(const QString& name) const;
    QString settingsPath() const;
    // Wortquell's own settings of this folder (FolderSettings), beside agen.dat.
    QString folderSettingsPath() const;
    QString wordFilePath(int language) const;
    QString historyPath() const;  // the learning history, lernverlauf.tsv
    static QString settingsFileName();
    static QString wordFileName(int language);
    // agen.dat, bu1.dat..bu3.dat.
    static QStringList dataFileNames();

    // --- the one range check
    // A language number outside 1..3 (never written by us) counts as 1.
    static int language(int n) { return places::languageOrFirst(n); }
    static bool isLanguage(int n) { return places::isLanguage(n); }
    static bool isList(int n) { return places::isList(n); }
    // Why a language and a list (0: none named) cannot be a place for words,
    // in German, or empty.
    static QString wrongPlace(int language, int list);

    // --- the folder's lock
    // Held by a change from its first read to its last write. Nested takes in
    // one process share the one lock.
    class Lock {
    public:
        Lock() = default;
        ~Lock();
        Lock(Lock&& other) noexcept;
        Lock& operator=(Lock&&) = delete;
        Lock(const Lock&) = delete;

    private:
        friend class DataFolder;
        explicit Lock(const DataFolder* folder) : folder_(folder) {}
        const DataFolder* folder_ = nullptr;
    };
    Lock lock() const;
    // Called once when a writer has waited for another for a while.
    void setWaitingNotice(std::function<void()> notice, std::chrono::milliseconds patience);
    // Told when this object takes the lock (the outermost take) and right
    // before it lets it go: every change this program makes lies between.
    void setLockHooks(std::function<void()> taken, std::function<void()> releasing);

    // --- all or nothing
    // Every change of the data files goes through one Transaction on this
    // folder, under its lock. recover() puts right what a change that died
    // left: run it at every opening, before the first read. Without a
    // journal it costs one stat; it never throws.
    Transaction transaction() const { return Transaction(path_); }
    Recovered recover() const;
    static QString journalFileName();

    // --- the files
    bool has(const QString& fileName) const;
    bool hasSettings() const;
    bool hasWords(int language) const;
    // Makes the settings file with the defaults, or a word-list file with its
    // 98 empty lists, when it is missing; true when made. A file that another
    // process made meanwhile is kept. onListName sees the new file's names.
    bool makeSettings() const;
    bool makeWords(int language, const std::function<void(const QByteArray&)>& onListName = {}) const;
    // "The file agen.dat is re-created" in the window, "Die Datei agen.dat
    // wurde angelegt." on the command line.
    static QString madeText(const QString& fileName, Voice voice);
    // Whether writing `path` would write one of the data files: compared as
    // files (device and inode) and, for a data file not made yet, by where
    // the path leads once every link is followed.
    bool leadsToDataFile(const QString& path) const;

    // --- the selection
    // Reads the settings file, made when missing (*made says so).
    SavedSelection loadSelection(bool* made) const;
    // Reads the existing settings file.
    SavedSelection readSelection(Access access = Access::ReadWrite) const;
    // Writes the selection into the existing settings file, all or nothing;
    // names keep their first 30 bytes.
    void saveSelection(const SavedSelection& saved) const;
    // The same as part of a larger change.
    void saveSelection(const SavedSelection& saved, Transaction& change) const;
    void saveSelection(const Selection& selection) const;

    // --- the lists (reads; the changes are in word_lists.h)
    // headers()[0] is list 1.
    QList<word_lists::Header> headers(int language, Access access = Access::ReadWrite) const;
    word_lists::Header header(int language, int list) const;
    // Of an existing word-list file or, when it is missing, of the file a
    // change would make.
    QList<word_lists::Header> headersOrNew(int language) const;

private:
    QString path_;
    std::function<void()> waitingNotice_;
    std::chrono::milliseconds patience_{1000};
    std::function<void()> taken_;
    std::function<void()> releasing_;
    // The lock shared by nested takes.
    mutable std::shared_ptr<folder_files::Lock> lock_;
    mutable int lockDepth_ = 0;
};

// Reads the pairs of one language through one open of its word-list file,
// opened at the first read (or by open()) and closed by close() or at the end.
class WordReader {
public:
    WordReader(const DataFolder& folder, int language, Access access = Access::ReadWrite);
    void open();
    int count(int list);
    word_lists::Pair pair(int list, int slot);
    TWordRec record(int list, int slot);
    // The 98 lists' headers; [0] is list 1.
    QList<word_lists::Header> headers();
    // The pairs in slots 1..count of a list, in one read; fewer where the file ends.
    QList<word_lists::Pair> pairsOf(int list, int count);
    // The same, each as it is read: a damaged file shows what came before it.
    void forEachHeader(const std::function<void(const word_lists::Header&)>& take);
    void close();

private:
    WordListFile& file();
    QString path_;
    Access access_;
    std::optional<WordListFile> file_;
};
