// The rollback journal: a change over several regions of several files, cut
// at every step as by a killed process, reads after recovery exactly as
// before or exactly as after; damaged journals are dropped, never played back.

#include "fixture.h"
#include "store/journal.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <set>

namespace {

using Files = QMap<QString, QByteArray>;
using Step = RecordFile::Step;

constexpr int kRec = 68;

struct Region {
    QString file;
    qint64 offset;
    QByteArray bytes;
};

QByteArray pattern(int size, int seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 7 + seed * 13) % 251);
    return out;
}

// bu2.dat is missing: the change makes it.
Files before()
{
    return {{"agen.dat", pattern(200, 1)},
            {"bu1.dat", pattern(150 * kRec, 2)},
            {"bu3.dat", pattern(50 * kRec, 3)}};
}

// A list block, a settings write, an overlap, an append at the end, a new
// file with a gap, a write across a file's end.
QList<Region> change()
{
    return {
        {"bu1.dat", 100 * kRec, QByteArray(10 * kRec, 'a')},
        {"agen.dat", 10, QByteArray(30, 'b')},
        {"bu1.dat", 105 * kRec, QByteArray(3 * kRec, 'c')},
        {"bu1.dat", 150 * kRec, QByteArray(20 * kRec, 'd')},
        {"bu2.dat", 100 * kRec, QByteArray(2 * kRec, 'e')},
        {"bu3.dat", 49 * kRec, QByteArray(2 * kRec, 'f')},
    };
}

// What the change means, worked out without the store.
Files applied(Files files, const QList<Region>& regions)
{
    for (const Region& r : regions) {
        QByteArray& f = files[r.file];
        if (f.size() < r.offset + r.bytes.size())
            f.resize(r.offset + r.bytes.size(), '\0');
        f.replace(r.offset, r.bytes.size(), r.bytes);
    }
    return files;
}

void commit(const QString& folder, const QList<Region>& regions)
{
    Transaction t(folder);
    for (const Region& r : regions)
        t.write(r.file, r.offset, r.bytes);
    t.commit();
}

// The folder holds exactly `files`, nothing else.
void lay(const QString& folder, const Files& files)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        QVERIFY(dir.remove(name));
    for (auto it = files.begin(); it != files.end(); ++it)
        writeBytes(dir.filePath(it.key()), it.value());
}

struct CrashSeam {
    explicit CrashSeam(RecordFile::CrashSeam seam) { RecordFile::setCrashSeam(std::move(seam)); }
    ~CrashSeam() { RecordFile::setCrashSeam({}); }
};

struct Taken {
    Step step;
    qint64 bytes;
};

// The steps `act` takes when nothing stops it.
QList<Taken> stepsOf(const std::function<void()>& act)
{
    QList<Taken> steps;
    CrashSeam seam([&steps](Step step, qint64 bytes) {
        steps.append({step, bytes});
        return bytes;
    });
    act();
    return steps;
}

// Where a step is cut: before its first byte, after one, at half, one short.
QList<qint64> cutsOf(const Taken& t)
{
    const std::set<qint64> cuts{0, std::min<qint64>(1, t.bytes - 1), t.bytes / 2, t.bytes - 1};
    return QList<qint64>(cuts.begin(), cuts.end());
}

// Runs `act` until step `at` lets only `cut` bytes through; true when it died there.
bool diesAt(int at, qint64 cut, const std::function<void()>& act)
{
    int n = 0;
    CrashSeam seam([&n, at, cut](Step, qint64 bytes) { return n++ == at ? cut : bytes; });
    try {
        act();
    } catch (const SimulatedCrash&) {
        return true;
    }
    return false;
}

// A folder in a folder, with a file beside it that nothing may touch.
class Place {
public:
    Place()
    {
        QDir(root_.path()).mkdir("data");
        writeBytes(outside(), "outside");
    }
    QString folder() const { return root_.path() + "/data"; }
    QString outside() const { return root_.path() + "/outside.dat"; }
    QString journal() const { return folder() + "/" + journal::kFileName; }
    Files files() const { return folderBytes(folder()); }

private:
    QTemporaryDir root_;
};

QByteArray le(quint64 v, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// A one-region journal body, any field free to lie.
QByteArray body(const QByteArray& name, qint64 offset, qint64 oldLength, quint64 oldCount,
                const QByteArray& old, quint64 count = 1)
{
    return "WQJRNL01" + le(count, 4) + le(quint64(name.size()), 1) + name + le(quint64(offset), 8) +
           le(quint64(oldLength), 8) + le(oldCount, 4) + old;
}

}  // namespace

Q_DECLARE_METATYPE(QList<Region>)

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void committed();
    void killedAtEveryStep();
    void killedWhileRecovering();
    void damagedJournals();
    void journalForAFileThatIsGone();
    void fullMedium_data();
    void fullMedium();
    void leftJournalGoesBeforeANewChange();
};

// Uncut: the folder as worked out, no journal, a journal written in one call
// and synced before the first data byte, the commit the unlink.
void TestJournal::committed()
{
    Place p;
    lay(p.folder(), before());
    const QList<Taken> steps = stepsOf([&] { commit(p.folder(), change()); });
    QCOMPARE(p.files(), applied(before(), change()));
    QCOMPARE(recover(p.folder()), Recovery::Nothing);

    // Create, one write, sync, folder sync; the data; syncs; unlink, folder sync.
    QVERIFY(steps.size() > 8);
    QCOMPARE(steps[0].step, Step::Resize);
    QCOMPARE(steps[1].step, Step::Write);
    QCOMPARE(steps[2].step, Step::Sync);
    QCOMPARE(steps[3].step, Step::Sync);
    QCOMPARE(steps[4].step, Step::Write);
    QCOMPARE(steps[steps.size() - 2].step, Step::Remove);
    QCOMPARE(steps.last().step, Step::Sync);

    // Nothing to write: no journal, no step at all; a name outside the data files is refused.
    Transaction empty(p.folder());
    QVERIFY(stepsOf([&] { empty.commit(); }).isEmpty());
    Transaction t(p.folder());
    for (const char* name : {"../agen.dat", "sub/bu1.dat", "bu4.dat", "wortquell.journal", ""})
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, t.write(name, 0, "x"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, t.write("bu1.dat", -1, "x"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, t.write("bu1.dat", qint64(1) << 40, "x"));
}

// Killed at every step of the commit, the journal's own writes and the syncs
// and unlink included: after recovery the folder is as before, or as after
// once the journal's unlink went through.
void TestJournal::killedAtEveryStep()
{
    Place p;
    lay(p.folder(), before());
    const QList<Taken> steps = stepsOf([&] { commit(p.folder(), change()); });
    int unlink = -1;
    for (int i = 0; i < steps.size(); ++i)
        if (steps[i].step == Step::Remove)
            unlink = i;
    QVERIFY(unlink > 0);

    std::set<Recovery> seen;
    for (int at = 0; at < steps.size(); ++at) {
        for (const qint64 cut : cutsOf(steps[at])) {
            const QString where = QStringLiteral("step %1 cut %2").arg(at).arg(cut);
            lay(p.folder(), before());
            QVERIFY2(diesAt(at, cut, [&] { commit(p.folder(), change()); }), qPrintable(where));
            seen.insert(recover(p.folder()));
            const Files expected = at > unlink ? applied(before(), change()) : before();
            QVERIFY2(p.files() == expected, qPrintable(where));
        }
    }
    QCOMPARE(fileBytes(p.outside()), QByteArray("outside"));
    QCOMPARE(seen, (std::set<Recovery>{Recovery::Nothing, Recovery::UndoneChange, Recovery::DroppedTorn}));
}

// Killed again while playing back: the next recovery still ends as before.
void TestJournal::killedWhileRecovering()
{
    Place p;
    lay(p.folder(), before());
    int unlink = 0;
    const QList<Taken> commitSteps = stepsOf([&] { commit(p.folder(), change()); });
    while (commitSteps[unlink].step != Step::Remove)
        ++unlink;
    lay(p.folder(), before());
    QVERIFY(diesAt(unlink, 0, [&] { commit(p.folder(), change()); }));
    const Files dying = p.files();
    QVERIFY(dying.contains(journal::kFileName));

    const QList<Taken> steps = stepsOf([&] { QCOMPARE(recover(p.folder()), Recovery::UndoneChange); });
    QCOMPARE(p.files(), before());
    for (int at = 0; at < steps.size(); ++at) {
        for (const qint64 cut : cutsOf(steps[at])) {
            lay(p.folder(), dying);
            QVERIFY(diesAt(at, cut, [&] { recover(p.folder()); }));
            recover(p.folder());
            QVERIFY2(p.files() == before(), qPrintable(QStringLiteral("step %1 cut %2").arg(at).arg(cut)));
        }
    }
}

// Torn, damaged or lying journals are dropped: the data files (here as after
// the change, so a wrong playback would show) stay as they are, nothing
// outside the folder is touched, and nothing crashes or hangs.
void TestJournal::damagedJournals()
{
    Place p;
    lay(p.folder(), before());
    int unlink = 0;
    const QList<Taken> steps = stepsOf([&] { commit(p.folder(), change()); });
    while (steps[unlink].step != Step::Remove)
        ++unlink;
    lay(p.folder(), before());
    QVERIFY(diesAt(unlink, 0, [&] { commit(p.folder(), change()); }));
    const QByteArray sound = fileBytes(p.journal());
    const Files after = applied(before(), change());
    QCOMPARE(journal::decode(sound).value().size(), change().size());

    QList<std::pair<QString, QByteArray>> cases;
    for (int n = 0; n < sound.size(); ++n)
        cases.append({QStringLiteral("cut at %1").arg(n), sound.left(n)});
    // Any flip breaks the checksum; a stride keeps the run short and still hits every field.
    for (int i = 0; i < sound.size(); i += 5) {
        QByteArray flipped = sound;
        flipped[i] = char(flipped[i] ^ 0x20);
        cases.append({QStringLiteral("byte %1 flipped").arg(i), flipped});
    }
    cases.append({"trailing byte", sound + "x"});
    QRandomGenerator random(20);
    for (int i = 0; i < 40; ++i) {
        QByteArray noise(int(random.bounded(2000)), '\0');
        for (char& c : noise)
            c = char(random.bounded(256));
        cases.append({QStringLiteral("random %1").arg(i), i % 2 ? noise : "WQJRNL01" + noise});
    }
    // Sound checksums over lying bodies.
    const QByteArray old(8, 'z');
    const qint64 huge = qint64(1) << 40;
    const QList<std::pair<QString, QByteArray>> lies{
        {"parent", body("../outside.dat", 0, 7, 7, "XXXXXXX")},
        {"slash", body("sub/bu1.dat", 0, 8, 8, old)},
        {"absolute", body(QFile::encodeName(p.outside()), 0, 7, 7, "XXXXXXX")},
        {"other name", body("bu4.dat", 0, 8, 8, old)},
        {"upper case", body("AGEN.DAT", 0, 8, 8, old)},
        {"nul in name", body(QByteArray("agen.dat\0x", 10), 0, 8, 8, old)},
        {"journal's own name", body("wortquell.journal", 0, 8, 8, old)},
        {"huge offset", body("agen.dat", huge, huge + 8, 8, old)},
        {"negative offset", body("agen.dat", -8, 200, 8, old)},
        {"huge old length", body("agen.dat", 0, huge, 8, old)},
        {"old length below -1", body("agen.dat", 0, -2, 0, {})},
        {"old bytes past the old end", body("agen.dat", 0, 4, 8, old)},
        {"old bytes of a file that was not there", body("agen.dat", 0, -1, 8, old)},
        {"lying old count", body("agen.dat", 0, 200, 0xFFFFFFFFu, old)},
        {"lying region count", body("agen.dat", 0, 200, 8, old, 0xFFFFFFFFu)},
        {"two old lengths", body("agen.dat", 0, 200, 8, old, 2) + le(8, 1) + "agen.dat" + le(0, 8) +
                                le(100, 8) + le(8, 4) + old},
    };
    for (const auto& [name, lie] : lies)
        cases.append({name, journal::sealed(lie)});

    for (const auto& [name, bytes] : cases) {
        lay(p.folder(), after);
        writeBytes(p.journal(), bytes);
        const Recovery r = recover(p.folder());
        QVERIFY2(r == Recovery::DroppedTorn, qPrintable(name));
        QVERIFY2(p.files() == after, qPrintable(name));
        QCOMPARE(fileBytes(p.outside()), QByteArray("outside"));
    }

    // A file far larger than any journal is dropped without being read in.
    lay(p.folder(), after);
    QFile big(p.journal());
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(1) << 31));
    big.close();
    QCOMPARE(recover(p.folder()), Recovery::DroppedTorn);
    QCOMPARE(p.files(), after);
}

// bu1.dat vanished after the change died: the other files are put back, bu1.dat stays gone.
void TestJournal::journalForAFileThatIsGone()
{
    Place p;
    lay(p.folder(), before());
    int unlink = 0;
    const QList<Taken> steps = stepsOf([&] { commit(p.folder(), change()); });
    while (steps[unlink].step != Step::Remove)
        ++unlink;
    lay(p.folder(), before());
    QVERIFY(diesAt(unlink, 0, [&] { commit(p.folder(), change()); }));
    QVERIFY(QFile::remove(p.folder() + "/bu1.dat"));
    QCOMPARE(recover(p.folder()), Recovery::UndoneChange);
    Files expected = before();
    expected.remove("bu1.dat");
    QCOMPARE(p.files(), expected);
}

// A medium that fills at any write of the commit: the files as before, no
// journal, the store's error with the system's number. The second change
// writes first into the file it makes, so a failure there leaves no empty file.
void TestJournal::fullMedium_data()
{
    QTest::addColumn<QList<Region>>("regions");
    QTest::newRow("the change") << change();
    QList<Region> newFileFirst = change();
    newFileFirst.move(4, 0);
    QTest::newRow("first into the file it makes") << newFileFirst;
}

void TestJournal::fullMedium()
{
    QFETCH(QList<Region>, regions);
    Place p;
    lay(p.folder(), before());
    int writes = 0;
    RecordFile::setWriteSeam([&writes](qint64, qint64 bytes) { return ++writes, bytes; });
    commit(p.folder(), regions);
    RecordFile::setWriteSeam({});
    QCOMPARE(writes, 1 + int(regions.size()));

    // Nothing of one write, half of it, or nothing from that write on, so
    // that putting back fails too: then the journal stays for the next opening.
    enum Fill { Nothing, Half, FromThenOn };
    for (int at = 0; at < writes; ++at) {
        for (const Fill fill : {Nothing, Half, FromThenOn}) {
            lay(p.folder(), before());
            int n = 0;
            RecordFile::setWriteSeam([&n, at, fill](qint64, qint64 bytes) {
                const int i = n++;
                return i == at ? (fill == Half ? bytes / 2 : 0) : fill == FromThenOn && i > at ? 0 : bytes;
            });
            int code = 0;
            try {
                commit(p.folder(), regions);
            } catch (const InOutError& e) {
                code = e.code();
                QCOMPARE(QByteArray(e.what()), QByteArray("Disk full"));
            }
            RecordFile::setWriteSeam({});
            QCOMPARE(code, ENOSPC);
            const QString where = QStringLiteral("write %1, fill %2").arg(at).arg(int(fill));
            if (fill == FromThenOn)
                recover(p.folder());
            QVERIFY2(p.files() == before(), qPrintable(where));
        }
    }
}

// A journal left behind is played back before a new change writes its own.
void TestJournal::leftJournalGoesBeforeANewChange()
{
    Place p;
    lay(p.folder(), before());
    QVERIFY(diesAt(12, 0, [&] { commit(p.folder(), change()); }));
    QVERIFY(QFile::exists(p.journal()));
    const QList<Region> next{{"agen.dat", 0, "neu"}};
    commit(p.folder(), next);
    QCOMPARE(p.files(), applied(before(), next));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
