// Every change of the data files, cut at every write and sync as by a killed
// process or a power cut, reads after the next opening exactly as before or
// exactly as after; on a full medium it leaves the files as before and says so.
#include "app/shell.h"
#include "exchange/importer.h"
#include "fixture.h"
#include "model/word_lists.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <functional>
#include <set>

namespace {

using Files = QMap<QString, QByteArray>;
using Step = RecordFile::Step;
// Runs one change on the folder: empty when it went through, else what it
// reported (an InOutError's text, or an import's message).
using Act = std::function<QString(const DataFolder&)>;

QString outcomeOf(const std::function<void()>& change)
{
    try {
        change();
    } catch (const InOutError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QString imported(const DataFolder& folder, const exchange::ImportRequest& request)
{
    const QByteArray csv = "Deutsch,Englisch,Liste\neins,one,Zahlen\nzwei,two,Zahlen\nrot,red,Farben\n";
    const exchange::ImportResult r = exchange::importBytes(folder, csv, "f.csv", request);
    return r.status == exchange::ImportResult::Status::Done ? QString() : r.message;
}

const SavedSelection kSelection{2, {3, 4, 5}, {"Englisch", "Franz\xf6sisch", "Spanisch"}};

// Language 1 with list 7 of ten pairs and list 8 of one; the settings file.
Files laidOut()
{
    WorkDir dir;
    settingsHere();
    QVector<Pair> ten;
    for (int i = 1; i <= 10; ++i)
        ten.append({"wort" + QByteArray::number(i), "word" + QByteArray::number(i)});
    putPairs(1, 7, ten);
    putPairs(1, 8, {{"nachbar", "neighbour"}});
    return folderBytes();
}

// The working folder holds exactly `files`.
void lay(const Files& files)
{
    QDir dir(QDir::currentPath());
    for (const QString& name : dir.entryList(QDir::Files))
        dir.remove(name);
    for (auto it = files.begin(); it != files.end(); ++it)
        writeBytes(it.key(), it.value());
}

// The folder as a new start finds it: a fresh object on the path, recovered.
Files reopened()
{
    DataFolder(QDir::currentPath()).recover();
    return folderBytes();
}

struct CrashSeam {
    explicit CrashSeam(RecordFile::CrashSeam seam) { RecordFile::setCrashSeam(std::move(seam)); }
    ~CrashSeam() { RecordFile::setCrashSeam({}); }
};

struct WriteSeam {
    explicit WriteSeam(RecordFile::WriteSeam seam) { RecordFile::setWriteSeam(std::move(seam)); }
    ~WriteSeam() { RecordFile::setWriteSeam({}); }
};

struct Taken {
    Step step;
    qint64 bytes;
};

}  // namespace

Q_DECLARE_METATYPE(Act)

class TestAllOrNothing : public QObject {
    Q_OBJECT
private slots:
    void killedAtEveryStep_data() { changes(); }
    void killedAtEveryStep();
    void fullMedium_data() { changes(); }
    void fullMedium();
    void openings();
    void theWindowRecoversAtItsStart();

private:
    void changes();
};

// Every kind of change, as the editor, the importer and the main menu make them.
void TestAllOrNothing::changes()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("writes");  // write calls of the change: the journal's and the data's
    const auto word = [](std::function<void(const DataFolder&)> change) {
        return Act([change](const DataFolder& f) { return outcomeOf([&] { change(f); }); });
    };
    QTest::newRow("append") << word([](const DataFolder& f) {
        word_lists::append(f, 1, 7, {"neu", "new"});
    }) << 2;
    QTest::newRow("insert") << word([](const DataFolder& f) {
        word_lists::insert(f, 1, 7, 3, {"neu", "new"});
    }) << 2;
    QTest::newRow("remove") << word([](const DataFolder& f) { word_lists::remove(f, 1, 7, 4); }) << 2;
    QTest::newRow("replace") << word([](const DataFolder& f) {
        word_lists::replace(f, 1, 7, 3, {"neu", "new"});
    }) << 2;
    QTest::newRow("rename") << word([](const DataFolder& f) { word_lists::rename(f, 1, 7, "Umbenannt"); })
                            << 2;
    QTest::newRow("import into new lists") << Act([](const DataFolder& f) {
        return imported(f, {1, 0, false, {}, {}, false});
    }) << 3;
    QTest::newRow("import appended") << Act([](const DataFolder& f) {
        return imported(f, {1, 7, true, {}, {}, false});
    }) << 2;
    QTest::newRow("settings") << word([](const DataFolder& f) { f.saveSelection(kSelection); }) << 2;
    QTest::newRow("lists and settings together") << word([](const DataFolder& f) {
        word_lists::appendMany(f, 1, {{9, {{"a", "b"}}, QByteArray("Neun")}, {7, {{"c", "d"}}, {}}},
                               kSelection);
    }) << 4;
}

// Killed at every step (each write before its first byte, after one, at
// half and one short of its end; each sync, unlink and truncation), the
// journal's own steps included: the next opening finds the folder exactly as
// before or exactly as after, and no journal.
void TestAllOrNothing::killedAtEveryStep()
{
    QFETCH(Act, act);
    QFETCH(int, writes);
    WorkDir dir;
    const Files before = laidOut();
    lay(before);

    QList<Taken> steps;
    {
        CrashSeam counting([&steps](Step step, qint64 bytes) {
            steps.append({step, bytes});
            return bytes;
        });
        QCOMPARE(act(here()), QString());
    }
    const Files after = folderBytes();
    QVERIFY(after != before);
    QCOMPARE(reopened(), after);
    QCOMPARE(std::count_if(steps.begin(), steps.end(), [](const Taken& t) { return t.step == Step::Write; }),
             writes);

    std::set<bool> seen;
    for (int at = 0; at < steps.size(); ++at) {
        const qint64 n = steps[at].bytes;
        for (const qint64 cut : std::set<qint64>{0, std::min<qint64>(1, n - 1), n / 2, n - 1}) {
            const QString where = QStringLiteral("step %1 cut %2").arg(at).arg(cut);
            lay(before);
            bool died = false;
            {
                int i = 0;
                CrashSeam seam([&i, at, cut](Step, qint64 bytes) { return i++ == at ? cut : bytes; });
                try {
                    act(here());
                } catch (const SimulatedCrash&) {
                    died = true;
                }
            }
            QVERIFY2(died, qPrintable(where));
            const Files now = reopened();
            QVERIFY2(now == before || now == after, qPrintable(where));
            seen.insert(now == after);
        }
    }
    QVERIFY(seen.count(false));
}

// A full medium at any write: the files as before, no journal, the error said.
void TestAllOrNothing::fullMedium()
{
    QFETCH(Act, act);
    QFETCH(int, writes);
    WorkDir dir;
    const Files before = laidOut();
    for (int at = 0; at < writes; ++at) {
        for (const bool oneByte : {true, false}) {
            lay(before);
            QString said;
            {
                int i = 0;
                WriteSeam full([&i, at, oneByte](qint64, qint64 bytes) {
                    return i++ == at ? (oneByte ? 1 : bytes / 2) : bytes;
                });
                said = act(here());
            }
            const QString where = QStringLiteral("write %1").arg(at);
            // The first write is the journal's: the German text names it.
            const QString file = at == 0 ? QStringLiteral("wortquell.journal") : QStringLiteral("bu1.dat");
            QVERIFY2(said == "Disk full" || said == file + ": Datentr\u00e4ger voll. Geschrieben: nichts.",
                     qPrintable(where + ": " + said));
            QVERIFY2(folderBytes() == before, qPrintable(where));
        }
    }
}

// What an opening finds: nothing, a torn journal, a whole one; one that
// cannot be played back is said, never thrown, and the next change says it too.
void TestAllOrNothing::openings()
{
    using Outcome = Recovery;
    WorkDir dir;
    const Files before = laidOut();
    lay(before);

    // No journal costs a stat: not even a missing folder is a failure.
    QCOMPARE(DataFolder(dir.path() + "/nirgends").recover().outcome, Outcome::Nothing);
    const Recovered nothing = here().recover();
    QCOMPARE(nothing.outcome, Outcome::Nothing);
    QVERIFY(nothing.message.isEmpty());
    QCOMPARE(folderBytes(), before);

    // Died after the list's write, before the commit: undone.
    {
        CrashSeam seam([](Step step, qint64 bytes) { return step == Step::Remove ? 0 : bytes; });
        QVERIFY_THROWS_EXCEPTION(SimulatedCrash, word_lists::append(here(), 1, 7, {"neu", "new"}));
    }
    QVERIFY(folderBytes().contains(DataFolder::journalFileName()));
    QVERIFY(folderBytes()["bu1.dat"] != before["bu1.dat"]);
    const Recovered undone = here().recover();
    QCOMPARE(undone.outcome, Outcome::UndoneChange);
    QCOMPARE(undone.message,
             QStringLiteral("Eine unterbrochene \u00c4nderung wurde r\u00fcckg\u00e4ngig gemacht."));
    QCOMPARE(folderBytes(), before);

    // Torn: dropped, the data files as they are.
    writeBytes(DataFolder::journalFileName(), "WQJRNL01\x01");
    QCOMPARE(here().recover().outcome, Outcome::DroppedTorn);
    QCOMPARE(folderBytes(), before);

    // A journal that cannot be read: said, left, and every change fails with it.
    QVERIFY(QDir().mkdir(DataFolder::journalFileName()));
    const Recovered failed = here().recover();
    QCOMPARE(failed.outcome, Outcome::Failed);
    QVERIFY2(failed.message.startsWith("Eine unterbrochene \u00c4nderung kann nicht"),
             qPrintable(failed.message));
    QVERIFY_THROWS_EXCEPTION(InOutError, word_lists::append(here(), 1, 7, {"neu", "new"}));
    QCOMPARE(folderBytes(), before);
    QVERIFY(QDir().rmdir(DataFolder::journalFileName()));
}

// The window undoes a change that died with the last run before its first screen reads.
void TestAllOrNothing::theWindowRecoversAtItsStart()
{
    WorkDir dir;
    const Files before = laidOut();
    lay(before);
    {
        CrashSeam seam([](Step step, qint64 bytes) { return step == Step::Remove ? 0 : bytes; });
        QVERIFY_THROWS_EXCEPTION(SimulatedCrash, word_lists::rename(here(), 1, 8, "halb"));
    }
    QVERIFY(folderBytes() != before);
    ScriptedDialogs dialogs;
    Shell shell(dir.path());
    QCOMPARE(folderBytes(), before);
}

QTEST_MAIN(TestAllOrNothing)
#include "test_all_or_nothing.moc"
