// One data folder, several writers: commands started together never lose a
// word and every report they give is true; and no path, through any link,
// makes an export or a sheet replace a data file.

#include "exchange/exporter.h"
#include "fixture.h"
#include "model/word_lists.h"
#include "store/folder_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

// A file of `lessons` lessons of 98 pairs, each pair marked with `tag`.
QByteArray lessonsFile(const QByteArray& tag, int lessons, int pairs)
{
    QByteArray csv;
    for (int l = 1; l <= lessons; ++l)
        for (int k = 1; k <= pairs; ++k)
            csv += tag + "-" + QByteArray::number(l) + "-" + QByteArray::number(k) + ";w" +
                   QByteArray::number(k) + ";" + tag + QByteArray::number(l) + "\n";
    return csv;
}

QProcess* start(const QStringList& args, const QString& cwd)
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(cwd);
    p->start(QStringLiteral(WORTQUELL_BINARY), args);
    return p;
}

struct Finished {
    int code = -1;
    QString out;
    QByteArray err;
};

Finished finish(QProcess* p)
{
    if (!p->waitForFinished(60000))
        qFatal("wortquell did not finish");
    Finished f{p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
               QString::fromUtf8(p->readAllStandardOutput()), p->readAllStandardError()};
    delete p;
    return f;
}

// The lists a done import's report names: "Liste 7 „…“: 98 Paare aus Lektion …".
QList<int> reportedLists(const QString& out)
{
    QList<int> lists;
    static const QRegularExpression line(QStringLiteral("^Liste (\\d+) "),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();)
        lists << it.next().captured(1).toInt();
    return lists;
}

}  // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT
private slots:
    void importsStartedTogetherKeepEveryPair();
    void appendsStartedTogetherKeepEveryPair();
    void noLinkLeadsAnExportOntoADataFile_data();
    void noLinkLeadsAnExportOntoADataFile();
    void aLongWaitForTheLockIsSaid();
};

// Two imports of 20 lessons each into a new folder at once: both make the
// files, both choose empty lists; neither may take the other's lists.
void TestSharedFolder::importsStartedTogetherKeepEveryPair()
{
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        WorkDir dir;
        writeBytes("a.csv", lessonsFile("a", 10, 98) + lessonsFile("x", 10, 98));
        writeBytes("b.csv", lessonsFile("b", 10, 98) + lessonsFile("y", 10, 98));
        QDir().mkdir("data");
        QProcess* a = start({"import", "a.csv", "--language", "1", "--data", "data"}, dir.path());
        QProcess* b = start({"import", "b.csv", "--language", "1", "--data", "data"}, dir.path());
        const Finished fa = finish(a);
        const Finished fb = finish(b);
        QCOMPARE(fa.code, 0);
        QCOMPARE(fb.code, 0);
        QDir::setCurrent("data");
        const QList<int> listsA = reportedLists(fa.out);
        const QList<int> listsB = reportedLists(fb.out);
        QCOMPARE(listsA.size(), 20);
        QCOMPARE(listsB.size(), 20);
        QVERIFY2(!QSet<int>(listsA.begin(), listsA.end()).intersects(QSet<int>(listsB.begin(), listsB.end())),
                 qPrintable(QStringLiteral("round %1: both imports took one list").arg(round)));
        // Every list a report names holds that import's 98 pairs.
        for (const auto& [lists, tags] :
             {std::pair{listsA, QByteArray("ax")}, std::pair{listsB, QByteArray("by")}})
            for (int list : lists) {
                const word_lists::WordList words = word_lists::read(here(), 1, list);
                QCOMPARE(words.pairs.size(), 98);
                QVERIFY(tags.contains(words.pairs.front().native.front()));
            }
        int total = 0;
        for (const word_lists::Header& h : here().headers(1))
            total += h.count;
        QCOMPARE(total, 3920);
    }
}

// Three appends of 30 pairs into one list at once: each counts the list and
// writes behind it; none may write over another.
void TestSharedFolder::appendsStartedTogetherKeepEveryPair()
{
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        WorkDir dir;
        QDir().mkdir("data");
        QList<QProcess*> running;
        for (const QByteArray tag : {"p", "q", "r"}) {
            writeBytes(tag + ".csv", lessonsFile(tag, 1, 30));
            running << start(
                {"import", tag + ".csv", "--language", "2", "--list", "5", "--append", "--data", "data"},
                dir.path());
        }
        // The first one makes the files; the others may find them half made.
        for (QProcess* p : running)
            QCOMPARE(finish(p).code, 0);
        QDir::setCurrent("data");
        const word_lists::WordList words = word_lists::read(here(), 2, 5);
        QCOMPARE(words.pairs.size(), 90);
        QMap<char, int> per;
        for (const word_lists::Pair& pair : words.pairs)
            ++per[pair.native.front()];
        QCOMPARE(per.value('p'), 30);
        QCOMPARE(per.value('q'), 30);
        QCOMPARE(per.value('r'), 30);
    }
}

void TestSharedFolder::noLinkLeadsAnExportOntoADataFile_data()
{
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("way");
    for (const QString& f : DataFolder::dataFileNames())
        for (const QString& way : {QStringLiteral("link to the file"), QStringLiteral("linked folder"),
                                   QStringLiteral("hard link"), QStringLiteral("link to a file not made yet"),
                                   QStringLiteral("two links to a file not made yet")})
            QTest::newRow(qPrintable(f + ", " + way)) << f << way;
}

// The command line and the window's save alike: compared as files.
void TestSharedFolder::noLinkLeadsAnExportOntoADataFile()
{
    QFETCH(QString, dataFile);
    QFETCH(QString, way);
    WorkDir dir;
    QDir().mkdir("data");
    QDir().mkdir("out");
    QDir::setCurrent("data");
    for (int language = 1; language <= 3; ++language)
        putPairs(language, 1, {{"rot", "red"}});
    here().makeSettings();
    const bool notMadeYet = way.endsWith(QStringLiteral("not made yet"));
    if (notMadeYet)
        QFile::remove(dataFile);
    const QMap<QString, QByteArray> before = folderBytes();
    QDir::setCurrent("..");
    const QString data = dir.path() + "/data";
    QString target = dir.path() + "/out/x.tsv";
    if (way == QStringLiteral("linked folder")) {
        QVERIFY(QFile::link(data, dir.path() + "/linked"));
        target = dir.path() + "/linked/" + dataFile;
    } else if (way == QStringLiteral("hard link")) {
        QCOMPARE(::link(qPrintable(data + "/" + dataFile), qPrintable(target)), 0);
    } else if (way == QStringLiteral("two links to a file not made yet")) {
        const QString hop = dir.path() + "/out/hop";
        QVERIFY(QFile::link(data + "/" + dataFile, hop));
        QVERIFY(QFile::link(hop, target));
    } else {
        QVERIFY(QFile::link(data + "/" + dataFile, target));
    }
    const QString refused =
        QStringLiteral(" ist eine Datendatei von Wortquell und wird nicht überschrieben.");

    // The window's save.
    QCOMPARE(exchange::saveFile(DataFolder(data), target, "a\tb\n"), target + refused);
    // The command line, with the export that needs the language's file.
    const int language = dataFile.startsWith("bu") ? dataFile.mid(2, 1).toInt() : 1;
    QProcess* p = start({"export", "--language", QString::number(language == 0 ? 1 : language), "--format",
                         "tsv", "--data", data, "--output", target},
                        dir.path());
    QCOMPARE(finish(p).code, 1);
    QDir::setCurrent("data");
    QCOMPARE(folderBytes(), before);
    if (notMadeYet)
        QVERIFY(!QFile::exists(dataFile));
}

// A command that finds the folder's lock held says once, after a second,
// that it waits, and does its work when the lock is let go.
void TestSharedFolder::aLongWaitForTheLockIsSaid()
{
    WorkDir dir;
    QDir().mkdir("data");
    writeBytes("p.csv", lessonsFile("p", 1, 3));
    auto held = std::make_unique<folder_files::Lock>(dir.path() + "/data/wortquell.lock",
                                                     std::chrono::milliseconds(0), std::function<void()>());
    QElapsedTimer waited;
    waited.start();
    QProcess* p = start({"import", "p.csv", "--language", "1", "--data", "data"}, dir.path());
    const QByteArray notice =
        "wortquell: Ein anderes Programm \xc3\xa4ndert gerade den Datenordner; es wird "
        "gewartet, bis es fertig ist.\n";
    QByteArray said;
    while (!said.contains(notice) && waited.elapsed() < 30000 && p->state() != QProcess::NotRunning) {
        p->waitForReadyRead(100);
        said += p->readAllStandardError();
    }
    QVERIFY2(said.startsWith(notice), said.constData());
    QVERIFY(waited.elapsed() >= 1000);
    QVERIFY(p->state() != QProcess::NotRunning);  // still waiting
    held.reset();
    const Finished done = finish(p);
    QCOMPARE(done.code, 0);
    QCOMPARE(said + done.err, notice);
    QDir::setCurrent("data");
    QCOMPARE(word_lists::read(here(), 1, 1).pairs.size(), 3);
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "test_shared_folder.moc"
