/*
 * Turns a folder path and a language number into file names, and runs the reads and the selection
 * writes on those files. A selection write takes the counted folder lock, puts the encoded record
 * into a Transaction and commits it before the lock goes. Plain reads take no lock, so a caller
 * that decides a change from what it read must hold lock() around both. WordReader serves the word
 * lists: it opens its file at the first read, and every read finds its record by list and slot,
 * with slot 0 as the list's header.
 */
#include "model/data_folder.h"

#include "model/history_line.h"
#include "store/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <stdexcept>

namespace {

constexpr char kLockFileName[] = "wortquell.lock";

}  // namespace

// Made absolute once, so a later change of the working directory does not move the folder. Links
// in the path stay unresolved, which is why leadsToDataFile compares canonical paths.
DataFolder::DataFolder(const QString& path) : path_(QDir(path).absolutePath()) {}

QString DataFolder::filePath(const QString& name) const
{
    return path_ + QLatin1Char('/') + name;
}

QString DataFolder::settingsPath() const
{
    return filePath(settingsFileName());
}

QString DataFolder::historyPath() const
{
    return filePath(QString::fromLatin1(history::kFileName));
}

QString DataFolder::folderSettingsPath() const
{
    return filePath(QStringLiteral("wortquell.ini"));
}

QString DataFolder::wordFilePath(int language) const
{
    return filePath(wordFileName(language));
}

QString DataFolder::settingsFileName()
{
    return QString::fromLatin1(settings_file::kFileName);
}

QString DataFolder::wordFileName(int language)
{
    // The class name is needed because the parameter hides the static function. A language of 7
    // becomes 1 here and gives the same file name as 1.
    return word_list::fileName(DataFolder::language(language));
}

QStringList DataFolder::dataFileNames()
{
    QStringList names{settingsFileName()};
    for (int n = 1; n <= word_lists::kLanguages; ++n)
        names << wordFileName(n);
    return names;
}

QString DataFolder::wrongPlace(int language, int list)
{
    if (!isLanguage(language))
        return QStringLiteral("Die Sprache muss 1, 2 oder 3 sein.");
    if (list != 0 && !isList(list))
        return QStringLiteral("Die Liste muss zwischen 1 und 98 liegen.");
    return {};
}

// --- the lock

DataFolder::Lock DataFolder::lock() const
{
    // Only the take that finds the count at 0 makes the file lock. The count goes up afterwards,
    // so if making the lock throws it stays at 0 and the next call tries again. The count is a
    // plain int: takes on one DataFolder must come from one thread.
    if (lockDepth_ == 0) {
        lock_ = std::make_shared<folder_files::Lock>(filePath(QString::fromLatin1(kLockFileName)), patience_,
                                                     waitingNotice_);
        if (taken_)
            taken_();
    }
    ++lockDepth_;
    return Lock(this);
}

DataFolder::Lock::~Lock()
{
    // With makeSettings called under an outer lock the count runs 1, 2, 1, 0, and only the last
    // step gets past this test. The releasing hook runs before the reset, so the folder is still
    // locked while it works. The DataFolder must outlive its Lock objects, which point to it.
    if (folder_ && --folder_->lockDepth_ == 0) {
        if (folder_->releasing_)
            folder_->releasing_();
        folder_->lock_.reset();
    }
}

DataFolder::Lock::Lock(Lock&& other) noexcept : folder_(other.folder_)
{
    // The emptied source skips the countdown in its destructor; otherwise one take would be
    // counted down twice.
    other.folder_ = nullptr;
}

void DataFolder::setWaitingNotice(std::function<void()> notice, std::chrono::milliseconds patience)
{
    waitingNotice_ = std::move(notice);
    patience_ = patience;
}

void DataFolder::setLockHooks(std::function<void()> taken, std::function<void()> releasing)
{
    taken_ = std::move(taken);
    releasing_ = std::move(releasing);
}

// --- all or nothing

QString DataFolder::journalFileName()
{
    return QString::fromLatin1(journal::kFileName);
}

Recovered DataFolder::recover() const
{
    // The common case, and all a read-only folder at rest costs: one stat.
    if (!has(journalFileName()))
        return {};
    Recovered r;
    // The lock is taken inside the try, so a lock that cannot be had is also reported as Failed
    // instead of reaching the caller.
    try {
        // A journal of a change that is still running in another process is
        // gone once its lock is ours.
        const Lock held = lock();
        r.outcome = ::recover(path_);
        switch (r.outcome) {
            case Recovery::Nothing:
            case Recovery::Failed:
                return {};
            case Recovery::UndoneChange:
                r.message = QStringLiteral("Eine unterbrochene Änderung wurde rückgängig gemacht.");
                break;
            case Recovery::DroppedTorn:
                r.message = QStringLiteral(
                    "Eine unterbrochene Änderung hatte noch nichts geschrieben; ihr Protokoll "
                    "wurde entfernt.");
                break;
        }
    } catch (const InOutError& e) {
        r.outcome = Recovery::Failed;
        r.message = QStringLiteral("Eine unterbrochene Änderung kann nicht rückgängig gemacht werden (%1).")
                        .arg(e.german());
    } catch (const std::exception&) {
        r.outcome = Recovery::Failed;
        r.message = QStringLiteral("Eine unterbrochene Änderung kann nicht rückgängig gemacht werden.");
    }
    return r;
}

// --- the files

bool DataFolder::has(const QString& fileName) const
{
    return folder_files::exists(filePath(fileName));
}

bool DataFolder::hasSettings() const
{
    return folder_files::exists(settingsPath());
}

bool DataFolder::hasWords(int language) const
{
    return folder_files::exists(wordFilePath(language));
}

bool DataFolder::makeSettings() const
{
    // Looked for first: every showing of the main menu asks, and a file
    // that is there needs no lock.
    if (hasSettings())
        return false;
    const Lock held = lock();
    // Looked for again under the lock, because another process may have made the file between the
    // first look and the take. The answer is then false, and create is not called.
    return !hasSettings() && settings_file::create(settingsPath());
}

bool DataFolder::makeWords(int language, const std::function<void(const QByteArray&)>& onListName) const
{
    if (hasWords(language))
        return false;
    const Lock held = lock();
    return !hasWords(language) && word_list::create(wordFilePath(language), onListName);
}

QString DataFolder::madeText(const QString& fileName, Voice voice)
{
    return ::madeText(fileName, voice);
}

bool DataFolder::leadsToDataFile(const QString& path) const
{
    const std::optional<folder_files::Identity> target = folder_files::identity(path);
    // Where a path that leads nowhere yet would be made: QSaveFile follows links.
    QString resolved = path;
    // The limit ends the walk when links point at each other in a circle.
    for (int hops = 0; hops < 40 && QFileInfo(resolved).isSymLink(); ++hops)
        resolved = QFileInfo(resolved).symLinkTarget();
    const QFileInfo leadsTo(resolved);
    const QString dir = leadsTo.absoluteDir().canonicalPath();
    // canonicalPath is empty for a directory that does not exist, and such a path must not count
    // as lying in the folder.
    const bool inFolder = !dir.isEmpty() && dir == QDir(path_).canonicalPath();
    for (const QString& name : dataFileNames()) {
        // Without the first test, a path with no identity would equal every data file that has
        // none either, since two empty optionals compare equal.
        if (target && target == folder_files::identity(filePath(name)))
            return true;
        if (inFolder && leadsTo.fileName() == name)
            return true;
    }
    return false;
}

// --- the selection

namespace {

SavedSelection fromRecord(const TSettingsRec& rec)
{
    SavedSelection saved;
    // The numbers are taken over as the record holds them, with no range check at this point.
    saved.language = rec.Sprak;
    saved.lists = {rec.Kap1, rec.Kap2, rec.Kap3};
    saved.names = {rec.Namn1, rec.Namn2, rec.Namn3};
    return saved;
}

}  // namespace

SavedSelection DataFolder::loadSelection(bool* made) const
{
    const bool created = makeSettings();
    if (made)
        *made = created;
    return readSelection();
}

SavedSelection DataFolder::readSelection(Access access) const
{
    return fromRecord(settings_file::read(settingsPath(), access));
}

void DataFolder::saveSelection(const SavedSelection& saved) const
{
    // Declared before the transaction and so destroyed after it: the lock still holds while the
    // transaction is wound up, also when an exception leaves the function.
    const Lock held = lock();
    Transaction change = transaction();
    saveSelection(saved, change);
    change.commit();
}

// Neither locks nor commits: the caller holds the lock and commits the change. A missing settings
// file throws before anything is added to it.
void DataFolder::saveSelection(const SavedSelection& saved, Transaction& change) const
{
    // A missing file is not made here, as before: that is makeSettings' rule.
    if (!hasSettings())
        throw InOutError(ENOENT, settingsPath());
    TSettingsRec rec;
    rec.Sprak = saved.language;
    rec.Kap1 = saved.lists[0];
    rec.Kap2 = saved.lists[1];
    rec.Kap3 = saved.lists[2];
    rec.Namn1 = word_lists::cutWord(saved.names[0]);
    rec.Namn2 = word_lists::cutWord(saved.names[1]);
    rec.Namn3 = word_lists::cutWord(saved.names[2]);
    change.write(settingsFileName(), 0, settings_file::encode(rec));
}

void DataFolder::saveSelection(const Selection& selection) const
{
    saveSelection(SavedSelection{selection.language, selection.lists, selection.names});
}

// --- the lists

QList<word_lists::Header> DataFolder::headers(int language, Access access) const
{
    WordReader reader(*this, language, access);
    QList<word_lists::Header> result = reader.headers();
    reader.close();
    return result;
}

word_lists::Header DataFolder::header(int language, int list) const
{
    if (!isList(list))
        throw std::invalid_argument("no such list");
    WordReader reader(*this, language);
    // Slot 0 holds the list's name in Sve and its number of pairs in Ntal.
    const TWordRec rec = reader.record(list, 0);
    reader.close();
    return {rec.Sve, rec.Ntal};
}

QList<word_lists::Header> DataFolder::headersOrNew(int language) const
{
    if (hasWords(language))
        return headers(language);
    // Index 0 is list 1, the same order that headers() gives.
    QList<word_lists::Header> fresh;
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list)
        fresh.append({word_list::defaultName(list), 0});
    return fresh;
}

// --- the reader

WordReader::WordReader(const DataFolder& folder, int language, Access access)
    : path_(folder.wordFilePath(language)), access_(access)
{
}

WordListFile& WordReader::file()
{
    // After close() the optional is empty, so a later read opens the file again.
    if (!file_) {
        file_.emplace();
        file_->open(path_, access_);
    }
    return *file_;
}

void WordReader::open()
{
    file();
}

int WordReader::count(int list)
{
    return record(list, 0).Ntal;
}

TWordRec WordReader::record(int list, int slot)
{
    return file().readAt(word_list::slotRecord(list, slot));
}

word_lists::Pair WordReader::pair(int list, int slot)
{
    const TWordRec rec = record(list, slot);
    return {rec.Sve, rec.For};
}

QList<word_lists::Pair> WordReader::pairsOf(int list, int count)
{
    // Starts at slot 1, past the header record.
    QList<TWordRec> records = file().readMany(word_list::slotRecord(list, 1), count);
    QList<word_lists::Pair> pairs;
    pairs.reserve(records.size());
    for (TWordRec& rec : records)
        pairs.append({std::move(rec.Sve), std::move(rec.For)});
    return pairs;
}

void WordReader::forEachHeader(const std::function<void(const word_lists::Header&)>& take)
{
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list) {
        // Each header is handed on before the next is read: if list 40 fails, take has already
        // seen lists 1 to 39.
        const TWordRec header = record(list, 0);
        take({header.Sve, header.Ntal});
    }
}

QList<word_lists::Header> WordReader::headers()
{
    QList<word_lists::Header> result;
    result.reserve(word_lists::kLastList);
    forEachHeader([&result](const word_lists::Header& h) { result.append(h); });
    return result;
}

void WordReader::close()
{
    if (file_) {
        // The record file lets go of its descriptor before closing it, so a
        // failing close leaves nothing to close again.
        WordListFile& open = *file_;
        // Empties file_ when the function ends, whether close() returns or throws. A second
        // close() then finds nothing to do.
        struct Reset {
            std::optional<WordListFile>& file;
            ~Reset() { file.reset(); }
        } reset{file_};
        open.close();
    }
}
