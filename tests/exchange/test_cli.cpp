// The real program on the command line, without a display: exit codes,
// messages, paths relative to where the command is typed, nothing written on
// a refusal, and PDF sheets whose words pdftotext gives back.

#include "fixture.h"
#include "model/word_lists.h"
#include "store/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// The default code of -1 is no exit status a normal exit can give, so a run that ended abnormally
// matches no expected code. outBytes keeps standard output undecoded for tests that compare
// encoding and line ends byte for byte.
struct Run {
    int code = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

// Runs the built program to its end and collects its exit code and both streams. The default cwd
// is evaluated afresh at each call, so a test that has called QDir::setCurrent starts the program
// in the folder it is now in.
Run wortquell(const QStringList& args, const QString& cwd = QDir::currentPath())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display of any kind: the command line must not need one.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform set for the tests themselves, such as offscreen, would hide a program that still
    // asks for a display. It is taken out of the child's environment along with the display names.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    p.start(QStringLiteral(WORTQUELL_BINARY), args);
    // False comes back after 60 seconds, and also when the program could not be started at all.
    // Either way no test could say anything useful, so the whole run is aborted.
    if (!p.waitForFinished(60000))
        qFatal("wortquell did not finish");
    Run r;
    // After a crash exitCode() has no meaning, so such a run gets -1 and cannot pass as a refusal
    // with code 1 or 2.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Reading drains the process's buffer. The raw bytes are therefore kept first and the text is
    // decoded from them, not read a second time.
    r.outBytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.outBytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    // -layout keeps the words of one table row on one line, which the row patterns in pdfSheet
    // depend on. The final "-" sends the text to standard output, so no text file appears in the
    // working folder.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        qFatal("pdftotext did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Qt Test runs the private slots in the order declared, with initTestCase ahead of them. A slot
// ending in _data is no test of its own: it fills the table whose rows the slot of the same name
// is run with, once per row.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpAndVersion();
    void badArguments_data();
    void badArguments();
    void exportToStandardOutput();
    void pathsRelativeToWhereTyped();
    void unfinishedChangeUndoneFirst();
    void importExitCodes();
    void failuresNameTheirFile_data();
    void failuresNameTheirFile();
    void rescueFromCutFile_data();
    void rescueFromCutFile();
    void pdfSheet();
    void pdfRefusals();

private:
    // Set once in initTestCase and read by pdfSheet, which skips itself without the tool.
    // pdfRefusals needs no text from a PDF and runs either way.
    bool havePdftotext_ = false;
};

void TestCli::initTestCase()
{
    havePdftotext_ = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

void TestCli::helpAndVersion()
{
    WorkDir dir;
    const Run help = wortquell({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.contains("wortquell import DATEI --language N [--list N] [--append]"));
    QCOMPARE(wortquell({"-h"}).out, help.out);
    const Run version = wortquell({"--version"});
    QCOMPARE(version.code, 0);
    QCOMPARE(version.out, QString("Wortquell " WORTQUELL_VERSION "\n"));
    // Asking for help or the version must leave nothing in the folder, not even a lock or settings
    // file.
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void TestCli::badArguments_data()
{
    // The rows are run in an empty folder, so they also fix the order of the checks. "import f.csv
    // ... --append" must complain about the missing --list although f.csv does not exist, because
    // the arguments are judged before any file is opened.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown command") << QStringList{"exprot"} << "Unbekannter Befehl „exprot“.";
    QTest::newRow("no command") << QStringList{"--data", "."} << "Es fehlt der Befehl";
    QTest::newRow("language 0") << QStringList{"export", "--language", "0"}
                                << "--language muss zwischen 1 und 3";
    // This row writes the value with an equals sign where the one before it uses a separate
    // argument, so both spellings go through the same range check.
    QTest::newRow("language 4") << QStringList{"export", "--language=4"}
                                << "--language muss zwischen 1 und 3";
    QTest::newRow("list 99") << QStringList{"export", "--language", "1", "--list", "99"}
                             << "--list muss zwischen 1 und 98 liegen, nicht „99“.";
    QTest::newRow("list not a number")
        << QStringList{"export", "--language", "1", "--list", "x"} << "nicht „x“";
    QTest::newRow("append needs list")
        << QStringList{"import", "f.csv", "--language", "1", "--append"} << "--append braucht --list.";
    QTest::newRow("no language") << QStringList{"export"} << "export braucht --language.";
    QTest::newRow("import without file")
        << QStringList{"import", "--language", "1"} << "import braucht die Datei";
    QTest::newRow("pdf without output")
        << QStringList{"pdf", "--language", "1", "--list", "1"} << "pdf braucht --output.";
    QTest::newRow("option of another command")
        << QStringList{"export", "--language", "1", "--exam"} << "--exam gehört nicht zu export.";
    QTest::newRow("unknown option") << QStringList{"export", "--language", "1", "--colour"}
                                    << "Unbekannte Option „--colour“.";
    QTest::newRow("twice") << QStringList{"export", "--language", "1", "--language", "2"}
                           << "--language ist doppelt angegeben.";
    QTest::newRow("bad format") << QStringList{"export", "--language", "1", "--format", "xls"}
                                << "--format ist kvtml, csv, csv-excel oder tsv, nicht „xls“.";
    // The same field cannot serve as both sides, so 2,2 is refused although each number alone
    // would name a column.
    QTest::newRow("bad sides") << QStringList{"import", "f", "--language", "1", "--sides", "2,2"}
                               << "--sides nimmt";
    QTest::newRow("stats list 99") << QStringList{"stats", "--language", "1", "--list", "99"}
                                   << "--list muss zwischen 1 und 98 liegen, nicht „99“.";
    QTest::newRow("missing data folder")
        << QStringList{"export", "--language", "1", "--data", "nirgends"} << "Den Datenordner";
    // The arguments are in order here. The refusal comes from the empty folder, and the first file
    // missed is agen.dat, not the word file of language 1.
    QTest::newRow("missing data file")
        << QStringList{"export", "--language", "1"} << "Die Datei agen.dat fehlt im Datenordner.";
    // The folder is as empty as in the row before, yet the message is about the output. The name
    // given to --output is thus checked ahead of the data files, and bu2.dat is refused even
    // though language 1 is exported and no such file exists.
    QTest::newRow("a data file as output")
        << QStringList{"export", "--language", "1", "--output", "bu2.dat"} << "ist eine Datendatei";
}

void TestCli::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    WorkDir dir;
    const Run r = wortquell(args);
    QCOMPARE(r.code, 1);
    // The row holds just the telling part of the message, so the program's name in front is
    // checked apart from it. On a mismatch the whole of standard error is printed.
    QVERIFY2(r.err.startsWith("wortquell: ") && r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void TestCli::exportToStandardOutput()
{
    WorkDir dir;
    // Words are stored with one byte per character: \xFC is ü. The export has to turn it into the
    // UTF-8 bytes \xC3\xBC, which the comparison of outBytes below pins down.
    putPairs(1, 4, {{"gr\xFCn", "green"}});
    writeBytes(settings_file::kFileName, settings_file::encode(TSettingsRec{}));
    const auto before = folderBytes(dir.path());
    const Run kvtml = wortquell({"export", "--language", "1"});
    QCOMPARE(kvtml.code, 0);
    // The settings record was written with its defaults, and with those language 1 goes by the
    // name "Sprache A".
    QVERIFY(kvtml.out.contains("<name>Sprache A</name>"));
    QVERIFY(kvtml.out.contains("<text>grün</text>"));
    // One list alone is exported as bare pairs, without a heading or list columns. The output "-"
    // means standard output, and comparing raw bytes also shows that no byte order mark is put in
    // front.
    QCOMPARE(
        wortquell({"export", "--language", "1", "--list", "4", "--format", "tsv", "--output", "-"}).outBytes,
        QByteArray("gr\xC3\xBCn\tgreen\n"));
    QCOMPARE(folderBytes(dir.path()), before);
}

void TestCli::pathsRelativeToWhereTyped()
{
    WorkDir dir;
    QDir().mkpath("data");
    QDir().mkpath("here/sub");
    // putPairs and writeBytes work in the current folder, so the test steps into data to fill it
    // and steps back out before the program is run.
    QDir::setCurrent("data");
    putPairs(2, 1, {{"Hund", "dog"}});
    writeBytes(settings_file::kFileName, settings_file::encode(TSettingsRec{}));
    QDir::setCurrent("..");
    // The program is started in here while the test itself stays one level up. A path resolved
    // against the wrong one of the two would therefore miss its file or write it in the wrong
    // place.
    const QString here = dir.path() + "/here";

    // The format follows the output's extension.
    QCOMPARE(
        wortquell({"export", "--language", "2", "--data", "../data", "--output", "sub/out.csv"}, here).code,
        0);
    // It says what it wrote, and where, on standard error beside the words.
    QVERIFY(wortquell({"export", "--language", "2", "--data", "../data", "--output", "sub/out.csv"}, here)
                .err.contains("als CSV gespeichert: " + dir.path() + "/here/sub/out.csv"));
    // A whole language gets a heading and two more columns, the list's name and its number. The
    // lines end in CR LF.
    QCOMPARE(fileBytes("here/sub/out.csv"),
             QByteArray("Deutsch,Sprache B,Liste,Nr.\r\nHund,dog,Liste: 1,1\r\n"));
    // A relative output path must not be resolved against the folder given by --data, which is
    // where this file would then have landed.
    QVERIFY(!QFile::exists("data/sub/out.csv"));

    writeBytes("here/neu.csv", "Katze;cat\n");
    // No --list is given and list 1 already holds a pair, so the words go to list 2, which takes
    // its name from the file: neu.csv becomes "neu".
    const Run imported = wortquell({"import", "neu.csv", "--data=../data", "--language", "2"}, here);
    QCOMPARE(imported.code, 0);
    QCOMPARE(
        imported.out,
        QString("Deutsch: Spalte 1 (wie in der Datei; die Wörter zeigen nicht, welche Seite Deutsch ist).\n"
                "Liste 2 „neu“: 1 Paar aus Lektion „neu“.\n1 Paar in eine Liste importiert.\n"));
    // An import reports on standard output, unlike an export, whose standard output may be
    // carrying the words themselves.
    QVERIFY(imported.err.isEmpty());
    QDir::setCurrent("data");
    // The leading :: is needed because the local string here hides the fixture's function of the
    // same name.
    QCOMPARE(word_lists::read(::here(), 2, 2).pairs, (QList<word_lists::Pair>{{"Katze", "cat"}}));
}

// A change a death left unfinished is undone before the command reads, and
// said in one line.
void TestCli::unfinishedChangeUndoneFirst()
{
    WorkDir dir;
    putPairs(1, 3, {{"Hund", "dog"}});
    here().makeSettings();
    const QByteArray before = fileBytes("bu1.dat");
    // The seam is asked at each step and hands back the byte count unchanged, except at Remove,
    // where it gives 0. There append ends in SimulatedCrash, at a point where the word file has
    // already been changed.
    RecordFile::setCrashSeam(
        [](RecordFile::Step step, qint64 bytes) { return step == RecordFile::Step::Remove ? 0 : bytes; });
    QVERIFY_THROWS_EXCEPTION(SimulatedCrash, word_lists::append(::here(), 1, 3, {"Katze", "cat"}));
    // The seam belongs to RecordFile, not to this test, so it has to be cleared or later writes in
    // this process would hit it too.
    RecordFile::setCrashSeam({});
    // Guards the test itself: had the change not reached bu1.dat, finding the old bytes at the end
    // would prove nothing about undoing it.
    QVERIFY(fileBytes("bu1.dat") != before);
    const Run r = wortquell({"export", "--language", "1", "--list", "3", "--format", "tsv"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString("wortquell: Eine unterbrochene Änderung wurde rückgängig gemacht.\n"));
    QCOMPARE(r.outBytes, QByteArray("Hund\tdog\n"));
    QCOMPARE(fileBytes("bu1.dat"), before);
}

void TestCli::importExitCodes()
{
    WorkDir dir;
    // List 98 is taken, so from list 97 on there is just one empty list. zwei.csv names two, Eins
    // and Zwei, and must be turned away with code 2, the code for no room as against 1 for other
    // refusals.
    putPairs(1, 98, {{"voll", "full"}});
    writeBytes(settings_file::kFileName, settings_file::encode(TSettingsRec{}));
    writeBytes("zwei.csv", "Deutsch,Englisch,Liste\na,b,Eins\nc,d,Zwei\n");
    // The stray closing tag stands on the fourth line of the text, which is the line the message
    // has to name.
    writeBytes("kaputt.kvtml",
               "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n<entry></kvtml>\n");
    writeBytes("lang.csv", "a,b\n" + QByteArray(40, 'x') + ",y\n");
    // Taken after the input files are written and compared after the three refused runs, so one
    // comparison covers them all. The import that succeeds has to come later.
    const auto before = folderBytes(dir.path());

    const Run noRoom = wortquell({"import", "zwei.csv", "--language", "1", "--list", "97"});
    QCOMPARE(noRoom.code, 2);
    QVERIFY2(
        noRoom.err.contains("Kein Platz: Die Datei braucht 2 leere Listen, ab Liste 97 sind nur 1 leer."),
        qPrintable(noRoom.err));
    const Run invalid = wortquell({"import", "kaputt.kvtml", "--language", "1"});
    QCOMPARE(invalid.code, 1);
    QVERIFY2(invalid.err.contains("Zeile 4"), qPrintable(invalid.err));
    QCOMPARE(wortquell({"import", "fehlt.csv", "--language", "1"}).code, 1);
    QCOMPARE(folderBytes(dir.path()), before);

    // Done, with every change on its own line.
    const Run done = wortquell({"import", "lang.csv", "--language", "1"});
    QCOMPARE(done.code, 0);
    QCOMPARE(done.out.split('\n')[1], QString("Zeile 2: deutsches Wort „%1“: auf 30 Zeichen gekürzt → „%2“")
                                          .arg(QString(40, 'x'), QString(30, 'x')));
}

void TestCli::failuresNameTheirFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("settings");   // agen.dat laid out
    QTest::addColumn<QString>("folder");  // a folder where a file should be
    QTest::addColumn<QString>("said");
    const QStringList import{"import", "f.csv", "--language", "1"};
    // An import says how it chose the sides before it starts writing, so this line also precedes
    // the failure. When the import fails it goes to standard error, as the expected text in the
    // two import rows shows.
    const QString sides =
        "Deutsch: Spalte 1 (wie in der Datei; die Wörter zeigen nicht, welche Seite Deutsch ist).\n";
    QTest::newRow("import, the lock's place a folder")
        << import << true << "wortquell.lock" << sides + "wortquell: wortquell.lock: Zugriff verweigert\n";
    // Without settings the import has to create agen.dat, which goes by way of agen.dat.new. The
    // message names the file the user knows, not the temporary one, and adds that nothing was
    // written.
    QTest::newRow("import, agen.dat cannot be made")
        << import << false << "agen.dat.new"
        << sides + "wortquell: agen.dat: Zugriff verweigert. Geschrieben: nichts.\n";
    QTest::newRow("export, agen.dat a folder")
        << QStringList{"export", "--language", "1"} << false << "agen.dat"
        << "wortquell: agen.dat: Zugriff verweigert\n";
}

// Whatever fails is named, not the file the command was about.
void TestCli::failuresNameTheirFile()
{
    QFETCH(QStringList, args);
    QFETCH(bool, settings);
    QFETCH(QString, folder);
    QFETCH(QString, said);
    WorkDir dir;
    putPairs(1, 1, {{"Hund", "dog"}});
    if (settings)
        here().makeSettings();
    writeBytes("f.csv", "Katze,cat\n");
    // A folder standing where a file is expected makes opening it for writing fail whatever rights
    // the user running the tests has, which taking away permissions would not.
    QVERIFY(QDir().mkdir(folder));
    const auto before = folderBytes(dir.path());
    const Run r = wortquell(args);
    // The text is compared whole and before the code, so extra lines are caught and a failure
    // shows what the program said.
    QCOMPARE(r.err, said);
    QCOMPARE(r.code, 1);
    QCOMPARE(folderBytes(dir.path()), before);
}

void TestCli::rescueFromCutFile_data()
{
    QTest::addColumn<QString>("format");
    for (const char* format : {"kvtml", "csv", "csv-excel", "tsv"})
        QTest::newRow(format) << QString(format);
}

// A word file cut short still gives up every list it holds whole, byte for
// byte as the whole file exports them, and names the rest; it stays as it was.
void TestCli::rescueFromCutFile()
{
    QFETCH(QString, format);
    WorkDir dir;
    QDir().mkpath("ganz");
    QDir().mkpath("kaputt");
    QDir::setCurrent("ganz");
    here().makeSettings();
    // Builds n pairs that carry their list and position, such as "Wort 3.2 ä" and "word 3.2". A
    // pair exported from the wrong place would therefore differ from the expected bytes.
    auto pairs = [](int list, int n) {
        QVector<Pair> out;
        for (int k = 1; k <= n; ++k)
            out.append({"Wort " + QByteArray::number(list) + "." + QByteArray::number(k) + " \xE4",
                        "word " + QByteArray::number(list) + "." + QByteArray::number(k)});
        return out;
    };
    // Lists 1 to 12 hold as many pairs as their number, and list 13 is full with 98, so short
    // lists and a full one must both survive the cut.
    for (int list = 1; list <= 13; ++list)
        putPairs(1, list, pairs(list, list == 13 ? 98 : list));
    word_lists::rename(here(), 1, 2, "Essen");
    // Cut at 100,000 bytes the file ends with record 1469: list 14's 69th pair.
    putPairs(1, 14, pairs(14, 69));
    putPairs(1, 20, pairs(20, 3));
    putPairs(1, 50, pairs(50, 98));
    const QByteArray whole = fileBytes("bu1.dat");
    QFile::copy("agen.dat", "../kaputt/agen.dat");
    writeBytes("../kaputt/bu1.dat", whole.left(100000));
    const QStringList args{"export", "--language", "1", "--format", format};
    // This run still includes lists 20 and 50. It serves to show, by its greater size, that
    // emptying them below really takes something out of the export.
    const Run full = wortquell(args);
    // What the whole file gives of lists 1..14 alone.
    setHeaderCount(1, 20, 0);
    setHeaderCount(1, 50, 0);
    const Run expected = wortquell(args);
    QCOMPARE(expected.code, 0);
    QVERIFY(expected.outBytes.size() < full.outBytes.size());

    QDir::setCurrent("../kaputt");
    const auto before = folderBytes();
    // Equal bytes would not reveal a file rewritten with its own contents, so the time of change
    // is compared as well.
    const QDateTime modified = QFileInfo("bu1.dat").lastModified();
    const Run rescued = wortquell(args);
    // A partial rescue counts as success. What was lost is told on standard error, and the words
    // on standard output stay clean enough to be used as they are.
    QCOMPARE(rescued.code, 0);
    QCOMPARE(rescued.outBytes, expected.outBytes);
    QCOMPARE(rescued.err,
             QString("Listen 15 bis 98 nicht lesbar: bu1.dat: zu kurz, die Datei ist beschädigt\n"));
    QCOMPARE(folderBytes(), before);
    QCOMPARE(QFileInfo("bu1.dat").lastModified(), modified);

    // Cut inside its last pair, list 14 is no longer whole: it is named with its name.
    writeBytes("bu1.dat", whole.left(99950));
    // The output name has no extension to go by, so --format alone decides. The message about the
    // saved file also lands on standard error, which is why the next check looks at the beginning
    // of the text and not at all of it.
    const Run less = wortquell({"export", "--language", "1", "--format", format, "--output", "../rettung"});
    QCOMPARE(less.code, 0);
    QVERIFY2(
        less.err.startsWith("Liste 14 „Liste: 14“ nicht lesbar: bu1.dat: zu kurz, die Datei ist beschädigt\n"
                            "Listen 15 bis 98 nicht lesbar: bu1.dat: zu kurz, die Datei ist beschädigt\n"),
        qPrintable(less.err));
    QVERIFY2(less.err.contains("in 13 Listen der Sprache"), qPrintable(less.err));
    // 1470 records of 68 bytes make 99,960 bytes, so a cut at 99,950 ends ten bytes inside record
    // 1469 and list 14 lacks its last pair. Lists 1 to 13 remain, hence the count of 13 above.
    QCOMPARE(fileBytes("bu1.dat"), whole.left(99950));

    // Nothing whole is left: refused as before, nothing written.
    writeBytes("bu1.dat", whole.left(6900));
    const Run nothing = wortquell({"export", "--language", "1", "--format", format, "--output", "../leer"});
    QCOMPARE(nothing.code, 1);
    QVERIFY2(nothing.err.contains("Liste 1 „Liste: 1“ nicht lesbar"), qPrintable(nothing.err));
    QVERIFY(!QFile::exists("../leer"));
}

void TestCli::pdfSheet()
{
    if (!havePdftotext_)
        QSKIP("pdftotext (poppler-utils) is not installed");
    WorkDir dir;
    QVector<Pair> pairs;
    for (int i = 1; i <= 98; ++i)
        pairs.append({"Wort" + QByteArray::number(i) + " \xE4\xF6\xFC", "word" + QByteArray::number(i)});
    // Index 40 is row 41 on the sheet. Thirty of the broadest letters on each side would be cut or
    // run into each other if the columns were laid out for ordinary words.
    pairs[40] = {QByteArray(30, 'M'), QByteArray(30, 'W')};  // the widest words fit whole
    putPairs(1, 3, pairs);
    // Names of 30 bytes each: the title and the heading stay whole.
    word_lists::rename(here(), 1, 3, "Unit 3: Wohnen, Arbeit, Reisen");
    TSettingsRec settings;
    settings.Namn1 = "Englisch (britisch und US) abc";
    writeBytes(settings_file::kFileName, settings_file::encode(settings));

    const Run sheet = wortquell({"pdf", "--language", "1", "--list", "3", "--output", "bogen.pdf"});
    QCOMPARE(sheet.code, 0);
    QVERIFY(fileBytes("bogen.pdf").startsWith("%PDF-"));
    const QString text = pdfText("bogen.pdf");
    QVERIFY(text.contains("Englisch (britisch und US) abc: Unit 3: Wohnen, Arbeit, Reisen"));
    // The line break at the end of the pattern proves that the language's name is printed to its
    // last letter and nothing follows it.
    QVERIFY(text.contains(QRegularExpression("Deutsch\\s+Englisch \\(britisch und US\\) abc\\n")));
    QVERIFY(text.contains("Seite 1 von"));
    for (int i = 0; i < pairs.size(); ++i) {
        const QString native = QString::fromLatin1(pairs[i].first);
        // For the first pair the pattern reads: 1, a full stop, "Wort1 äöü", "word1". The \b at
        // its end keeps word1 from being satisfied by word10. Both words are put in by one arg
        // call, so a percent sign in one could not be taken for a placeholder.
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("%1\\.\\s+%2\\s+%3\\b")
                         .arg(i + 1)
                         .arg(QRegularExpression::escape(native), QString::fromLatin1(pairs[i].second)))),
                 qPrintable(native));
    }

    QCOMPARE(wortquell({"pdf", "--language", "1", "--list", "3", "--exam", "--output", "test.pdf"}).code, 0);
    const QString exam = pdfText("test.pdf");
    QVERIFY(exam.contains("Wort98 äöü"));
    QVERIFY(!exam.contains("word"));

    // Shuffled, the exam's pages come first, then its key in the same order with the answers.
    const Run shuffled =
        wortquell({"pdf", "--language", "1", "--list", "3", "--exam", "--shuffle", "--output", "misch.pdf"});
    QCOMPARE(shuffled.code, 0);
    // Matches the page counts in the message. With ", 2 Seiten, Lösung auf Seite 3 bis 4)" the
    // exam has 2 pages and the key runs from 3 to 4; the fourth group stays empty when the key
    // fits on one page.
    const QRegularExpression said(", (\\d+) Seiten?, Lösung auf Seite (\\d+)( bis (\\d+))?\\)");
    const QRegularExpressionMatch pages = said.match(shuffled.err);
    QVERIFY2(pages.hasMatch(), qPrintable(shuffled.err));
    // pdftotext ends each page with a form feed, so splitting there gives one string per page and
    // an empty rest, which is dropped.
    const QStringList sheets = pdfText("misch.pdf").split(u'\f', Qt::SkipEmptyParts);
    const int examPages = pages.captured(1).toInt();
    QCOMPARE(pages.captured(2).toInt(), examPages + 1);
    QCOMPARE(sheets.size(), pages.captured(4).isEmpty() ? examPages + 1 : pages.captured(4).toInt());
    const QString asked = sheets.mid(0, examPages).join(u'\n');
    const QString key = sheets.mid(examPages).join(u'\n');
    QVERIFY(!asked.contains("word") && asked.contains("Name:"));
    QVERIFY(key.startsWith("Lösung: Englisch (britisch und US) abc: Unit 3") && !key.contains("Name:"));
    // Row by row the key's German word is the exam's, and its answer the pair's.
    QMap<QString, QString> answers;
    QStringList listOrder;
    for (const Pair& p : pairs) {
        answers[QString::fromLatin1(p.first)] = QString::fromLatin1(p.second);
        listOrder << QString::fromLatin1(p.first);
    }
    // The answer is optional, so one pattern reads both the exam and the key. M{30} and W{30}
    // stand for the wide pair at row 41, which does not look like Wort and word with a number.
    const QRegularExpression row("\\d+\\.\\s+(Wort\\d+ äöü|M{30})(\\s+(word\\d+|W{30}))?");
    QStringList askedOrder, keyOrder;
    for (auto m = row.globalMatch(asked); m.hasNext();)
        askedOrder << m.next().captured(1);
    for (auto m = row.globalMatch(key); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        keyOrder << r.captured(1);
        // A key row printed without its answer leaves the third group empty and fails here, since
        // the map holds a word for it.
        QVERIFY2(r.captured(3) == answers.value(r.captured(1)), qPrintable(r.captured(0)));
    }
    // Without this count two empty lists would agree in the next comparison.
    QCOMPARE(askedOrder.size(), 98);
    QCOMPARE(keyOrder, askedOrder);
    // A shuffle of 98 rows practically never comes out in the list's own order, so equality means
    // that nothing was shuffled.
    QVERIFY(askedOrder != listOrder);
}

void TestCli::pdfRefusals()
{
    WorkDir dir;
    putPairs(1, 3, {{"a", "b"}});
    writeBytes(settings_file::kFileName, settings_file::encode(TSettingsRec{}));
    // Language 1 has a word file but nothing in list 4, while the run below asks for language 2,
    // whose file is not there at all. Both are refused with different messages and neither may
    // leave a PDF behind.
    const Run empty = wortquell({"pdf", "--language", "1", "--list", "4", "--output", "x.pdf"});
    QCOMPARE(empty.code, 1);
    QVERIFY2(empty.err.contains("Liste 4 „Liste: 4“ ist leer"), qPrintable(empty.err));
    const Run missing = wortquell({"pdf", "--language", "2", "--list", "1", "--output", "x.pdf"});
    QCOMPARE(missing.code, 1);
    QVERIFY(missing.err.contains("bu2.dat fehlt"));
    QVERIFY(!QFile::exists("x.pdf"));
}

// The guiless main creates no GUI application, so the test itself can run without a display too.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
