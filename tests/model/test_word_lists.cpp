// The list operations on real files: the bytes of each change, the checks
// against the file's own count, and what a crash or a write cut short leaves.
#include "fixture.h"
#include "model/history_file.h"
#include "model/word_lists.h"

#include <QTest>
#include <QTimeZone>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using word_lists::append;
using word_lists::Change;
using word_lists::insert;
using word_lists::read;
using word_lists::remove;
using word_lists::rename;
using word_lists::replace;
using word_lists::Room;
using word_lists::WordList;
using Words = word_lists::Pair;

namespace {

constexpr int kLanguage = 1;
constexpr int kList = 7;
const QString kWords = QStringLiteral("bu1.dat");

QVector<Pair> tenPairs()
{
    QVector<Pair> pairs;
    for (int i = 1; i <= 10; ++i)
        pairs.append({"wort" + QByteArray::number(i), "word" + QByteArray::number(i)});
    return pairs;
}

// What another window or command did to a list since a screen showed it.
enum Since { Unchanged, PairAbove, PairBehind, Emptied, WordChanged, Filled };

QByteArray block(const QByteArray& file, int list)
{
    return file.mid(qsizetype(word_list::headerRecord(list)) * word_list::kRecordSize,
                    qsizetype(word_list::kBlockSize) * word_list::kRecordSize);
}

// The change as the editor made it before, record by record in separate
// writes: the bytes every change must still leave.
void recordByRecord(const QString& op, int k, const TWordRec& typed)
{
    WordListFile f;
    f.open(word_list::fileName(kLanguage));
    TWordRec header = f.readAt(word_list::headerRecord(kList));
    const int m = header.Ntal;
    if (op == "append") {
        header.Ntal = m + 1;
        f.writeAt(word_list::slotRecord(kList, m + 1), TWordRec{m + 1, typed.Sve, typed.For});
    } else if (op == "insert") {
        const int n = m + 1;
        header.Ntal = n;
        for (int j = n - 1; j >= k; --j) {
            TWordRec pair = f.readAt(word_list::slotRecord(kList, j));
            pair.Ntal = n;
            f.writeAt(word_list::slotRecord(kList, j + 1), pair);
        }
        f.writeAt(word_list::slotRecord(kList, k), TWordRec{n, typed.Sve, typed.For});
    } else if (op == "remove") {
        header.Ntal = m - 1;
        for (int j = k; j < m; ++j) {
            TWordRec pair = f.readAt(word_list::slotRecord(kList, j + 1));
            pair.Ntal = m - 1;
            f.writeAt(word_list::slotRecord(kList, j), pair);
        }
    } else if (op == "replace") {
        f.writeAt(word_list::slotRecord(kList, k), TWordRec{m, typed.Sve, typed.For});
    } else {
        header.Sve = typed.Sve;
    }
    f.writeAt(word_list::headerRecord(kList), header);
    f.close();
}

void change(const QString& op, int k, const Words& pair)
{
    if (op == "append")
        append(here(), kLanguage, kList, pair);
    else if (op == "insert")
        insert(here(), kLanguage, kList, k, pair);
    else if (op == "remove")
        remove(here(), kLanguage, kList, k);
    else if (op == "replace")
        replace(here(), kLanguage, kList, k, pair);
    else
        rename(here(), kLanguage, kList, pair.native);
}

// Runs `act` in a child process that dies (as by SIGKILL) just before its
// write call number `cut` (0 = the first). True when it died there, false
// when it finished with fewer write calls.
bool killedBeforeWrite(int cut, const std::function<void()>& act)
{
    const pid_t child = fork();
    if (child == 0) {
        int calls = 0;
        RecordFile::setWriteSeam([&calls, cut](qint64, qint64 bytes) {
            if (calls++ == cut)
                _exit(0);
            return bytes;
        });
        try {
            act();
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
        qFatal("the child failed");
    return WEXITSTATUS(status) == 0;
}

struct Seam {
    explicit Seam(RecordFile::WriteSeam seam) { RecordFile::setWriteSeam(std::move(seam)); }
    ~Seam() { RecordFile::setWriteSeam({}); }
};

}  // namespace

class TestWordLists : public QObject {
    Q_OBJECT
private slots:
    void changes_data();
    void changes();
    void refusals();
    void shownPairsChecked_data();
    void shownPairsChecked();
    void appendMany();
    void replaceKeepsTheMemory();
    void createKilled();
};

void TestWordLists::changes_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("k");
    QTest::newRow("append") << "append" << 0;
    QTest::newRow("insert before the first") << "insert" << 1;
    QTest::newRow("insert in the middle") << "insert" << 5;
    QTest::newRow("insert before the last") << "insert" << 10;
    QTest::newRow("remove the first") << "remove" << 1;
    QTest::newRow("remove in the middle") << "remove" << 5;
    QTest::newRow("remove the last") << "remove" << 10;
    QTest::newRow("replace the first") << "replace" << 1;
    QTest::newRow("replace the last") << "replace" << 10;
    QTest::newRow("rename") << "rename" << 0;
}

// Each change: the bytes of the old record-by-record way, one write call, and
// at every cut point (killed before it, or a write stopping half-way) the
// list reads exactly as before or exactly as after.
void TestWordLists::changes()
{
    QFETCH(QString, op);
    QFETCH(int, k);
    WorkDir dir;
    putPairs(kLanguage, kList, tenPairs());
    putPairs(kLanguage, kList + 1, {{"nachbar", "neighbour"}});
    const Words typed{"neu", "new"};
    const QByteArray before = fileBytes(kWords);
    const WordList listBefore = read(here(), kLanguage, kList);

    recordByRecord(op, k, TWordRec{0, typed.native, typed.foreign});
    const QByteArray expected = fileBytes(kWords);
    QVERIFY(expected != before);
    writeBytes(kWords, before);

    int calls = 0;
    {
        Seam counting([&calls](qint64, qint64 bytes) {
            ++calls;
            return bytes;
        });
        change(op, k, typed);
    }
    QCOMPARE(fileBytes(kWords), expected);
    // The journal's write, then the list's block in one.
    QCOMPARE(calls, 2);
    const WordList listAfter = read(here(), kLanguage, kList);

    for (int cut = 0;; ++cut) {
        writeBytes(kWords, before);
        const bool died = killedBeforeWrite(cut, [&] { change(op, k, typed); });
        const QByteArray now = fileBytes(kWords);
        QVERIFY2(now == before || now == expected, qPrintable(QStringLiteral("cut %1").arg(cut)));
        QCOMPARE(block(now, kList + 1), block(before, kList + 1));
        if (!died)
            break;
    }

    // A write that stops half-way, the journal's or the block's: the error is
    // reported and the list is as before.
    for (const int at : {0, 1})
        for (const bool justOneByte : {true, false}) {
            writeBytes(kWords, before);
            int call = 0;
            Seam half([&call, at, justOneByte](qint64, qint64 bytes) {
                return call++ == at ? (justOneByte ? 1 : bytes / 2 + 30) : bytes;
            });
            QString failure;
            try {
                change(op, k, typed);
            } catch (const InOutError& e) {
                failure = QString::fromStdString(e.what());
            }
            QCOMPARE(failure, QStringLiteral("Disk full"));
            QCOMPARE(fileBytes(kWords), before);
            QCOMPARE(read(here(), kLanguage, kList).pairs, listBefore.pairs);
        }
    QVERIFY(listAfter.pairs != listBefore.pairs || listAfter.name != listBefore.name);
}

// The checks go by the count in the file: a full list takes no pair, a
// position beyond the pairs appends or removes nothing.
void TestWordLists::refusals()
{
    WorkDir dir;
    putPairs(kLanguage, kList, tenPairs());
    setHeaderCount(kLanguage, kList, word_list::kMaxPairs);
    const QByteArray full = fileBytes(kWords);
    QCOMPARE(append(here(), kLanguage, kList, {"a", "b"}).result, Change::Result::Full);
    QCOMPARE(insert(here(), kLanguage, kList, 1, {"a", "b"}).result, Change::Result::Full);
    QCOMPARE(fileBytes(kWords), full);

    setHeaderCount(kLanguage, kList, 10);
    const QByteArray ten = fileBytes(kWords);
    QCOMPARE(remove(here(), kLanguage, kList, 11).result, Change::Result::NotThere);
    QCOMPARE(fileBytes(kWords), ten);
    const Change far = insert(here(), kLanguage, kList, 50, {"a", "b"});
    QCOMPARE(far.position, 11);
    QCOMPARE(read(here(), kLanguage, kList).pairs.last(), (Words{"a", "b"}));

    // Words longer than a field are cut; the list number must be one of the 98.
    append(here(), kLanguage, kList, {QByteArray(40, 'x'), "y"});
    QCOMPARE(read(here(), kLanguage, kList).pairs.last().native, QByteArray(30, 'x'));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, read(here(), kLanguage, 99));
}

void TestWordLists::shownPairsChecked_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("change");  // what happened to the file since it was shown
    const std::pair<int, const char*> changes[] = {
        {Unchanged, "unchanged"}, {PairAbove, "pair put above"},   {PairBehind, "pair appended"},
        {Emptied, "emptied"},     {WordChanged, "a word changed"}, {Filled, "filled"}};
    for (bool ins : {false, true})
        for (auto [c, name] : changes)
            QTest::addRow("%s, %s", ins ? "insert" : "remove", name) << ins << c;
}

// A change given the pairs a screen showed writes only while the file still
// has exactly those; otherwise it writes nothing and says so.
void TestWordLists::shownPairsChecked()
{
    QFETCH(bool, insert);
    QFETCH(int, change);
    WorkDir dir;
    putPairs(kLanguage, kList, tenPairs());
    const QList<Words> shown = read(here(), kLanguage, kList).pairs;
    switch (change) {
        case PairAbove:
            word_lists::insert(here(), kLanguage, kList, 1, {"oben", "top"});
            break;
        case PairBehind:
            append(here(), kLanguage, kList, {"hinten", "back"});
            break;
        case Emptied:
            putPairs(kLanguage, kList, {});
            break;
        case WordChanged: {
            QVector<Pair> other = tenPairs();
            other[6].second = "other";
            putPairs(kLanguage, kList, other);
            break;
        }
        case Filled:
            putPairs(kLanguage, kList, QVector<Pair>(word_list::kMaxPairs, Pair{"voll", "full"}));
            break;
    }
    const QByteArray before = fileBytes(kWords);
    const QList<Words> inFile = read(here(), kLanguage, kList).pairs;
    const Change c = insert ? word_lists::insert(here(), kLanguage, kList, 4, {"neu", "new"}, shown)
                            : remove(here(), kLanguage, kList, 4, shown);
    if (change == Unchanged) {
        QCOMPARE(c.result, Change::Result::Done);
        QList<Words> expected = shown;
        if (insert)
            expected.insert(3, Words{"neu", "new"});
        else
            expected.removeAt(3);
        QCOMPARE(read(here(), kLanguage, kList).pairs, expected);
    } else {
        QCOMPARE(c.result, Change::Result::Changed);
        QCOMPARE(c.countBefore, inFile.size());
        QCOMPARE(fileBytes(kWords), before);
    }
}

// A pair corrected in place: its slot alone changes, and the learning history
// gets the old words' answers under the new ones, so the memory stays.
void TestWordLists::replaceKeepsTheMemory()
{
    WorkDir dir;
    putPairs(kLanguage, kList, tenPairs());
    const QDateTime monday(QDate(2026, 12, 14), QTime(9, 30), QTimeZone(3600));
    const QList<history::Answer> earlier{
        history::Answer::at(monday, kLanguage, "wort4", "word4", false),
        history::Answer::at(monday.addDays(1), 2, "wort4", "word4", true),  // another language's
        history::Answer::at(monday.addDays(2), kLanguage, "wort5", "word5", true),
        history::Answer::at(monday.addDays(3), kLanguage, "wort4", "word4", true),
    };
    history::append(here(), earlier);
    const QByteArray historyBefore = fileBytes(history::kFileName);
    const QList<Words> shown = read(here(), kLanguage, kList).pairs;

    // Checked against the file first: another pair there, or none at k, writes nothing.
    QList<Words> stale = shown;
    stale[3].foreign = "other";
    const QByteArray words = fileBytes(kWords);
    QCOMPARE(replace(here(), kLanguage, kList, 4, {"neu", "new"}, stale).result, Change::Result::Changed);
    QCOMPARE(replace(here(), kLanguage, kList, 11, {"neu", "new"}).result, Change::Result::NotThere);
    QCOMPARE(replace(here(), kLanguage, kList, 4, {"wort4", "word4"}, shown).result, Change::Result::Done);
    QCOMPARE(fileBytes(kWords), words);
    QCOMPARE(fileBytes(history::kFileName), historyBefore);

    const Change c = replace(here(), kLanguage, kList, 4, {"Wort vier", QByteArray(40, 'w')}, shown);
    QCOMPARE(c.result, Change::Result::Done);
    QCOMPARE(c.countAfter, 10);
    QList<Words> expected = shown;
    expected[3] = {"Wort vier", QByteArray(30, 'w')};
    QCOMPARE(read(here(), kLanguage, kList).pairs, expected);

    QList<history::Answer> copies{earlier[0], earlier[3]};
    for (history::Answer& a : copies) {
        a.native = "Wort vier";
        a.foreign = QByteArray(30, 'w');
    }
    QCOMPARE(fileBytes(history::kFileName), historyBefore + history::format(copies));
    history::Memory memory;
    memory.replay(history::load(here()).answers);
    const history::PairState* was = memory.find(kLanguage, "wort4", "word4");
    const history::PairState* now = memory.find(kLanguage, "Wort vier", QByteArray(30, 'w'));
    QVERIFY(was && now);
    QCOMPARE(now->reviews, 2);
    QCOMPARE(now->agains, was->agains);
    QCOMPARE(now->due(), was->due());
    QCOMPARE(now->card.stability, was->card.stability);
}

void TestWordLists::appendMany()
{
    WorkDir dir;
    putPairs(kLanguage, 3, tenPairs());
    const QByteArray before = fileBytes(kWords);
    const QList<Words> ninety(90, Words{"x", "y"});

    // Too little room in one list: nothing written anywhere, the room named.
    const Room refused =
        word_lists::appendMany(here(), kLanguage, {{1, {{"a", "b"}}, QByteArray("Eins")}, {3, ninety, {}}});
    QVERIFY(!refused.enough);
    QCOMPARE(refused.list, 3);
    QCOMPARE(refused.free, 88);
    QCOMPARE(refused.wanted, 90);
    QCOMPARE(fileBytes(kWords), before);

    QVERIFY(word_lists::appendMany(
                here(), kLanguage,
                {{1, {{"a", "b"}, {"c", "d"}}, QByteArray("Eins")}, {3, ninety.mid(0, 88), {}}})
                .enough);
    const WordList one = read(here(), kLanguage, 1);
    QCOMPARE(one.name, QByteArray("Eins"));
    QCOMPARE(one.pairs, (QList<Words>{{"a", "b"}, {"c", "d"}}));
    QCOMPARE(read(here(), kLanguage, 3).pairs.size(), 98);
    QCOMPARE(read(here(), kLanguage, 3).name, QByteArray("Liste: 3"));
    // As if appended one by one: each slot carries the count it was written at.
    QCOMPARE(recordOf(kWords, word_list::slotRecord(1, 1)).Ntal, 1);
    QCOMPARE(recordOf(kWords, word_list::slotRecord(1, 2)).Ntal, 2);
}

// Killed at any point while a word-list file is made: no file, or a whole one.
void TestWordLists::createKilled()
{
    WorkDir dir;
    for (int cut = 0;; cut += 7) {
        RecordFile::remove(kWords);
        const bool died = killedBeforeWrite(cut, [] { word_list::create(word_list::fileName(kLanguage)); });
        QVERIFY(!RecordFile::exists(kWords) ||
                fileBytes(kWords).size() == word_list::kRecords * word_list::kRecordSize);
        QCOMPARE(RecordFile::exists(kWords), !died);
        if (!died)
            break;
    }
    QCOMPARE(read(here(), kLanguage, 98).name, QByteArray("Liste: 98"));

    // A leftover of a killed run does not stand in the way of the next one.
    RecordFile::remove(kWords);
    writeBytes(kWords + ".new", "half");
    word_list::create(word_list::fileName(kLanguage));
    QCOMPARE(fileBytes(kWords).size(), word_list::kRecords * word_list::kRecordSize);
    QVERIFY(!RecordFile::exists(kWords + ".new"));
}

QTEST_GUILESS_MAIN(TestWordLists)
#include "test_word_lists.moc"
