// Export and import against real data files in a temporary folder: the round
// trip, where each lesson goes, all or nothing, and what an export holds.

#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "exchange/kvtml.h"
#include "fixture.h"
#include "model/word_lists.h"
#include "store/settings_file.h"
#include "store/word_list_file.h"

#include <QDir>
#include <QTest>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

using exchange::ImportRequest;
using exchange::ImportResult;
using Status = exchange::ImportResult::Status;

namespace {

// Sets the name of language 2 and leaves the rest of the record at its defaults, so tests that
// check a language name in the export use language 2.
void writeSettings(const QByteArray& name2)
{
    TSettingsRec rec;
    rec.Namn2 = name2;
    writeBytes(settings_file::kFileName, settings_file::encode(rec));
}

// Counts from 1, so numbered(90, \"alt\") ends with \"alt90\" at index 89. Tests that check
// positions after an append rely on this.
QVector<Pair> numbered(int n, const QByteArray& prefix)
{
    QVector<Pair> pairs;
    for (int i = 1; i <= n; ++i)
        pairs.append({prefix + QByteArray::number(i), "w" + QByteArray::number(i)});
    return pairs;
}

// The non-empty lists of a language, in order: name and pairs.
QList<word_lists::WordList> filled(int language)
{
    QList<word_lists::WordList> out;
    const auto headers = here().headers(language);
    // List numbers run from 1 to 98 while the headers are indexed from 0. Empty lists drop out, so
    // the result can be compared with a folder where the same lists have other numbers.
    for (int list = 1; list <= 98; ++list)
        if (headers[list - 1].count > 0)
            out.append(word_lists::read(here(), language, list));
    return out;
}

// Lessons "A".."": each a CSV line per pair with a third column.
QByteArray csvLessons(const QList<QPair<QByteArray, int>>& lessons)
{
    // Nothing is quoted here, so a lesson name must hold no comma, quote or line break. {\"A\", 2}
    // gives the lines \"A-1,x1,A\" and \"A-2,x2,A\".
    QByteArray out = "Deutsch,Englisch,Liste\n";  // the header that makes the third column the list
    for (const auto& [lesson, n] : lessons)
        for (int i = 1; i <= n; ++i)
            out += lesson + "-" + QByteArray::number(i) + ",x" + QByteArray::number(i) + "," + lesson + "\n";
    return out;
}

}  // namespace

// Most tests fill a WorkDir, run one import or export and read the files back through word_lists.
// The import requests are written by position: language, list, append, then three fields left
// empty or false. List 0 means from the first list on; with append set, the list is the one to
// extend.
class TestImport : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void exportHoldsTheFilledListsInOrder();
    void exportNeverCreatesAnything();
    void exportReplacesControlsAsImportDoes_data();
    void exportReplacesControlsAsImportDoes();
    void exportFromAReadOnlyFolder();
    void savingNeverReplacesADataFile();
    void eachLessonIntoItsOwnEmptyList();
    void fromListOnward();
    void longLessonGoesOnUnderItsName();
    void namesCutTo30Bytes();
    void appendKeepsTheName();
    void noRoomLeavesEveryByte_data();
    void noRoomLeavesEveryByte();
    void refusedImportMakesNoFile();
    void importMakesMissingFilesAsTheMenuDoes();
    void aFullMediumSaysWhatIsWritten();
    void sameNamedListsComeBackApart_data();
    void sameNamedListsComeBackApart();
    void theLastEmptyListTakesAFullLesson();
};

// The format travels as an int column and is cast back in the test.
void TestImport::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("KVTML") << int(exchange::Format::Kvtml);
    QTest::newRow("CSV") << int(exchange::Format::Csv);
    QTest::newRow("TSV") << int(exchange::Format::Tsv);
    QTest::newRow("CSV for Excel") << int(exchange::Format::CsvExcel);
}

// Exports language 2 of one folder and imports it as language 1 of an empty one, so nothing but
// the exported bytes can carry the words across.
void TestImport::roundTrip()
{
    QFETCH(int, format);
    QByteArray exported;
    QList<word_lists::WordList> before;
    {
        WorkDir dir;
        writeSettings("Französisch");
        // Words that strain the formats: a comma, quotes, a semicolon and a word of 30 bytes. The
        // literals are split after a hex escape because the compiler would otherwise take the
        // following \"e\" as another hex digit.
        putPairs(2, 1,
                 {{"Haus", "maison"},
                  {"Stra\xDF"
                   "e, Weg",
                   "rue \"du\" port"},
                  {QByteArray(30, 'z'), "x; y"}});
        word_lists::rename(here(), 2, 1, "Unit 1: \"Wohnen\", Teil 1");
        // 98 pairs are a full list, which must come back as one list and not spill into a second.
        putPairs(2, 3, numbered(98, "n"));
        word_lists::rename(here(), 2, 3, QByteArray(30, 'L'));
        // Words that begin like a comment or a header line must still be read as words. \\x80 is
        // the euro sign in Windows-1252.
        putPairs(2, 40,
                 {{"#Hashtag", "Title: no"},
                  {"\x80 Euro",
                   "\xE7"
                   "a"}});
        word_lists::rename(here(), 2, 40, "");  // an empty name comes back empty
        putPairs(2, 98, {{"Ende", "fin"}});
        word_lists::rename(here(), 2, 98, "Liste: 98");
        // Read while the first folder still exists; the comparison below works on this copy.
        before = filled(2);
        exchange::ExportResult result = exchange::exportWords(here(), {2, 0, exchange::Format(format)});
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(result.report.isEmpty());
        exported = result.bytes;
    }
    WorkDir fresh;
    // The ending .x belongs to none of the exported formats, so the import has to manage without
    // help from the file name.
    const ImportResult result =
        exchange::importBytes(here(), exported, "sprache.x", ImportRequest{1, 0, false, {}, {}, false});
    QCOMPARE(result.status, Status::Done);
    // The lists keep their order but not their places: 1, 3, 40 and 98 move up to 1, 2, 3 and 4.
    QCOMPARE(result.lists, (QList<int>{1, 2, 3, 4}));
    const QList<word_lists::WordList> after = filled(1);
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].name, before[i].name);
        QCOMPARE(after[i].pairs, before[i].pairs);
    }
    // Nothing was changed on the way, so nothing is reported but where the lists went.
    QCOMPARE(result.report.filter(QStringLiteral("angelegt")).size(), 2);
    // Two lines for the settings and word files that had to be made, plus one for each of the four
    // lists. A seventh line would mean that a word or name was altered.
    QCOMPARE(result.report.size(), 2 + 4);
}

// Lists 2 and 5 are filled with gaps around them, to show that the export skips empty lists and
// keeps the order of the others.
void TestImport::exportHoldsTheFilledListsInOrder()
{
    WorkDir dir;
    writeSettings("Englisch");
    putPairs(2, 2, {{"eins", "one"}, {"zwei", "two"}});
    word_lists::rename(here(), 2, 2, "Zahlen");
    putPairs(2, 5, {{"rot", "red"}});
    word_lists::rename(here(), 2, 5, "Farben");

    const exchange::ExportResult all = exchange::exportWords(here(), {2, 0, exchange::Format::Kvtml});
    QVERIFY(all.ok);
    QVERIFY(all.bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(all.bytes.contains("<kvtml version=\"2.0\">"));
    // The export is checked through the program's own reader, so the test depends on the meaning
    // of the XML and not on its layout.
    const exchange::Source source = exchange::readKvtml(all.bytes, "x", {});
    QCOMPARE(source.nativeLanguage, QString("Deutsch"));
    QCOMPARE(source.foreignLanguage, QString("Englisch"));
    QCOMPARE(source.lessons.size(), 2);  // only the lists that hold pairs
    QCOMPARE(source.lessons[0].name, QString("Zahlen"));
    QCOMPARE(source.lessons[0].entries[1].foreign, QString("two"));
    QCOMPARE(source.lessons[1].name, QString("Farben"));

    // With one list chosen, its name joins the language in the title and no other lesson may
    // appear.
    const exchange::ExportResult one = exchange::exportWords(here(), {2, 5, exchange::Format::Kvtml});
    const exchange::Source alone = exchange::readKvtml(one.bytes, "x", {});
    QCOMPARE(alone.lessons.size(), 1);
    QCOMPARE(alone.lessons[0].name, QString("Farben"));
    QVERIFY(one.bytes.contains("<title>Englisch: Farben</title>"));

    // The list column, under the header that marks the program's own export, only for a whole language.
    QCOMPARE(
        exchange::exportWords(here(), {2, 0, exchange::Format::Csv}).bytes,
        QByteArray(
            "Deutsch,Englisch,Liste,Nr.\r\neins,one,Zahlen,1\r\nzwei,two,Zahlen,1\r\nrot,red,Farben,2\r\n"));
    // A single list comes without a header or list columns. In the whole export above, Nr. counts
    // the exported lists, 1 and 2, and does not give their places 2 and 5.
    QCOMPARE(exchange::exportWords(here(), {2, 2, exchange::Format::Tsv}).bytes,
             QByteArray("eins\tone\nzwei\ttwo\n"));
}

// The settings are looked for before the words, so the first message names agen.dat and only the
// second, with settings present, names bu3.dat.
void TestImport::exportNeverCreatesAnything()
{
    WorkDir dir;
    const exchange::ExportResult noSettings = exchange::exportWords(here(), {1, 0, exchange::Format::Csv});
    QVERIFY(!noSettings.ok);
    QCOMPARE(noSettings.message, QString("Die Datei agen.dat fehlt im Datenordner."));
    writeSettings("Englisch");
    const exchange::ExportResult noWords = exchange::exportWords(here(), {3, 0, exchange::Format::Csv});
    QCOMPARE(noWords.message, QString("Die Datei bu3.dat fehlt im Datenordner."));
    // After two refused exports the folder holds just the file the test wrote itself: a missing
    // file is reported, not made.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"agen.dat"});
    // A file cut short is named with the store's reason.
    word_list::create(word_list::fileName(3));
    writeBytes("bu3.dat", fileBytes("bu3.dat").left(1000));
    QCOMPARE(exchange::exportWords(here(), {3, 0, exchange::Format::Csv}).message,
             QString("bu3.dat: zu kurz, die Datei ist beschädigt"));
}

// For TSV the expected value is the whole file, for KVTML only its text elements. E2 82 AC is the
// euro sign in UTF-8, written as the single byte 80 in the data file.
void TestImport::exportReplacesControlsAsImportDoes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("words");
    QTest::newRow("TSV") << int(exchange::Format::Tsv) << QByteArray("a b\tc d\ne f\tg h\xE2\x82\xAC\n");
    QTest::newRow("KVTML")
        << int(exchange::Format::Kvtml)
        << QByteArray("<text>a b</text><text>c d</text><text>e f</text><text>g h\xE2\x82\xAC</text>");
}

// A tab, DEL and the bytes Windows-1252 leaves undefined (read as C1 controls)
// become spaces, each said; the euro sign beside them stays.
void TestImport::exportReplacesControlsAsImportDoes()
{
    QFETCH(int, format);
    QFETCH(QByteArray, words);
    WorkDir dir;
    writeSettings("Englisch");
    putPairs(2, 1,
             {{"a\tb",
               "c\x7F"
               "d"},
              {"e\x81"
               "f",
               "g\x9D"
               "h\x80"}});
    const exchange::ExportResult result = exchange::exportWords(here(), {2, 1, exchange::Format(format)});
    QVERIFY(result.ok);
    QByteArray texts;
    // Collects the text elements with their tags. In \"<text>a b</text>\" at position 0 the end
    // tag starts at 9, so 9 + 7 - 0 = 16 characters are taken. The step of 6 moves past the start
    // tag, so the search finds the next one.
    for (qsizetype at = 0; (at = result.bytes.indexOf("<text>", at)) >= 0; at += 6)
        texts += result.bytes.mid(at, result.bytes.indexOf("</text>", at) + 7 - at);
    QCOMPARE(format == int(exchange::Format::Kvtml) ? texts : result.bytes, words);
    // Nowhere in the file a control character but its own line breaks and tabs.
    for (const QChar c : QString::fromUtf8(result.bytes))
        QVERIFY2(
            c == '\n' || c == '\t' || (c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F)),
            qPrintable(QString::number(c.unicode(), 16)));
    // A line is reported per word and not per pair: both words of both pairs hold a control
    // character, so each text is expected twice.
    const QString one = "Liste 1, Paar 1: Steuerzeichen durch Leerzeichen ersetzt";
    const QString two = "Liste 1, Paar 2: Steuerzeichen durch Leerzeichen ersetzt";
    QCOMPARE(result.report, (QStringList{one, one, two, two}));

    // The import's rule is the same, so the words come back unchanged and unreported.
    WorkDir fresh;
    const ImportResult back =
        exchange::importBytes(here(), result.bytes, "x", ImportRequest{1, 0, false, {}, {}, false});
    QCOMPARE(back.status, Status::Done);
    // The euro sign is back to its one byte, which shows that the conversion to UTF-8 and back
    // loses nothing.
    QCOMPARE(word_lists::read(here(), 1, 1).pairs,
             (QList<word_lists::Pair>{{"a b", "c d"}, {"e f", "g h\x80"}}));
    // The arrow stands in report lines that show a text before and after a change, so none may
    // appear here.
    QVERIFY2(back.report.filter("→").isEmpty(), qPrintable(back.report.join('\n')));
}

// A backup on a read-only medium, or files the user may only read, can still
// be exported; an import there is refused in words the user reads. Root passes
// every permission check, so the check runs as nobody.
void TestImport::exportFromAReadOnlyFolder()
{
    WorkDir dir;
    writeSettings("Englisch");
    putPairs(2, 3, {{"rot", "red"}});
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& f : {QStringLiteral("agen.dat"), QStringLiteral("bu2.dat")})
        QVERIFY(QFile::setPermissions(f, readOnly));
    // The folder loses its write bits but keeps the execute bits, without which the files in it
    // could not be opened even for reading.
    QVERIFY(
        QFile::setPermissions(dir.path(), readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    const bool root = ::geteuid() == 0;
    // On Linux, setfsuid changes the identity used for file access only, and leaving 0 also drops
    // root's power to pass permission checks. The process can therefore switch back afterwards.
    if (root)
        ::setfsuid(65534);
    // Tests whether the permissions bite at all. If the file could still be opened for writing,
    // the refusal expected below would say nothing.
    const int probe = ::open("bu2.dat", O_WRONLY | O_CLOEXEC);
    const bool mayWrite = probe >= 0;
    if (mayWrite)
        ::close(probe);
    // Both results are only stored here. A failing check returns from the test at once and would
    // leave the changed identity and the locked folder behind, so the checks wait until both are
    // restored.
    const exchange::ExportResult r = exchange::exportWords(here(), {2, 0, exchange::Format::Tsv});
    const ImportResult in =
        exchange::importBytes(here(), "gelb,yellow\n", "f.csv", {2, 3, true, {}, {}, false});
    if (root)
        ::setfsuid(0);
    // The folder must be writable again before its files can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!mayWrite);
    QVERIFY2(r.ok, qPrintable(r.message));
    // The list was never renamed, so it goes out under its default name \"Liste: 3\".
    QCOMPARE(r.bytes, QByteArray("Deutsch\tEnglisch\tListe\tNr.\nrot\tred\tListe: 3\t1\n"));
    QCOMPARE(in.status, Status::Invalid);
    // The first file the import may not write is the folder's lock.
    QCOMPARE(in.message, QString("wortquell.lock: Zugriff verweigert"));
    QCOMPARE(word_lists::read(here(), 2, 3).pairs.size(), 1);
}

// The editor's export and sheets save where the user points, which may be
// the data folder itself.
void TestImport::savingNeverReplacesADataFile()
{
    WorkDir dir;
    putPairs(1, 1, {{"rot", "red"}});
    const QByteArray words = fileBytes("bu1.dat");
    const QString path = dir.path() + QStringLiteral("/bu1.dat");
    // saveFile returns the message to show, or an empty string on success. The refusal goes by the
    // file's role in the data folder, as bu1.tsv in the same folder is accepted below.
    QCOMPARE(exchange::saveFile(here(), path, "a\tb\n"),
             path + QStringLiteral(" ist eine Datendatei von Wortquell und wird nicht überschrieben."));
    QCOMPARE(fileBytes("bu1.dat"), words);
    QCOMPARE(exchange::saveFile(here(), dir.path() + QStringLiteral("/bu1.tsv"), "a\tb\n"), QString());
    QCOMPARE(fileBytes("bu1.tsv"), QByteArray("a\tb\n"));
}

void TestImport::eachLessonIntoItsOwnEmptyList()
{
    WorkDir dir;
    putPairs(1, 1, {{"a", "b"}});
    putPairs(1, 3, {{"c", "d"}});
    // A list takes 100 records of 68 bytes, and list 1 is the second such block: bytes 6800 to
    // 13599. The raw bytes are compared so that a rewritten header or padding would show too.
    const QByteArray before1 = fileBytes("bu1.dat").mid(100 * 68, 100 * 68);
    const ImportResult r = exchange::importBytes(here(), csvLessons({{"A", 2}, {"B", 1}, {"C", 1}}), "f.csv",
                                                 {1, 0, false, {}, {}, false});
    QCOMPARE(r.status, Status::Done);
    QCOMPARE(r.lists, (QList<int>{2, 4, 5}));  // lists 1 and 3 hold pairs: skipped
    QCOMPARE(word_lists::read(here(), 1, 2).name, QByteArray("A"));
    QCOMPARE(word_lists::read(here(), 1, 2).pairs, (QList<word_lists::Pair>{{"A-1", "x1"}, {"A-2", "x2"}}));
    QCOMPARE(word_lists::read(here(), 1, 4).name, QByteArray("B"));
    QCOMPARE(word_lists::read(here(), 1, 5).name, QByteArray("C"));
    QCOMPARE(fileBytes("bu1.dat").mid(100 * 68, 100 * 68), before1);  // a non-empty list is never touched
    // One pair is reported in the singular, while the message below sums the lists: 2 + 1 + 1 = 4
    // pairs.
    QCOMPARE(r.report.last(), QString("Liste 5 „C“: 1 Paar aus Lektion „C“."));
    QCOMPARE(r.message, QString("4 Paare in 3 Listen importiert."));
}

void TestImport::fromListOnward()
{
    WorkDir dir;
    // The starting list itself is taken, so the search moves on to 11 and 12. The empty lists 1 to
    // 9 lie before the start and must stay out of it.
    putPairs(1, 10, {{"a", "b"}});
    const ImportResult r = exchange::importBytes(here(), csvLessons({{"A", 1}, {"B", 1}}), "f.csv",
                                                 {1, 10, false, {}, {}, false});
    QCOMPARE(r.lists, (QList<int>{11, 12}));
}

void TestImport::longLessonGoesOnUnderItsName()
{
    WorkDir dir;
    // List 2 is filled to put an obstacle in the way: the second part of the long lesson has to
    // jump from list 1 to list 3.
    putPairs(1, 2, {{"a", "b"}});
    const ImportResult r = exchange::importBytes(here(), csvLessons({{"Lang", 150}, {"Kurz", 1}}), "f.csv",
                                                 {1, 0, false, {}, {}, false});
    QCOMPARE(r.lists, (QList<int>{1, 3, 4}));
    const auto first = word_lists::read(here(), 1, 1), second = word_lists::read(here(), 1, 3);
    QCOMPARE(first.pairs.size(), 98);
    // 150 pairs split into 98 and 52, so the second part begins with pair 99. The next lesson
    // starts a list of its own, although the second part leaves room.
    QCOMPARE(second.pairs.size(), 52);
    QCOMPARE(first.name, QByteArray("Lang"));
    QCOMPARE(second.name, QByteArray("Lang (2)"));
    QCOMPARE(second.pairs.front().native, QByteArray("Lang-99"));
    QCOMPARE(word_lists::read(here(), 1, 4).name, QByteArray("Kurz"));
    QVERIFY(r.report.contains("Liste 3 „Lang (2)“: 52 Paare aus Lektion „Lang“ (Fortsetzung)."));
}

void TestImport::namesCutTo30Bytes()
{
    WorkDir dir;
    // The name has 40 characters, all ASCII, so bytes and characters agree and the cut leaves
    // \"Eine Lektion mit einem sehr la\".
    const QByteArray longName = "Eine Lektion mit einem sehr langen Namen";
    const ImportResult r = exchange::importBytes(here(), "Deutsch,Englisch,Lektion\na,b," + longName + "\n",
                                                 "f.csv", {1, 0, false, {}, {}, false});
    QCOMPARE(r.status, Status::Done);
    QCOMPARE(word_lists::read(here(), 1, 1).name, longName.left(30));
    QVERIFY(r.report.contains(QString("Lektion „%1“: auf 30 Zeichen gekürzt → „%2“")
                                  .arg(QString(longName), QString(longName.left(30)))));
}

void TestImport::appendKeepsTheName()
{
    WorkDir dir;
    // 90 pairs leave room for exactly the 5 + 3 = 8 that follow, the largest import this list can
    // take.
    putPairs(1, 7, numbered(90, "alt"));
    word_lists::rename(here(), 1, 7, "Meine Liste");
    const ImportResult r =
        exchange::importBytes(here(), csvLessons({{"A", 5}, {"B", 3}}), "f.csv", {1, 7, true, {}, {}, false});
    QCOMPARE(r.status, Status::Done);
    // When appending, both lessons go into the one list given, and their names are dropped in
    // favour of the name it has.
    QCOMPARE(r.lists, QList<int>{7});
    const auto list = word_lists::read(here(), 1, 7);
    QCOMPARE(list.name, QByteArray("Meine Liste"));
    QCOMPARE(list.pairs.size(), 98);
    // Index 89 is the last old pair, 90 the first new one and 97 the last: the old pairs keep
    // their places and the lessons follow in file order.
    QCOMPARE(list.pairs[89].native, QByteArray("alt90"));
    QCOMPARE(list.pairs[90].native, QByteArray("A-1"));
    QCOMPARE(list.pairs[97].native, QByteArray("B-3"));
}

void TestImport::noRoomLeavesEveryByte_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // One pair more than appendKeepsTheName brings: 90 + 9 = 99, where 98 is the limit.
    QTest::newRow("append, one pair too many") << 7 << true << csvLessons({{"A", 8}, {"B", 1}})
                                               << "Kein Platz: Liste 7 „Meine Liste“ hat 90 Paare und nimmt "
                                                  "noch 8 Paare auf, die Datei bringt 9 Paare. "
                                                  "Es wurde nichts geschrieben.";
    // Lists 97 and 98 are empty, the third lesson would need a list 99.
    QTest::newRow("never past list 98") << 97 << false << csvLessons({{"A", 1}, {"B", 1}, {"C", 1}})
                                        << "Kein Platz: Die Datei braucht 3 leere Listen, ab Liste 97 sind "
                                           "nur 2 leer. Es wurde nichts geschrieben.";
    // 197 pairs are 98 + 98 + 1 and need three lists. The test fills list 96, so only 97 and 98
    // are left.
    QTest::newRow("a long lesson counts its lists")
        << 96 << false << csvLessons({{"A", 197}})
        << "Kein Platz: Die Datei braucht 3 leere Listen, ab Liste 96 sind nur 2 leer. Es wurde nichts "
           "geschrieben.";
}

void TestImport::noRoomLeavesEveryByte()
{
    QFETCH(int, list);
    QFETCH(bool, append);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    WorkDir dir;
    putPairs(1, 7, numbered(90, "alt"));
    word_lists::rename(here(), 1, 7, "Meine Liste");
    // Filled so that a start at list 96 finds it taken and has to count from 97.
    putPairs(1, 96, {{"a", "b"}});
    writeSettings("Englisch");
    // Covers the whole folder, settings included, so an import that wrote some lessons before it
    // ran out of room would be caught.
    const auto before = folderBytes();
    const ImportResult r = exchange::importBytes(here(), file, "f.csv", {1, list, append, {}, {}, false});
    QCOMPARE(r.status, Status::NoRoom);
    QCOMPARE(r.message, message);
    QCOMPARE(folderBytes(), before);
}

void TestImport::refusedImportMakesNoFile()
{
    // Nothing is put into this folder, so any file in it at the end was made by one of the refused
    // imports.
    WorkDir dir;
    // No room in a file that does not exist yet, an invalid file, nothing to import.
    QCOMPARE(exchange::importBytes(here(), csvLessons({{"A", 1}, {"B", 1}}), "f.csv",
                                   {2, 98, false, {}, {}, false})
                 .status,
             Status::NoRoom);
    // The XML breaks off inside an open element. The file must be refused as a whole, not read as
    // far as it goes.
    const ImportResult invalid = exchange::importBytes(here(), "<kvtml version=\"2.0\"><entries>", "f.kvtml",
                                                       {2, 0, false, {}, {}, false});
    QCOMPARE(invalid.status, Status::Invalid);
    // Each line lacks one of its two words, so the file can be read but yields no pair.
    const ImportResult empty =
        exchange::importBytes(here(), "a,\n,b\n", "f.csv", {2, 0, false, {}, {}, false});
    QCOMPARE(empty.status, Status::Invalid);
    QCOMPARE(empty.message, QString("Nichts zu importieren: Kein Eintrag der Datei hat beide Wörter."));
    // The report is filled even though the import is refused, so the user learns why each line was
    // left out.
    QCOMPARE(empty.report,
             (QStringList{"Deutsch: Spalte 1 (wie in der Datei; die Wörter zeigen nicht, welche "
                          "Seite Deutsch ist).",
                          "Zeile 1: übersprungen, das fremde Wort fehlt („a“ | „“)",
                          "Zeile 2: übersprungen, das deutsche Wort fehlt („“ | „b“)"}));
    QCOMPARE(exchange::importFile(here(), "missing.csv", {2, 0, false, {}, {}, false}).status,
             Status::Invalid);
    // Holds for the four refusals together, and for the lock file as well: it would be listed
    // here.
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void TestImport::importMakesMissingFilesAsTheMenuDoes()
{
    WorkDir dir;
    // The report opens with a line on the columns, which is why the two lines about new files are
    // taken from index 1. Settings come first, then words.
    const ImportResult r = exchange::importBytes(here(), "a,b\n", "f.csv", {3, 0, false, {}, {}, false});
    QCOMPARE(r.status, Status::Done);
    QCOMPARE(r.report.mid(1, 2),
             (QStringList{"Die Datei agen.dat wurde angelegt.", "Die Datei bu3.dat wurde angelegt."}));
    QCOMPARE(fileBytes("agen.dat"), settings_file::encode(TSettingsRec{}));
    // The new file as the menu makes it, but for list 1.
    const QByteArray got = fileBytes("bu3.dat");
    {
        // A second folder for the length of the block, where the same file is made without an
        // import. After it the checks go on in the first folder.
        WorkDir other;
        word_list::create(word_list::fileName(3));
        const QByteArray made = fileBytes("bu3.dat");
        QCOMPARE(got.size(), made.size());
        // Compares the 100 records before list 1 and all that follow it. The block between them
        // holds the imported pair and the new name.
        QCOMPARE(got.left(100 * 68), made.left(100 * 68));
        QCOMPARE(got.mid(200 * 68), made.mid(200 * 68));
    }
    QCOMPARE(word_lists::read(here(), 3, 1).pairs, (QList<word_lists::Pair>{{"a", "b"}}));
    // Without a lesson column the list is named after the file, \"f.csv\" giving \"f\".
    QCOMPARE(word_lists::read(here(), 3, 1).name, QByteArray("f"));
}

void TestImport::aFullMediumSaysWhatIsWritten()
{
    WorkDir dir;
    // List 1 is taken, so lesson A goes to list 2 and lesson B to list 3.
    putPairs(1, 1, {{"a", "b"}});
    writeSettings("Englisch");
    // The journal's and the first list's writes go through, the second list's stops half-way.
    int calls = 0;
    // The seam is told how many bytes are to be written and returns how many get through. Calls 0
    // and 1 pass, call 2 is cut in half, and later calls pass again, so putting the first list
    // back can succeed.
    RecordFile::setWriteSeam([&calls](qint64, qint64 bytes) { return calls++ == 2 ? bytes / 2 : bytes; });
    const ImportResult r = exchange::importBytes(here(), csvLessons({{"A", 2}, {"B", 3}}), "f.csv",
                                                 {1, 0, false, {}, {}, false});
    // Removed before the first check, because a failing check returns at once. The seam is not
    // tied to this folder, and its lambda refers to a local variable that is gone when the test
    // ends.
    RecordFile::setWriteSeam({});
    QCOMPARE(r.status, Status::WriteFailed);
    // All or nothing: the first list is put back too.
    QCOMPARE(r.message, QString("bu1.dat: Datenträger voll. Geschrieben: nichts."));
    QCOMPARE(word_lists::read(here(), 1, 2).pairs.size(), 0);
    // The list whose write stopped is as it was, name and all.
    QCOMPARE(word_lists::read(here(), 1, 3).pairs.size(), 0);
    // List 3 shows its default name again, so the header is restored along with the pairs.
    QCOMPARE(word_lists::read(here(), 1, 3).name, QByteArray("Liste: 3"));
}

void TestImport::sameNamedListsComeBackApart_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("CSV") << int(exchange::Format::Csv);
    QTest::newRow("TSV") << int(exchange::Format::Tsv);
    QTest::newRow("CSV for Excel") << int(exchange::Format::CsvExcel);
}

// Four lists, two neighbours of one name and a third of it further on: the
// own export's list numbers give back four, not two.
void TestImport::sameNamedListsComeBackApart()
{
    QFETCH(int, format);
    QByteArray exported;
    QList<word_lists::WordList> before;
    {
        WorkDir dir;
        writeSettings("Spanisch");
        const QByteArray names[] = {"Tiere", "Tiere", "Farben", "Tiere"};
        const int lists[] = {1, 2, 3, 5};
        // The lists get 2, 3, 4 and 5 pairs with a prefix of their own, so lists that were merged
        // or swapped would differ in size and words even where the names agree.
        for (int i = 0; i < 4; ++i) {
            putPairs(2, lists[i], numbered(i + 2, "w" + QByteArray::number(i) + "-"));
            word_lists::rename(here(), 2, lists[i], names[i]);
        }
        before = filled(2);
        const exchange::ExportResult result = exchange::exportWords(here(), {2, 0, exchange::Format(format)});
        QVERIFY(result.ok);
        exported = result.bytes;
    }
    WorkDir fresh;
    const ImportResult result =
        exchange::importBytes(here(), exported, "spanisch.csv", ImportRequest{1, 0, false, {}, {}, false});
    QCOMPARE(result.status, Status::Done);
    // List 4 was empty in the source, so list 5 moves up to 4 while the first three keep their
    // numbers.
    QCOMPARE(result.lists, (QList<int>{1, 2, 3, 4}));
    const QList<word_lists::WordList> after = filled(1);
    QCOMPARE(after.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        // The names must come back as they were: the second and fourth list are again plain
        // \"Tiere\", with no number added as a continuation would get.
        QCOMPARE(after[i].name, before[i].name);
        QCOMPARE(after[i].pairs, before[i].pairs);
    }
}

// 98 pairs fill one list exactly: with one empty list left they fit, one more does not.
void TestImport::theLastEmptyListTakesAFullLesson()
{
    WorkDir dir;
    // One pair is enough to make a list count as taken. Lists 1 to 97 are filled this way in a
    // single call, which leaves list 98 as the only empty one.
    QList<word_lists::Addition> full;
    for (int list = 1; list <= 97; ++list)
        full.append({list, {{"a", "b"}}, "voll"});
    word_list::create(word_list::fileName(1));
    word_lists::appendMany(here(), 1, full);
    const ImportResult r =
        exchange::importBytes(here(), csvLessons({{"A", 98}}), "f.csv", {1, 0, false, {}, {}, false});
    QCOMPARE(r.status, Status::Done);
    QCOMPARE(r.lists, QList<int>{98});
    QCOMPARE(word_lists::read(here(), 1, 98).pairs.size(), 98);
    // A new folder with the same 97 lists, since the first import has used up list 98. 99 pairs
    // would need two lists.
    WorkDir again;
    word_list::create(word_list::fileName(1));
    word_lists::appendMany(here(), 1, full);
    QCOMPARE(
        exchange::importBytes(here(), csvLessons({{"A", 99}}), "f.csv", {1, 0, false, {}, {}, false}).status,
        Status::NoRoom);
}

// No window is needed here either, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
