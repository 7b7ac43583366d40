// The rules without any widget, on damaged word-list files: list changes,
// reads, learning runs and ten-random draws must never crash, hang, read
// outside a buffer or write outside the list they change, and a change that
// succeeds on a list that could be read leaves exactly the list it promises;
// a whole quiz on any list ends once every question is answered right.
//
// Input: a flags byte, then 4-byte byte patches on a word-list file with
// pairs (up to the first 0xFF 0xFF 0xFF 0xFF), then a program of 4-byte
// operations: op, list, position, word.
//
// With bit 7 of the flags byte set, the rest of the input is a learning
// history instead: its reader must never crash, hang or read outside the
// input; what it reads must come back the same through a fresh append; and
// a replay of it must give every pair a sane memory, the same as the answers
// read and then added one by one, for every language and for one alone.
//
// The real file takes one word-list input in WORTQUELL_FILES_EVERY (chosen by
// the input's hash; every one in the replay): its changes are checked against
// the file, and its lists read from the file against the same bytes read in
// memory. The others run on the patched bytes in memory, the changes made as
// they are promised, so that learning runs, quizzes and draws cost no system call.

#include "fuzz/files.h"
#include "model/history.h"
#include "model/learning_sequence.h"
#include "model/quiz.h"
#include "model/random_order.h"
#include "model/word_lists.h"
#include "store/short_string.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#ifndef WORTQUELL_FILES_EVERY
#define WORTQUELL_FILES_EVERY 32
#endif

namespace {

using word_lists::Pair;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

[[noreturn]] void fault(const char* what, int list)
{
    std::fprintf(stderr, "%s (list %d)\n", what, list);
    std::abort();
}

// A word-list file as the program writes it, with pairs in lists 1, 2 and 98.
const QByteArray& baseWordList()
{
    static const QByteArray base = [] {
        word_list::create(word_list::fileName(1));
        const int counts[] = {5, 10, 3};
        const int lists[] = {1, 2, 98};
        for (int i = 0; i < 3; ++i)
            for (int k = 1; k <= counts[i]; ++k)
                word_lists::append(here(), 1, lists[i],
                                   {"Wort\xE4" + QByteArray::number(k), "w\xC7rd" + QByteArray::number(k)});
        QByteArray bytes = readAll("bu1.dat");
        QFile::remove(QStringLiteral("bu1.dat"));
        return bytes;
    }();
    return base;
}

// Between inputs only the bytes an input changed are put back, so that an
// input costs a few small writes rather than the whole file.
struct Dirty {
    qint64 offset;
    qint64 length;
};
std::vector<Dirty> dirty;
bool wholeDirty = true;

// The lists an operation may change; every write call must fall inside their blocks.
int allowed[2] = {0, 0};
bool checking = false;

qint64 checkWrite(qint64 offset, qint64 bytes)
{
    // The rollback journal is written from its own start; offset 0 of the
    // word-list file is list 0's block, which no change writes.
    if (!checking || offset == 0)
        return bytes;
    const qint64 blockBytes = qint64(word_list::kBlockSize) * word_list::kRecordSize;
    const qint64 block = offset / blockBytes;
    if ((block != allowed[0] && block != allowed[1]) || (offset + bytes - 1) / blockBytes != block)
        fault("a write reached outside the list's block", allowed[0]);
    if (offset + bytes > baseWordList().size())
        wholeDirty = true;
    else
        dirty.push_back({offset, bytes});
    return bytes;
}

qint64 fileSize()
{
    return QFileInfo(QStringLiteral("bu1.dat")).size();
}

// The same draws for the same input, so that a finding can be replayed.
class FixedSource : public random_order::Source {
public:
    void reseed() override { state_ = 12345; }
    int32_t draw(int32_t m) override
    {
        state_ = state_ * 1103515245u + 12345u;
        return m <= 0 ? 0 : int32_t((state_ >> 8) % uint32_t(m + 1));
    }

private:
    uint32_t state_ = 12345;
};

// A word of the input's choosing: empty, long, or with bytes of every kind.
QByteArray word(uint8_t w)
{
    switch (w % 4) {
        case 0:
            return {};
        case 1:
            return QByteArray(40, char(w));
        default:
            return "w" + QByteArray(1, char(w)) + QByteArray::number(w);
    }
}

// This input's word-list file: on disk, or its bytes with the lists changed so far.
bool onFiles = true;
bool filesChanged = false;  // since the bytes were patched: `image` no longer is the file
// A copy of the base file kept from input to input: only the bytes an input
// patched are put back, and a cut shortens `imageSize`, not the bytes.
QByteArray image;
qsizetype imageSize = 0;
std::map<int, std::optional<word_lists::WordList>> changedInMemory;

std::optional<TWordRec> recordOf(int record)
{
    const qsizetype at = qsizetype(record) * word_list::kRecordSize;
    if (at + word_list::kRecordSize > imageSize)
        return std::nullopt;
    return word_list::decode(QByteArray(image.constData() + at, word_list::kRecordSize));
}

// A list as the reader takes it from the bytes; nothing where a record it
// needs is cut off, or where a damaged count would reach past the block.
std::optional<word_lists::WordList> inMemory(int list)
{
    if (const auto changed = changedInMemory.find(list); changed != changedInMemory.end())
        return changed->second;
    const auto header = recordOf(word_list::headerRecord(list));
    if (!header || header->Ntal > word_list::kMaxPairs)
        return std::nullopt;
    word_lists::WordList l;
    l.name = header->Sve;
    for (int k = 1; k <= header->Ntal; ++k) {
        const auto slot = recordOf(word_list::slotRecord(list, k));
        if (!slot)
            return std::nullopt;
        l.pairs.append({slot->Sve, slot->For});
    }
    return l;
}

std::optional<word_lists::WordList> readable(int list)
{
    if (!onFiles)
        return inMemory(list);
    std::optional<word_lists::WordList> read;
    try {
        read = word_lists::read(here(), 1, list);
    } catch (const InOutError&) {
    }
    const auto fromBytes = filesChanged ? std::nullopt : inMemory(list);
    if (fromBytes && (!read || read->pairs != fromBytes->pairs || read->name != fromBytes->name))
        fault("the list read in memory is not the list read from the file", list);
    return read;
}

QList<word_lists::Header> headersInMemory()
{
    QList<word_lists::Header> headers;
    for (int list = word_list::kFirstList; list <= word_list::kLastList; ++list) {
        const auto changed = changedInMemory.find(list);
        if (changed != changedInMemory.end() && changed->second) {
            headers.append({changed->second->name, int(changed->second->pairs.size())});
            continue;
        }
        const auto header = recordOf(word_list::headerRecord(list));
        if (!header)
            throw InOutError(InOutError::kReadBeyondEnd, QStringLiteral("bu1.dat"));
        headers.append({header->Sve, header->Ntal});
    }
    return headers;
}

QList<Pair> cut(QList<Pair> pairs)
{
    for (Pair& p : pairs) {
        p.native.truncate(30);
        p.foreign.truncate(30);
    }
    return pairs;
}

// What a change that succeeded must have left, when the list could be read before.
void checkChange(int list, const QList<Pair>& expected)
{
    const auto after = readable(list);
    if (!after || after->pairs != cut(expected))
        fault("the list is not what the change promised", list);
}

void learn(int list, uint8_t presses)
{
    const auto shown = readable(list);
    if (!shown)
        return;
    LearningSequence run;
    const int n = int(shown->pairs.size());
    const auto read = [&](int step) {
        if (step < 1 || step > n)
            fault("a learning run read outside its steps", list);
        const Pair& p = shown->pairs[step - 1];
        return TWordRec{n, p.native, p.foreign};
    };
    run.start(n, read);
    for (int i = 0; i < presses % 64; ++i)
        run.press(n, read);
    if (presses % 64 >= 2 * n && n > 0 && !run.finished())
        fault("a learning run did not finish", list);
}

// A whole quiz on the list: answers right or wrong as the input says, a
// look at a line now and then, then the re-ask runs answered right to the end.
void rehearse(int list, uint8_t rightBits, uint8_t selects)
{
    const auto shown = readable(list);
    if (!shown)
        return;
    const int n = int(shown->pairs.size());
    ListOrder order;
    order.shuffle(n);
    Quiz quiz({ListOrder::kEntries, true, true, QStringLiteral("falsch")}, std::span<int32_t>(order.Order));
    const auto pairOf = [&](int32_t entry) {
        if (entry < 1 || entry > n)
            fault("a quiz asked for a pair outside its list", list);
        const Pair& p = shown->pairs[entry - 1];
        return TWordRec{n, p.native, p.foreign};
    };
    const auto asking = [&quiz] {
        return quiz.phase() == Quiz::Phase::Asking || quiz.phase() == Quiz::Phase::ReAsking;
    };
    quiz.start(n, pairOf);
    if (n == 0) {  // nothing to ask: an answer changes nothing
        quiz.answer("?", pairOf);
        if (!asking() || quiz.wrongCount() != 0)
            fault("an empty quiz moved", list);
        return;
    }
    for (int round = 0; round < 4; ++round) {
        for (int step = 0; asking(); ++step) {
            if (step > n)
                fault("a quiz run asked more questions than it has", list);
            if (selects & (1u << (step % 8)))
                quiz.select(step % (n + 1), pairOf);
            const bool right = round > 0 || (rightBits >> (step % 8)) & 1;
            const int32_t asked = quiz.entryOf(quiz.pos());
            quiz.answer(right ? short_string::cut(pairOf(asked).For) : QByteArray("?"), pairOf);
        }
        if (quiz.wrongCount() > n)
            fault("a quiz counted more wrong answers than questions", list);
        if (quiz.phase() != Quiz::Phase::SomeWrong)
            break;
        quiz.reAsk(pairOf);
    }
    if (quiz.phase() != Quiz::Phase::AllRight)
        fault("answering every re-asked question right did not end the quiz", list);
    quiz.restart(n, pairOf);
}

void drawTen(int total)
{
    TenRandomDraw draw;
    try {
        draw.drawFrom(onFiles ? here().headers(1) : headersInMemory(), total);
    } catch (const InOutError&) {
        return;
    }
    if (draw.drawn < 0 || draw.drawn > TenRandomDraw::kPicks)
        fault("the draw took a number of pairs it cannot have", 0);
    for (int step = 1; step <= draw.drawn; ++step)
        if (draw.listOf(step) < 1 || draw.listOf(step) > 98 || draw.slotOf(step) < 1 ||
            draw.slotOf(step) > 99)
            fault("the draw picked a pair outside the lists", draw.listOf(step));
}

// A change as word_lists promises it, made on the lists in memory; a list the
// reader cannot take stays as it is.
void changeInMemory(int op, int list, int other, uint8_t k, uint8_t w, const Pair& pair)
{
    auto l = inMemory(list);
    if (!l)
        return;
    const int n = int(l->pairs.size());
    switch (op) {
        case 0:
        case 1:
            if (n >= word_list::kMaxPairs)
                return;
            l->pairs.insert(op == 0 ? n : std::clamp(k % 101, 1, n + 1) - 1, pair);
            break;
        case 2:
            if (k % 101 < 1 || k % 101 > n)
                return;
            l->pairs.removeAt(k % 101 - 1);
            break;
        case 3:
            l->name = word(w).left(30);
            break;
        default: {
            auto o = inMemory(other);
            const int wanted = k % 120 + (other == list);
            if (!o || n + wanted > word_list::kMaxPairs ||
                (other != list && o->pairs.size() + 1 > word_list::kMaxPairs))
                return;
            l->pairs += QList<Pair>(k % 120, pair);
            l->name = word(k).left(30);
            if (other == list)
                l->pairs.append(pair);
            else
                changedInMemory[other] = word_lists::WordList{o->name, o->pairs + cut({pair})};
            break;
        }
    }
    l->pairs = cut(l->pairs);
    changedInMemory[list] = l;
}

void operate(uint8_t op, uint8_t listByte, uint8_t k, uint8_t w)
{
    const int list = 1 + listByte % 98;
    const int other = 1 + (list + k) % 98;
    const Pair pair{word(w), word(uint8_t(w * 7 + 1))};
    if (!onFiles) {
        try {
            switch (op % 9) {
                case 5:
                    return learn(list, k);
                case 6:
                    return (void)headersInMemory();
                case 7:
                    return rehearse(list, k, w);
                case 8:
                    return drawTen(k * 40 + w);
                default:
                    return changeInMemory(op % 9, list, other, k, w, pair);
            }
        } catch (const InOutError&) {
            return;
        }
    }
    if (op % 9 <= 4)
        filesChanged = true;
    allowed[0] = allowed[1] = list;
    if (op % 9 == 4)
        allowed[1] = other;
    const qint64 sizeBefore = fileSize();
    const auto before = readable(list);
    checking = true;
    try {
        switch (op % 9) {
            case 0:
                if (word_lists::append(here(), 1, list, pair).result == word_lists::Change::Result::Done &&
                    before)
                    checkChange(list, before->pairs + QList<Pair>{pair});
                break;
            case 1: {
                const auto change = word_lists::insert(here(), 1, list, k % 101, pair);
                if (change.result == word_lists::Change::Result::Done && before) {
                    QList<Pair> expected = before->pairs;
                    expected.insert(change.position - 1, pair);
                    checkChange(list, expected);
                }
                break;
            }
            case 2: {
                const auto change = word_lists::remove(here(), 1, list, k % 101);
                if (change.result == word_lists::Change::Result::Done && before) {
                    QList<Pair> expected = before->pairs;
                    expected.removeAt(change.position - 1);
                    checkChange(list, expected);
                }
                break;
            }
            case 3:
                word_lists::rename(here(), 1, list, word(w));
                if (before)
                    checkChange(list, before->pairs);
                break;
            case 4: {
                const QList<Pair> many(k % 120, pair);
                word_lists::appendMany(here(), 1, {{list, many, word(k)}, {other, {pair}, {}}});
                break;
            }
            case 5:
                learn(list, k);
                break;
            case 6:
                (void)here().headers(1);
                break;
            case 7:
                rehearse(list, k, w);
                break;
            default:
                drawTen(k * 40 + w);
                break;
        }
    } catch (const InOutError&) {
        // A damaged file may fail any read; what it must not do is checked below.
    }
    checking = false;
    // A whole file keeps its size; only one already cut short may grow.
    const qint64 whole = qint64(word_list::kRecords) * word_list::kRecordSize;
    if (sizeBefore == whole ? fileSize() != whole : fileSize() < sizeBefore)
        fault("the word-list file changed size", list);
}

void resetFile()
{
    const QByteArray& base = baseWordList();
    if (wholeDirty) {
        QFile::remove(QStringLiteral("bu1.dat"));
        writeAll("bu1.dat", base);
    } else {
        QFile f(QStringLiteral("bu1.dat"));
        if (!f.open(QIODevice::ReadWrite))
            std::abort();
        for (const Dirty& d : dirty)
            if (!f.seek(d.offset) || f.write(base.constData() + d.offset, d.length) != d.length)
                std::abort();
    }
    dirty.clear();
    wholeDirty = false;
}

void checkHistory(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const history::Read read = history::parse(bytes);
    for (qsizetype i = 0; i < read.badLines.size(); ++i)
        if (read.badLines[i] < 1 || (i > 0 && read.badLines[i] <= read.badLines[i - 1]))
            fault("bad line numbers out of order");

    const history::Read again = history::parse(history::format(read.answers));
    if (!again.badLines.isEmpty() || again.answers != read.answers)
        fault("answers read do not come back the same through an append");

    // The plain reference: of a card's answers at one instant the last in
    // the file (a correction replaces the line before), then the rest in
    // time order, each card's state made by its own rules alone.
    QHash<std::pair<history::PairKey, qint64>, qsizetype> lastAt;
    for (qsizetype i = 0; i < read.answers.size(); ++i) {
        const history::Answer& a = read.answers[i];
        lastAt[{{a.language, a.native, a.foreign, a.direction}, a.utcSeconds}] = i;
    }
    QList<history::Answer> inTime;
    for (qsizetype i = 0; i < read.answers.size(); ++i) {
        const history::Answer& a = read.answers[i];
        if (lastAt.value({{a.language, a.native, a.foreign, a.direction}, a.utcSeconds}) == i)
            inTime.append(a);
    }
    std::stable_sort(inTime.begin(), inTime.end(), [](const history::Answer& x, const history::Answer& y) {
        return x.utcSeconds < y.utcSeconds;
    });
    QHash<history::PairKey, history::PairState> memory;
    for (const history::Answer& a : inTime)
        memory[{a.language, a.native, a.foreign, a.direction}].answer(a.date(), a.right);
    // What the trainer adds of its own: every line added one by one in time order.
    history::Memory added;
    {
        QList<history::Answer> all = read.answers;
        std::stable_sort(all.begin(), all.end(), [](const history::Answer& x, const history::Answer& y) {
            return x.utcSeconds < y.utcSeconds;
        });
        for (const history::Answer& a : all)
            added.add(a);
    }
    history::Memory fromFile;
    QList<int> fileBad;
    fromFile.replayFile(bytes, history::Memory::kEveryLanguage, &fileBad);
    const int language = 1 + int(size % 3);
    history::Memory ofLanguage;
    QList<int> languageBad;
    ofLanguage.replayFile(bytes, language, &languageBad);
    if (fromFile.size() != memory.size() || added.size() != memory.size())
        fault("the file's replay knows other cards than its answers' replay");
    if (fileBad != read.badLines || languageBad != read.badLines)
        fault("the file's replay finds other bad lines than the reader");
    QSet<history::PairKey> languagePairs;
    for (const history::Answer& a : read.answers) {
        const history::PairKey key{a.language, a.native, a.foreign, a.direction};
        const auto reference = memory.constFind(key);
        if (reference == memory.cend() || reference->reviews < 1 || reference->agains > reference->reviews)
            fault("a card answered has no review");
        const history::PairState* s = &*reference;
        for (const history::Memory* m : {&fromFile, &added}) {
            const history::PairState* f = m->find(a.language, a.native, a.foreign, a.direction);
            if (!f || f->card != s->card || f->reviews != s->reviews || f->agains != s->agains ||
                f->lastReview != s->lastReview)
                fault("the file's replay differs from its answers' replay");
        }
        const history::PairState* l = ofLanguage.find(a.language, a.native, a.foreign, a.direction);
        if (a.language != language
                ? l != nullptr
                : !l || l->card != s->card || l->reviews != s->reviews || l->lastReview != s->lastReview)
            fault("one language's replay differs from its answers' replay");
        if (a.language == language)
            languagePairs.insert(key);
        const fsrs::Card& c = s->card;
        if (c.interval < 1 || c.interval > fsrs::kMaximumInterval + 1 || !(c.stability >= 0.001) ||
            !(c.stability <= 36500) || !(c.difficulty >= 1) || !(c.difficulty <= 10))
            fault("a pair's memory left its bounds");
        const double r = s->recall(a.date());
        if (!(r >= 0 && r <= 1))
            fault("recall outside 0..1");
    }
    if (ofLanguage.size() != languagePairs.size())
        fault("one language's replay knows other pairs than its answers");
}

uint32_t hashOf(const uint8_t* data, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

void run(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    if (data[0] & 0x80) {
        checkHistory(data + 1, size - 1);
        return;
    }
    onFiles = hashOf(data, size) % WORTQUELL_FILES_EVERY == 0;
    filesChanged = false;
    changedInMemory.clear();
    const QByteArray& base = baseWordList();
    const qint64 fileBytes = base.size();
    static std::vector<qint64> patched;
    if (image.size() != base.size()) {
        image = base;
        image.detach();
    }
    for (const qint64 offset : patched)
        image[offset] = base[offset];
    patched.clear();
    imageSize = image.size();
    size_t i = 1;
    for (; i + 4 <= size; i += 4) {
        if (data[i] == 0xFF && data[i + 1] == 0xFF && data[i + 2] == 0xFF && data[i + 3] == 0xFF) {
            i += 4;
            break;
        }
        const uint32_t at = uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 | uint32_t(data[i + 2]) << 16;
        const qint64 offset = qint64(at % uint32_t(fileBytes));
        image[offset] = char(data[i + 3]);
        patched.push_back(offset);
    }
    if ((data[0] & 3) == 3)  // cut the file short, at a place the input picks
        imageSize = qsizetype((size * 7919u) % uint32_t(fileBytes));
    if (onFiles) {
        resetFile();
        if (imageSize < fileBytes) {
            QFile::remove(QStringLiteral("bu1.dat"));
            writeAll("bu1.dat", image.left(imageSize));
            wholeDirty = true;
        } else {
            QFile f(QStringLiteral("bu1.dat"));
            if (!f.open(QIODevice::ReadWrite))
                std::abort();
            for (const qint64 offset : patched) {
                if (!f.seek(offset) || !f.putChar(image[offset]))
                    std::abort();
                dirty.push_back({offset, 1});
            }
        }
    }
    for (int ops = 0; i + 4 <= size && ops < 32; i += 4, ++ops)
        operate(data[i], data[i + 1], data[i + 2], data[i + 3]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::signal(SIGXFSZ, SIG_IGN);
    RecordFile::setWriteSeam(checkWrite);
    static FixedSource fixed;
    random_order::installSource(&fixed);
    // In memory where the system offers it: every change is journalled and
    // synced, which on a disk costs more than the change itself.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/wortquell-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/wortquell-fuzz-XXXXXX"));
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    run(data, size);
    return 0;
}
