// The importers on any bytes: KVTML 2 and 1, CSV and TSV, Anki decks, handed over
// straight or read from a file. No input may crash, hang or read outside a
// buffer; a refused import leaves the data folder exactly as it was; an
// import that is done wrote the file's pairs, cleaned, into empty lists
// (or behind the pairs of the list it appends to) and changed nothing else.
//
// Fast: every input goes through the readers, the word rules and the
// importer's plan, checked in memory against the lists of the data folder.
// The whole import into a real folder, every file compared before and
// after, runs for one input in WORTQUELL_WHOLE_EVERY (chosen by the input's
// hash, so a finding replays the same); the corpus replay runs it for all.
//
// Input: a flags byte, a list byte, a name byte, then the file's bytes.
//   flags: bits 0-1 the data folder (0 empty, 1 fresh files, 2 lists with
//   pairs, 3 only agen.dat); bit 2 through a file; bit 3 append; bits 4-5
//   the list (0, 1, the list byte, 4); bit 6 language 2; bit 7 other sides.
//   name: bits 0-2 the file's name; bits 3-4 the header row (as the reader
//   finds, yes, no); bit 7 which other sides.

#include "exchange/deck/deck_reader.h"
#include "exchange/importer.h"
#include "exchange/placement.h"
#include "fuzz/files.h"
#include "model/word_lists.h"
#include "store/record_file.h"
#include "store/settings_file.h"
#include "store/word_list_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#ifndef WORTQUELL_WHOLE_EVERY
#define WORTQUELL_WHOLE_EVERY 32
#endif

namespace {

using exchange::ImportResult;
using Status = ImportResult::Status;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

using Folder = std::map<QString, QByteArray>;

Folder snapshot()
{
    Folder files;
    const QDir dir(QStringLiteral("."));
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        files[name] = readAll(name.toLocal8Bit().constData());
    return files;
}

// The data folders an import may meet, made once by the program's own code.
struct States {
    QByteArray settings;
    QByteArray fresh;   // a word-list file as the main menu creates it
    QByteArray filled;  // lists 1 (5 pairs), 2 (98), 4 (97) and 97 (3) hold pairs
};

const States& states()
{
    static const States s = [] {
        States out;
        here().makeSettings();
        out.settings = readAll(settings_file::kFileName);
        word_list::create(word_list::fileName(1));
        out.fresh = readAll("bu1.dat");
        const int lists[] = {1, 2, 4, 97};
        const int counts[] = {5, 98, 97, 3};
        QList<word_lists::Addition> additions;
        for (int i = 0; i < 4; ++i) {
            word_lists::Addition a{lists[i], {}, "Liste " + QByteArray::number(lists[i]) + " \xE4"};
            for (int k = 1; k <= counts[i]; ++k)
                a.pairs.append({"d" + QByteArray::number(k), "f\xE9" + QByteArray::number(k)});
            additions.append(a);
        }
        word_lists::appendMany(here(), 1, additions);
        out.filled = readAll("bu1.dat");
        for (const auto& [name, bytes] : snapshot())
            QFile::remove(name);
        return out;
    }();
    return s;
}

Folder makeFolder(int state)
{
    const States& s = states();
    switch (state) {
        case 0:
            return {};
        case 1:
            return {{QString::fromLatin1(settings_file::kFileName), s.settings},
                    {QStringLiteral("bu1.dat"), s.fresh}};
        case 2:
            return {{QString::fromLatin1(settings_file::kFileName), s.settings},
                    {QStringLiteral("bu1.dat"), s.filled}};
        default:
            return {{QString::fromLatin1(settings_file::kFileName), s.settings}};
    }
}

const Folder& folderFor(int state)
{
    static const Folder folders[] = {makeFolder(0), makeFolder(1), makeFolder(2), makeFolder(3)};
    return folders[state];
}

// The folder as the last input left it: rebuilt only when an input changed it.
int currentState = -1;
bool changed = true;

void setFolder(int state)
{
    if (state == currentState && !changed)
        return;
    const QDir dir(QStringLiteral("."));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        QFile::remove(name);
    for (const auto& [name, bytes] : folderFor(state))
        writeAll(name.toLocal8Bit().constData(), bytes);
    currentState = state;
    changed = false;
}

// Names and sizes: with no write call through the store, the bytes are the same too.
std::map<QString, qint64> listing()
{
    std::map<QString, qint64> out;
    const QDir dir(QStringLiteral("."));
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        out[info.fileName()] = info.size();
    return out;
}

int writes = 0;

qint64 countWrite(qint64, qint64 bytes)
{
    ++writes;
    return bytes;
}

// A word-list file's lists, read from its bytes as the list operations read them.
QList<word_lists::WordList> listsOf(const QByteArray& file)
{
    QList<word_lists::WordList> out;
    const auto record = [&](int r) {
        return word_list::decode(file.mid(qsizetype(r) * word_list::kRecordSize, word_list::kRecordSize));
    };
    for (int l = word_list::kFirstList; l <= word_list::kLastList; ++l) {
        const TWordRec header = record(word_list::headerRecord(l));
        word_lists::WordList list{header.Sve, {}};
        for (int k = 1; k <= std::clamp(header.Ntal, 0, word_list::kMaxCount); ++k) {
            const TWordRec pair = record(word_list::slotRecord(l, k));
            list.pairs.append({pair.Sve, pair.For});
        }
        out.append(list);
    }
    return out;
}

// A language's lists in a data folder the input picked, read once.
const QList<word_lists::WordList>& listsIn(int state, int language)
{
    static std::map<std::pair<int, int>, QList<word_lists::WordList>> cache;
    const auto key = std::make_pair(state, language);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const Folder& f = folderFor(state);
        const QString name = word_list::fileName(language);
        it = cache.emplace(key, listsOf(f.contains(name) ? f.at(name) : states().fresh)).first;
    }
    return it->second;
}

const QString kNames[] = {QStringLiteral("wörter.kvtml"), QStringLiteral("w.csv"),  QStringLiteral("w.tsv"),
                          QStringLiteral("Vokabeln.txt"), QStringLiteral("w"),      QStringLiteral(".csv"),
                          QStringLiteral("a.b.xml"),      QStringLiteral("Ä ö.CSV")};

// The list's block in a word-list file's bytes.
QByteArray block(const QByteArray& file, int list)
{
    const qsizetype size = qsizetype(word_list::kBlockSize) * word_list::kRecordSize;
    return file.mid(qsizetype(list) * size, size);
}

bool cleanWord(const QByteArray& w)
{
    if (w.isEmpty() || w.size() > 30 || w.front() == ' ' || w.back() == ' ')
        return false;
    for (const char c : w) {
        const auto b = uint8_t(c);
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return false;
        // No key of the program types these.
        if (c == '[' || c == ']' || c == '{' || c == '}')
            return false;
    }
    return true;
}

// What the reader made of the file, checked on its own.
void checkSource(const exchange::Source& s, const QByteArray& bytes, exchange::Sides given)
{
    const bool kvtml = s.format == QLatin1String("KVTML 2") || s.format == QLatin1String("KVTML 1");
    const bool deck = s.format.startsWith(QLatin1String("Anki-Deck"));
    if (!kvtml && !deck && s.format != QLatin1String("CSV") && s.format != QLatin1String("TSV"))
        fault("a source of no known format");
    if (s.sides.native < 1 || s.sides.foreign < 1 || s.sides.native == s.sides.foreign ||
        s.sides.native > s.languages.size() || s.sides.foreign > s.languages.size())
        fault("the sides taken are not two of the file's languages");
    if (given.given() && (s.sides.native != given.native || s.sides.foreign != given.foreign))
        fault("the reader took other sides than those given");
    if (s.headerRow && !s.headerChoice)
        fault("a header row where none may be");
    // Every line break has a CR or LF byte, whatever the encoding.
    const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
    for (const exchange::SourceLesson& l : s.lessons)
        for (const exchange::SourceEntry& e : l.entries)
            if (deck ? (e.line != 0 || e.number < 1)
                     : (e.line < 1 || e.line > lines || (kvtml ? e.number < 1 : e.number != 0)))
                fault("an entry stands outside the file");
    for (const QString& line : s.notes)
        if (line.contains(u'\n') || line.contains(u'\r'))
            fault("a reader's note spans lines");
}

// What the file holds after the word rules, checked on its own.
std::optional<exchange::Prepared> prepared(const QByteArray& bytes, const QString& name,
                                           exchange::Sides sides, std::optional<bool> header)
{
    exchange::Prepared p;
    try {
        const exchange::Source source = exchange::readSource(bytes, name, sides, header);
        checkSource(source, bytes, sides);
        p = exchange::prepare(source);
    } catch (const exchange::Refusal& e) {
        if (e.message().isEmpty())
            fault("a refused file without a reason");
        return std::nullopt;
    }
    int pairs = 0;
    for (const exchange::Lesson& l : p.lessons) {
        if (l.pairs.isEmpty() || l.listName.size() > 30)
            fault("a prepared lesson without pairs or with a long name");
        for (const word_lists::Pair& pair : l.pairs)
            if (!cleanWord(pair.native) || !cleanWord(pair.foreign))
                fault("a prepared word breaks the word rules");
        pairs += int(l.pairs.size());
    }
    if (pairs != p.pairs)
        fault("the prepared pairs are not counted right");
    for (const QString& line : p.report)
        if (line.contains(u'\n') || line.contains(u'\r'))
            fault("a report line spans lines");
    return p;
}

// Each lesson in lists of its own, ascending, the first empty ones from the
// start on; or everything behind the pairs of the list appended to.
void checkDone(const ImportResult& r, const exchange::Prepared& p, const Folder& before, int language,
               int list, bool append)
{
    const QString dataName = word_list::fileName(language);
    const Folder after = snapshot();
    const QByteArray oldFile = before.contains(dataName) ? before.at(dataName) : states().fresh;
    if (!after.contains(dataName) || after.at(dataName).size() != states().fresh.size())
        fault("the word-list file is missing or has a wrong size");
    for (const auto& [name, bytes] : after) {
        const bool known =
            name == dataName || name == QLatin1String(settings_file::kFileName) || before.contains(name);
        if (!known)
            fault("an import left a stray file");
        if (name != dataName && bytes != (before.contains(name) ? before.at(name) : states().settings))
            fault("an import changed a file it does not write");
    }
    const QByteArray& newFile = after.at(dataName);

    std::vector<int> written;
    for (const int l : r.lists)
        if (std::find(written.begin(), written.end(), l) == written.end())
            written.push_back(l);
    for (int l = word_list::kFirstList; l <= word_list::kLastList; ++l)
        if (std::find(written.begin(), written.end(), l) == written.end() &&
            block(oldFile, l) != block(newFile, l))
            fault("an import changed a list it did not name");
    if (block(oldFile, 0) != block(newFile, 0) || block(oldFile, 99) != block(newFile, 99))
        fault("an import changed the blocks outside the lists");

    const QList<word_lists::WordList> old = listsOf(oldFile);
    const QList<word_lists::WordList> now = listsOf(newFile);

    QList<word_lists::Pair> added;
    QList<QByteArray> names;
    QList<int> counts;
    for (const int l : written) {
        const word_lists::WordList& then = old[l - 1];
        const word_lists::WordList& list = now[l - 1];
        if (list.pairs.size() > word_list::kMaxPairs)
            fault("a list took more than 98 pairs");
        if (!append && !then.pairs.isEmpty())
            fault("an import wrote into a list that held pairs");
        if (append && list.name != then.name)
            fault("appending renamed the list");
        if (list.pairs.mid(0, then.pairs.size()) != then.pairs)
            fault("an import changed pairs that were there");
        added += list.pairs.mid(then.pairs.size());
        names.append(list.name);
        counts.append(int(list.pairs.size() - then.pairs.size()));
    }
    QList<word_lists::Pair> expected;
    QList<QByteArray> expectedNames;
    QList<int> expectedCounts;
    for (const exchange::Lesson& l : p.lessons) {
        expected += l.pairs;
        for (qsizetype from = 0; from < l.pairs.size(); from += word_list::kMaxPairs) {
            expectedNames.append(
                from > 0 ? exchange::continuedName(l.listName, int(from / word_list::kMaxPairs) + 1)
                         : l.listName);
            expectedCounts.append(int(std::min<qsizetype>(word_list::kMaxPairs, l.pairs.size() - from)));
        }
    }
    if (added != expected || r.pairs != p.pairs)
        fault("the pairs written are not the file's pairs");
    if (append) {
        if (written.size() != 1 || written[0] != list)
            fault("appending wrote to another list");
        return;
    }
    if (names != expectedNames || counts != expectedCounts)
        fault("the lists do not follow the lessons");
    int start = list;
    if (start == 0)
        for (start = 1; start <= word_list::kLastList && !old[start - 1].pairs.isEmpty();)
            ++start;
    int at = start;
    for (const int l : written) {
        while (at < l && !old[at - 1].pairs.isEmpty())
            ++at;
        if (at != l)
            fault("an import passed over an empty list");
        ++at;
    }
}

// Whether everything fits, counted here from the lists as they are.
bool fits(const exchange::Prepared& p, const QList<word_lists::WordList>& lists, int list, bool append)
{
    QList<int> counts;
    for (const word_lists::WordList& l : lists)
        counts.append(int(l.pairs.size()));
    if (append)
        return counts[list - 1] + p.pairs <= word_list::kMaxPairs;
    int start = list;
    if (start == 0)
        for (start = 1; start <= word_list::kLastList && counts[start - 1] > 0;)
            ++start;
    int empty = 0;
    for (int l = start; l <= word_list::kLastList; ++l)
        empty += counts[l - 1] == 0;
    int needed = 0;
    for (const exchange::Lesson& l : p.lessons)
        needed += int((l.pairs.size() + word_list::kMaxPairs - 1) / word_list::kMaxPairs);
    return needed <= empty;
}

// The importer's plan for the lists as they are, checked in memory as
// checkDone checks the files: each lesson in empty lists of its own,
// ascending, none passed over; or all of it behind the pairs of the list
// appended to. Returns the lists it names, in order.
QList<int> checkPlan(const exchange::Prepared& p, const QList<word_lists::WordList>& old, int list,
                     bool append, bool room)
{
    QList<word_lists::Header> headers;
    for (const word_lists::WordList& l : old)
        headers.append({l.name, int(l.pairs.size())});
    const exchange::Plan plan = exchange::place(headers, p.lessons, exchange::Target{list, append});
    for (const QString& line : plan.report)
        if (line.contains(u'\n') || line.contains(u'\r'))
            fault("a plan's report line spans lines");
    if (plan.fits != room)
        fault(room ? "the plan finds no room the lists have" : "the plan fits where the lists have no room");
    if (!plan.fits) {
        if (plan.noRoom.isEmpty())
            fault("no room without a reason");
        return {};
    }
    QList<int> lists;
    QList<word_lists::Pair> added;
    for (const word_lists::Addition& a : plan.additions) {
        if (a.list < word_list::kFirstList || a.list > word_list::kLastList || lists.contains(a.list))
            fault("a plan names a list outside the lists or twice");
        if (a.pairs.isEmpty() || old[a.list - 1].pairs.size() + a.pairs.size() > word_list::kMaxPairs)
            fault("a plan fills a list with no pairs or more than 98");
        lists.append(a.list);
        added += a.pairs;
    }
    QList<word_lists::Pair> expected;
    for (const exchange::Lesson& l : p.lessons)
        expected += l.pairs;
    if (added != expected)
        fault("the plan's pairs are not the file's pairs");
    if (append) {
        if (lists != QList<int>{list} || plan.additions[0].name)
            fault("appending plans another list or a new name");
        return lists;
    }
    qsizetype at = 0;
    for (const exchange::Lesson& l : p.lessons)
        for (qsizetype from = 0; from < l.pairs.size(); from += word_list::kMaxPairs, ++at) {
            const word_lists::Addition& a = plan.additions[at];
            const QByteArray name =
                from > 0 ? exchange::continuedName(l.listName, int(from / word_list::kMaxPairs) + 1)
                         : l.listName;
            if (a.name != name ||
                a.pairs.size() != std::min<qsizetype>(word_list::kMaxPairs, l.pairs.size() - from))
                fault("the plan's lists do not follow the lessons");
        }
    int next = list;
    if (next == 0)
        while (next <= word_list::kLastList && !old[next - 1].pairs.isEmpty())
            ++next;
    for (const int l : lists) {
        while (next < l && !old[next - 1].pairs.isEmpty())
            ++next;
        if (next != l || !old[l - 1].pairs.isEmpty())
            fault("a plan passes over an empty list or fills one with pairs");
        ++next;
    }
    return lists;
}

uint32_t hashOf(const uint8_t* data, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

QString inputFolder;

void run(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    const uint8_t flags = data[0];
    const int state = flags & 3;
    const bool throughFile = flags & 4;
    exchange::ImportRequest request;
    request.append = flags & 8;
    const int listModes[] = {0, 1, 1 + data[1] % 98, 4};
    request.list = listModes[(flags >> 4) & 3];
    request.language = (flags & 0x40) ? 2 : 1;
    if (flags & 0x80)
        request.sides = (data[2] & 0x80) ? exchange::Sides{2, 1} : exchange::Sides{1, 3};
    const std::optional<bool> headerModes[] = {std::nullopt, true, false, std::nullopt};
    request.header = headerModes[(data[2] >> 3) & 3];
    const QString name = kNames[data[2] & 7];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    const QList<word_lists::WordList>& old = listsIn(state, request.language);
    const auto p = prepared(bytes, name, request.sides, request.header);
    const bool validRequest = !(request.append && request.list == 0);
    const bool room = p && validRequest && fits(*p, old, request.list, request.append);
    const bool opensFolder = p && validRequest && p->pairs > 0;
    QList<int> planned;
    if (opensFolder)
        planned = checkPlan(*p, old, request.list, request.append, room);
    // The whole import reads the file again and is checked by reading and
    // comparing the data folder's files: what costs the most, so only some
    // inputs. A read from disk takes a buffer for the largest file allowed,
    // which the sanitizer poisons page by page: a quarter as often again.
    const uint32_t every = WORTQUELL_WHOLE_EVERY * (throughFile && WORTQUELL_WHOLE_EVERY > 1 ? 4 : 1);
    if (hashOf(data, size) % every != 0)
        return;

    setFolder(state);
    const Folder& before = folderFor(state);
    const auto listingBefore = listing();

    ImportResult r;
    writes = 0;
    if (throughFile) {
        const QString path = inputFolder + u'/' + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
        f.close();
        r = exchange::importFile(here(), path, request);
        QFile::remove(path);
    } else {
        r = exchange::importBytes(here(), bytes, name, request);
    }

    for (const QString& line : r.report)
        if (line.contains(u'\n') || line.contains(u'\r'))
            fault("a report line spans lines");
    if (r.message.isEmpty())
        fault("an import without a message");
    switch (r.status) {
        case Status::WriteFailed:
            fault("a write failed on a sound data folder");
        case Status::Invalid:
        case Status::NoRoom:
            if (writes != 0 || listing() != listingBefore)
                fault("a refused import changed the data folder");
            if (r.status == Status::NoRoom && (!p || room))
                fault("an import that fits was refused for room");
            if (r.status == Status::Invalid && opensFolder)
                fault("a readable file with pairs was refused as invalid");
            break;
        case Status::Done:
            if (!opensFolder)
                fault("an import was done on a file the importer refuses");
            if (!room)
                fault("an import was done without room");
            if (r.lists != planned)
                fault("an import wrote other lists than it planned");
            changed = true;
            checkDone(r, *p, before, request.language, request.list, request.append);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where the system offers it: every input rewrites whole data
    // files, which a disk would flush on each rename and truncation.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/wortquell-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/wortquell-fuzz-XXXXXX"));
    if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("data")) ||
        !QDir(dir.path()).mkdir(QStringLiteral("in")) ||
        !QDir::setCurrent(dir.filePath(QStringLiteral("data"))))
        std::abort();
    inputFolder = dir.filePath(QStringLiteral("in"));
    // The deck reader linked in, not loaded as a module; its copies of a
    // deck's collection go into the same memory.
    exchange::useDeckReader(&exchange::deck::readInto);
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    states();
    RecordFile::setWriteSeam(countWrite);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    run(data, size);
    return 0;
}
