// The data files byte for byte, and every failure text from a real fault.

#include "fixture.h"
#include "model/cp1252.h"
#include "store/folder_files.h"
#include "store/journal.h"
#include "store/record_file.h"
#include "store/settings_file.h"
#include "store/word_list_file.h"

#include <QDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace {

// Builds a settings record by hand, so that the store's own encoder is checked against bytes it
// had no part in. Four 4-byte numbers, low byte first, fill 0 to 15; three 31-byte text slots
// begin at 16, 47 and 78; the last ends at 108, and three zero bytes bring the size to 112.
QByteArray settingsBytes(int sprak, int kap1, int kap2, int kap3, const QByteArray& n1, const QByteArray& n2,
                         const QByteArray& n3)
{
    QByteArray b(112, '\0');
    // The cast to unsigned gives negative values defined bits: -1 becomes four bytes of 0xFF,
    // which the range test relies on.
    auto put = [&](int off, int v) {
        for (int i = 0; i < 4; ++i)
            b[off + i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    };
    put(0, sprak);
    put(4, kap1);
    put(8, kap2);
    put(12, kap3);
    // A slot is one length byte and up to 30 bytes of text. Nothing is cut here, so a longer text
    // would run into the next slot. Replacing as many bytes as are put in keeps the record at 112.
    auto str = [&](int off, const QByteArray& s) {
        b[off] = char(s.size());
        b.replace(off + 1, s.size(), s);
    };
    str(16, n1);
    str(47, n2);
    str(78, n3);
    return b;
}

// Turns the outcome of a call into a text that can be compared. Only InOutError is caught; another
// exception type passes through and fails the test. A call that succeeds gives a text that matches
// none of the expected failures.
QString failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const InOutError& e) {
        return QString::fromLatin1(e.what());
    }
    return QStringLiteral("(no failure)");
}

}  // namespace

// The tests name their files relative to the current folder. Signal handling, the file size limit
// and the seams hold for the whole process, so a test that changes a limit or a seam puts it back
// before it compares results: a failed comparison returns at once and would leave the change to
// the tests after it.
class TestStore : public QObject {
    Q_OBJECT
private slots:
    // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignored, the
    // write fails with an error instead, which fullMediumGivesDiskFull needs.
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }

    void createdWordListFileIsExact()
    {
        WorkDir dir;
        QList<QByteArray> names;
        word_list::create(word_list::fileName(2), [&](const QByteArray& n) { names << n; });
        const QByteArray all = fileBytes("bu2.dat");
        // 10000 records of 68 bytes.
        QCOMPARE(all.size(), 680000);
        // The callback hears of lists 1 to 98 only, though the file also holds headers for 0 and
        // 99, as the records checked below show.
        QCOMPARE(names.size(), 98);
        QCOMPARE(names.first(), QByteArray("Liste: 1"));
        QCOMPARE(names.last(), QByteArray("Liste: 98"));

        // Record 0: count 0, "Liste: 0", 30 spaces, zero padding.
        QByteArray rec0(68, '\0');
        // Byte 4 is the first text's length and byte 35 the second's, each followed by 30 bytes of
        // room. The second text ends at byte 65, which leaves 66 and 67 as padding.
        rec0[4] = 8;
        rec0.replace(5, 8, "Liste: 0");
        rec0[35] = 30;
        rec0.replace(36, 30, QByteArray(30, ' '));
        QCOMPARE(all.left(68), rec0);
        // A pair slot repeats its header byte for byte.
        QCOMPARE(all.mid(101 * 68, 68), all.mid(100 * 68, 68));
        // A list takes 100 records, so the number in the header is the record number divided by
        // 100: 100 gives 1, 9999 gives 99.
        QCOMPARE(recordOf("bu2.dat", 100).Sve, QByteArray("Liste: 1"));
        QCOMPARE(recordOf("bu2.dat", 9999).Sve, QByteArray("Liste: 99"));
        QCOMPARE(recordOf("bu2.dat", 9999).For, QByteArray(30, ' '));
        QCOMPARE(recordOf("bu2.dat", 5050).Ntal, 0);
    }

    void settingsDefaultsAndRoundTrip()
    {
        WorkDir dir;
        bool created = false;
        TSettingsRec rec = settingsHere(&created);
        QVERIFY(created);
        QCOMPARE(fileBytes("agen.dat"), settingsBytes(1, 1, 1, 1, "Sprache A", "Sprache B", "Sprache C"));

        rec.Sprak = 3;
        rec.Kap2 = 98;
        rec.Namn3 = QByteArray(40, 'x');  // cut to 30 when stored
        rec.Namn1 = "";
        settings_file::write("agen.dat", rec);
        // The file exists by now, so this call must read it and set the flag back to false.
        const TSettingsRec back = settingsHere(&created);
        QVERIFY(!created);
        QCOMPARE(back.Sprak, 3);
        QCOMPARE(back.Kap2, 98);
        QCOMPARE(back.Namn3, QByteArray(30, 'x'));
        QCOMPARE(back.Namn1, QByteArray());
        QCOMPARE(fileBytes("agen.dat").size(), 112);
    }

    void unusedBytesAreIgnored()
    {
        WorkDir dir;
        QByteArray clean = settingsBytes(2, 5, 6, 7, "Spanisch", "Latein", "");
        QByteArray noisy = clean;
        // Starts just past the text and runs to the slot's end. "Spanisch" has length 8, so k goes
        // from 9 to 30 and bytes 25 to 46 are overwritten; the empty third name has all 30 of its
        // bytes filled.
        for (int i : {16, 47, 78})
            for (int k = noisy[i] + 1; k < 31; ++k)
                noisy[i + k] = char(0xA5 ^ k);
        // The padding behind the third slot, which ends at byte 108.
        noisy[109] = noisy[110] = noisy[111] = char(0xFF);
        QVERIFY(noisy != clean);
        QCOMPARE(settings_file::decode(noisy), settings_file::decode(clean));

        TWordRec pair{3, "Haus", "casa"};
        QByteArray w = word_list::encode(pair);
        // "Haus" lies in bytes 5 to 8, so 9 to 34 are the unused rest of its slot. "casa" ends at
        // byte 39, and the next loop fills what follows it, the record's padding included.
        for (int i = 9; i < 35; ++i)
            w[i] = char(i);
        for (int i = 40; i < 68; ++i)
            w[i] = char(0xEE);
        QCOMPARE(word_list::decode(w), pair);
    }

    // The two kinds of number are mended differently. A language outside 1 to 3 or a chapter
    // outside 1 to 98 falls back to 1, while a count goes to the nearest end of 0 to 99: 100
    // becomes 99, -7 becomes 0. Length bytes above 30 count as 30.
    void outOfRangeValuesAreBroughtIntoRange_data()
    {
        QTest::addColumn<int>("sprak");
        QTest::addColumn<int>("kap");
        QTest::addColumn<int>("ntal");
        QTest::addColumn<int>("lengthByte");
        QTest::addColumn<int>("wantSprak");
        QTest::addColumn<int>("wantKap");
        QTest::addColumn<int>("wantNtal");
        QTest::addColumn<int>("wantLength");
        QTest::newRow("in range") << 3 << 98 << 98 << 30 << 3 << 98 << 98 << 30;
        QTest::newRow("zero") << 0 << 0 << 0 << 0 << 1 << 1 << 0 << 0;
        QTest::newRow("too big") << 4 << 99 << 100 << 31 << 1 << 1 << 99 << 30;
        // A length byte of 255 is -1 when read as a signed char; the wanted 30 holds only if it is
        // read as unsigned.
        QTest::newRow("negative") << -1 << -5 << -7 << 255 << 1 << 1 << 0 << 30;
    }
    void outOfRangeValuesAreBroughtIntoRange()
    {
        QFETCH(int, sprak);
        QFETCH(int, kap);
        QFETCH(int, ntal);
        QFETCH(int, lengthByte);
        QByteArray s = settingsBytes(sprak, kap, kap, kap, "", "", "");
        s[16] = char(lengthByte);
        const TSettingsRec rec = settings_file::decode(s);
        QTEST(int(rec.Sprak), "wantSprak");
        QTEST(int(rec.Kap1), "wantKap");
        QTEST(int(rec.Kap3), "wantKap");
        QTEST(int(rec.Namn1.size()), "wantLength");

        QByteArray w = word_list::encode(TWordRec{0, "", ""});
        // The raw values are patched in after encoding, so that decode meets them whatever encode
        // does with such numbers.
        for (int i = 0; i < 4; ++i)
            w[i] = char((uint32_t(ntal) >> (8 * i)) & 0xFF);
        w[4] = char(lengthByte);
        w[35] = char(lengthByte);
        const TWordRec rec2 = word_list::decode(w);
        QTEST(int(rec2.Ntal), "wantNtal");
        QTEST(int(rec2.Sve.size()), "wantLength");
        QTEST(int(rec2.For.size()), "wantLength");
    }

    void textsAreCutTo30Bytes()
    {
        // One text is a byte too long and the other exactly fills its slot, so both sides of the
        // limit are covered.
        const QByteArray w = word_list::encode(TWordRec{1, QByteArray(31, 'a'), QByteArray(30, 'b')});
        QCOMPARE(w.size(), 68);
        QCOMPARE(int(uchar(w[4])), 30);
        QCOMPARE(word_list::decode(w).Sve, QByteArray(30, 'a'));
        QCOMPARE(word_list::decode(w).For, QByteArray(30, 'b'));
    }

    void readThenWriteWritesTheNextRecord()
    {
        WorkDir dir;
        word_list::create(word_list::fileName(1));
        WordListFile f;
        f.open(word_list::fileName(1));
        // Reading record 100 moves the position to 101, so the write lands there and the header at
        // 100 must stay as it was.
        f.seek(100);
        QCOMPARE(f.read().Sve, QByteArray("Liste: 1"));
        f.write(TWordRec{1, "Hund", "perro"});
        f.close();
        QCOMPARE(recordOf("bu1.dat", 101), (TWordRec{1, "Hund", "perro"}));
        QCOMPARE(recordOf("bu1.dat", 100).Sve, QByteArray("Liste: 1"));
        QCOMPARE(fileBytes("bu1.dat").size(), 680000);
    }

    // Writing settings replaces the first 112 bytes in place. Truncating the file or making it
    // anew would lose the tail.
    void longerSettingsFileKeepsItsTail()
    {
        WorkDir dir;
        const QByteArray tail("tail bytes that belong to nobody");
        writeBytes("agen.dat", settingsBytes(2, 3, 4, 5, "A", "B", "C") + tail);
        TSettingsRec rec = settingsHere(nullptr);
        QCOMPARE(rec.Kap3, 5);
        rec.Namn2 = "Latein";
        settings_file::write("agen.dat", rec);
        const QByteArray after = fileBytes("agen.dat");
        QCOMPARE(after.size(), 112 + tail.size());
        QCOMPARE(after.mid(112), tail);
        QCOMPARE(settings_file::decode(after).Namn2, QByteArray("Latein"));
    }

    void failureTexts()
    {
        WorkDir dir;
        RecordFile f(68);
        QCOMPARE(failureOf([&] { f.open("bu1.dat"); }), QStringLiteral("File not found"));

        writeBytes("bu2.dat", QByteArray(100, 'x'));  // one whole record and a part
        // The first read takes bytes 0 to 67. Only 32 remain for the second, and a part of a
        // record counts as the end of the file.
        QCOMPARE(failureOf([&] {
                     f.open("bu2.dat");
                     f.seek(0);
                     f.read();
                     f.read();
                 }),
                 QStringLiteral("Read beyond end of file"));
        f.close();

        // A folder under a data file's name counts as existing, but can be neither opened nor
        // replaced by a new list.
        QVERIFY(QDir().mkdir("bu3.dat"));
        QVERIFY(RecordFile::exists("bu3.dat"));
        QCOMPARE(failureOf([&] { f.open("bu3.dat"); }), QStringLiteral("File access denied"));
        QCOMPARE(failureOf([&] { word_list::create(word_list::fileName(3)); }),
                 QStringLiteral("File access denied"));
        // The last open failed, so f has no file, and seeking gives error 103.
        QCOMPARE(failureOf([&] { f.seek(0); }), QStringLiteral("I/O error 103"));
    }

    // A failure names its file: the window keeps the designed texts for the
    // data files and their journal and names every other file; the German
    // text names each.
    void failureNamesItsFile()
    {
        WorkDir dir;
        // Taken before the cases are built, because the journal case captures it by value.
        const QString folder = QDir::currentPath();
        struct Case {
            const char* what;
            std::function<void()> fail;
            QString window;
            QString german;
        };
        // The cases run in order in one folder and leave their files behind. The fourth needs
        // agen.dat still missing, so no case before it may create that file.
        const Case cases[] = {
            {"a data file missing", [] { RecordFile(112).open("agen.dat"); }, "File not found",
             "agen.dat: nicht gefunden"},
            {"a data file cut short",
             [] {
                 writeBytes("bu1.dat", QByteArray(10, 'x'));
                 WordListFile f;
                 f.open("bu1.dat");
                 f.readAt(0);
             },
             "Read beyond end of file", "bu1.dat: zu kurz, die Datei ist beschädigt"},
            {"the lock's place a folder",
             [] {
                 QDir().mkdir("wortquell.lock");
                 folder_files::Lock("wortquell.lock", std::chrono::milliseconds(0), {});
             },
             "wortquell.lock: File access denied", "wortquell.lock: Zugriff verweigert"},
            {"a data file made where its temporary name is a folder",
             [] {
                 // The failure happens at the temporary name, yet the message must name agen.dat,
                 // the file that was asked for.
                 QDir().mkdir("agen.dat.new");
                 settings_file::create("agen.dat");
             },
             "File access denied", "agen.dat: Zugriff verweigert"},
            {"the history missing", [] { RecordFile(1).open("lernverlauf.tsv"); },
             "lernverlauf.tsv: File not found", "lernverlauf.tsv: nicht gefunden"},
            {"the journal on a full medium",
             [folder] {
                 // Lets no byte of any write through. A commit writes its journal before the data,
                 // so the error names the journal and not bu2.dat.
                 RecordFile::setWriteSeam([](qint64, qint64) { return 0; });
                 Transaction change(folder);
                 change.write("bu2.dat", 0, "x");
                 change.commit();
             },
             "Disk full", "wortquell.journal: Datenträger voll"},
            {"a file never opened", [] { RecordFile(68).seek(0); }, "I/O error 103",
             "Ein-/Ausgabefehler 103"},
        };
        for (const Case& c : cases) {
            QString window = QStringLiteral("(no failure)");
            QString german;
            try {
                c.fail();
            } catch (const InOutError& e) {
                window = QString::fromUtf8(e.what());
                german = e.german();
                QCOMPARE(e.text(Voice::Window), window);
            }
            // A case that throws never gets to clear its own seam, so it is cleared here after
            // each one.
            RecordFile::setWriteSeam({});
            QVERIFY2(window == c.window, qPrintable(QStringLiteral("%1: %2").arg(c.what, window)));
            QVERIFY2(german == c.german, qPrintable(QStringLiteral("%1: %2").arg(c.what, german)));
        }
        QCOMPARE(madeText("agen.dat", Voice::Window), "The file agen.dat is re-created");
        QCOMPARE(madeText("bu2.dat", Voice::Window), "the file bu2.dat re-created");
        QCOMPARE(madeText("bu2.dat", Voice::CommandLine), "Die Datei bu2.dat wurde angelegt.");
    }

    void fullMediumGivesDiskFull()
    {
        WorkDir dir;
        // Made before the limit is set, since its 680000 bytes are far over it.
        word_list::create(word_list::fileName(1));
        rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Only the soft limit is lowered, so the process may raise it again without privileges.
        // 100000 bytes hold 1470 records (99960 bytes) and 40 bytes of the next, so a write can
        // stop inside a record.
        small.rlim_cur = 100000;  // no file may grow past this, and 100000 is no whole record
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString failure = failureOf([] {
            WordListFile f;
            f.open(word_list::fileName(1));
            // Record 10000 would start at byte 680000, right at the file's end and beyond the
            // limit.
            f.writeAt(10000, TWordRec{1, "a", "b"});
        });
        QString creation = failureOf([] { word_list::create(word_list::fileName(2)); });
        QString growing = failureOf([] {
            RecordFile f(68);
            f.create("bu3.dat");
            // 136000 bytes in one call: the limit cuts the write after it has begun, which tests
            // that the part already written is taken back.
            f.writeRecords(QByteArray(2000 * 68, 'x'));
        });
        // Restored before the comparisons, as a failing one leaves the function.
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(failure, QStringLiteral("Disk full"));
        QCOMPARE(creation, QStringLiteral("Disk full"));
        QCOMPARE(growing, QStringLiteral("Disk full"));
        QCOMPARE(fileBytes("bu1.dat").size(), 680000);
        // A word-list file left half made would fail every later load: it goes.
        QVERIFY(!RecordFile::exists("bu2.dat"));
        // A write cut short is taken back whole: the records are as before.
        QVERIFY(RecordFile::exists("bu3.dat"));
        QCOMPARE(fileBytes("bu3.dat").size(), 0);
        QVERIFY(!RecordFile::exists("bu2.dat.new"));
    }

    // A new file is put in place by a link, or where the file system has no
    // hard links by a rename that refuses to replace: either way a file that
    // appeared while it was being made stays as it is.
    void aNewFileNeverReplacesOne_data()
    {
        // The error number the seam reports for the link; 0 lets it go through.
        QTest::addColumn<int>("linkFails");
        QTest::addColumn<bool>("appears");
        QTest::newRow("linked") << 0 << false;
        QTest::newRow("linked, a file appeared meanwhile") << 0 << true;
        QTest::newRow("no hard links") << EPERM << false;
        QTest::newRow("no hard links, a file appeared meanwhile") << EPERM << true;
    }
    void aNewFileNeverReplacesOne()
    {
        QFETCH(int, linkFails);
        QFETCH(bool, appears);
        WorkDir dir;
        int links = 0;
        folder_files::setLinkSeam([&links, linkFails] { return ++links, linkFails; });
        // The callback fills the temporary file. Writing agen.dat inside it puts the rival file
        // there after the making has begun and before the new file is put in place.
        const bool placed = folder_files::makeWhole("agen.dat", [appears](const QString& temporary) {
            writeBytes(temporary, "neu");
            if (appears)
                writeBytes("agen.dat", "schon da");
        });
        folder_files::setLinkSeam({});
        // The link is tried once in every row; EPERM leads to the rename, not to a second try.
        QCOMPARE(links, 1);
        QCOMPARE(placed, !appears);
        // Comparing the whole folder also shows that no temporary file is left, whether the new
        // file was placed or not.
        QCOMPARE(folderBytes(), (QMap<QString, QByteArray>{{"agen.dat", appears ? "schon da" : "neu"}}));
    }

    void cp1252RoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = cp1252::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text[0x80], QChar(0x20AC));
        // cp1252 assigns no character to 0x81. It decodes to the code point of the same number,
        // which is what lets all 256 bytes survive the round trip.
        QCOMPARE(text[0x81], QChar(0x81));
        QCOMPARE(text[0xC7], QChar(u'Ç'));
        QCOMPARE(cp1252::encode(text), all);
        // Characters outside cp1252 become one question mark each, the emoji too, though it takes
        // two QChars. The expected literal is split after \xDF because the "e" that follows would
        // be read as another hex digit.
        QCOMPARE(cp1252::encode(QStringLiteral("Grüße €—ł😀")), QByteArray("Gr\xFC\xDF"
                                                                          "e \x80\x97??"));
    }
};

// The test class is defined in this source file, so its moc output has to be included here.
QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
