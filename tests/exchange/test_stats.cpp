// `wortquell stats` on the real program: each pair's row beside the memory a
// replay of the same history gives, the filter by list, the data folder left
// as it was, unreadable history lines named, and missing files refused as the
// export refuses them.

#include "exchange/stats.h"
#include "fixture.h"
#include "model/history.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QTimeZone>

namespace {

// What one run of the program left behind. Standard output stays as raw bytes so that tests can
// compare its encoding exactly; the messages are decoded from UTF-8.
struct Run {
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs the program to its end and collects its result. The child inherits the working directory
// and the rest of the environment, but neither display variable, so the commands must work without
// a graphical session.
Run wortquell(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(WORTQUELL_BINARY), args);
    // False means that a minute has passed or that the program could not be started. qFatal then
    // ends the whole test program, since no later check could mean anything.
    if (!p.waitForFinished(60000))
        qFatal("wortquell did not finish");
    Run r;
    // A crash gives -1, which neither the tests for success (0) nor those for refusal (1) can
    // mistake for a proper exit.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Nine column names in UTF-8, without a line end, which the tests add themselves. A hex escape
// takes in every hex digit that follows, so a letter from a to f or a digit right after one would
// need a split literal.
const QByteArray kHeader =
    "Liste\tZeile\tDeutsch\tFremdwort\tWiederholungen\tFehler\tStabilit\xC3\xA4t\t"
    "Schwierigkeit\tF\xC3\xA4llig";

// Day 0 is 1 November 2026, so day 3 is 4 November at 09:30. The fixed offset of one hour keeps
// the dates independent of the time zone of the machine, and "minute" sets apart answers of the
// same day.
history::Answer answer(int day, int language, const QByteArray& native, const QByteArray& foreign, bool right,
                       int minute = 30, Direction direction = Direction::ToForeign)
{
    const QDateTime morning(QDate(2026, 11, 1).addDays(day), QTime(9, minute), QTimeZone(3600));
    return history::Answer::at(morning, language, native, foreign, right, direction);
}

// The row's last five fields as the model's own replay gives them.
QByteArray memoryFields(const history::Memory& memory, int language, const QByteArray& native,
                        const QByteArray& foreign, Direction direction = Direction::ToForeign)
{
    // Looks the pair up by its stored bytes and its direction. A pair without answers ends the
    // test program here, so rows for unpractised pairs are written out by hand as two zeros and
    // three empty fields.
    const history::PairState* s = memory.find(language, native, foreign, direction);
    if (!s)
        qFatal("no memory of %s", native.constData());
    // The due date is the last review plus the card's interval in days. Stability and difficulty
    // are fixed at four decimals, and the program's text has to match to the last digit.
    return QByteArray::number(s->reviews) + '\t' + QByteArray::number(s->agains) + '\t' +
           QByteArray::number(s->card.stability, 'f', 4) + '\t' +
           QByteArray::number(s->card.difficulty, 'f', 4) + '\t' +
           s->lastReview.addDays(s->card.interval).toString("yyyy-MM-dd").toLatin1();
}

}  // namespace

class TestStats : public QObject {
    Q_OBJECT
private slots:
    void everyPairOfTheLanguage();
    void eachDirectionItsOwnRows();
    void unreadableHistoryLines();
    void unreadableLinesKeptShort_data();
    void unreadableLinesKeptShort();
    void missingFilesAsTheExport_data();
    void missingFilesAsTheExport();
    void wordsAsTheTsvExportWritesThem();
};

void TestStats::everyPairOfTheLanguage()
{
    WorkDir dir;
    here().makeSettings();
    // Words are stored as Windows-1252, where ü is the single byte FC; the expected output below
    // has the two UTF-8 bytes C3 BC instead.
    putPairs(1, 2, {{"Hund", "dog"}, {"gr\xFCn", "green"}, {"Katze", "cat"}});
    putPairs(1, 5, {{"Haus", "house"}, {"Hund", "dog"}});  // the dog again: one memory
    const QList<history::Answer> answers = {
        answer(0, 1, "Hund", "dog", true),
        answer(0, 1, "Hund", "dog", false, 31),  // the day's second: not counted
        answer(3, 1, "Hund", "dog", false),
        answer(9, 1, "Hund", "dog", true),
        answer(1, 1, "Katze", "cat", true),
        answer(2, 2, "Haus", "house", false),  // another language's house
        answer(4, 1, "Katze", "cat", true),
    };
    // The history file and the replay below come from the same answers, so a difference in the
    // output lies in how the program reads, matches or prints them.
    writeBytes(history::kFileName, history::format(answers));
    history::Memory memory;
    memory.replay(answers);
    // Taken after the last write of the setup, so the comparison at the end covers just the runs
    // of the program.
    const auto before = folderBytes();

    const Run all = wortquell({"stats", "--language", "1"});
    QCOMPARE(all.code, 0);
    QVERIFY2(all.err.isEmpty(), qPrintable(all.err));
    const QByteArray dog = memoryFields(memory, 1, "Hund", "dog");
    QVERIFY(dog.startsWith("3\t1\t"));  // three days, one of them wrong
    // Rows follow list number, then line. "Haus" has zeros because its answer belongs to language
    // 2, and "Hund" shows the same memory in both lists. The closing empty element comes from
    // splitting after the final line end.
    const QList<QByteArray> expected = {
        kHeader,
        "2\t1\tHund\tdog\t" + dog,
        "2\t2\tgr\xC3\xBCn\tgreen\t0\t0\t\t\t",
        "2\t3\tKatze\tcat\t" + memoryFields(memory, 1, "Katze", "cat"),
        "5\t1\tHaus\thouse\t0\t0\t\t\t",
        "5\t2\tHund\tdog\t" + dog,
        "",
    };
    QCOMPARE(all.out.split('\n'), expected);

    const Run one = wortquell({"stats", "--language", "1", "--list", "5"});
    QCOMPARE(one.code, 0);
    QCOMPARE(one.out, kHeader + "\n5\t1\tHaus\thouse\t0\t0\t\t\t\n5\t2\tHund\tdog\t" + dog + "\n");
    // An empty list: the header alone.
    QCOMPARE(wortquell({"stats", "--language", "1", "--list", "3"}).out, kHeader + "\n");
    QCOMPARE(folderBytes(), before);
}

void TestStats::eachDirectionItsOwnRows()
{
    // Known one way, forgotten the other; a pair of equal words has two memories too.
    WorkDir dir;
    here().makeSettings();
    putPairs(1, 1, {{"Hund", "dog"}, {"Bus", "Bus"}, {"Katze", "cat"}});
    const auto back = Direction::ToNative;
    // Back to German, "Hund" is wrong on days 0 and 1, which gives 2 reviews and 2 failures; the
    // other way it is right on days 0 and 3, giving 2 and 0. For "Bus" both words are equal, so
    // the direction alone keeps its two memories apart.
    const QList<history::Answer> answers = {
        answer(0, 1, "Hund", "dog", true),      answer(0, 1, "Hund", "dog", false, 31, back),
        answer(3, 1, "Hund", "dog", true),      answer(1, 1, "Hund", "dog", false, 30, back),
        answer(0, 1, "Bus", "Bus", false, 32),  answer(0, 1, "Bus", "Bus", true, 33, back),
        answer(2, 1, "Katze", "cat", true, 30),
    };
    writeBytes(history::kFileName, history::format(answers));
    history::Memory memory;
    memory.replay(answers);
    const QByteArray dogBack = memoryFields(memory, 1, "Hund", "dog", back);
    QVERIFY(dogBack.startsWith("2\t2\t"));
    // F selects the rows for answers towards the native word. "Katze" was asked in the other
    // direction only, so it has zeros here and a full memory under D.
    const Run f = wortquell({"stats", "--language", "1", "--direction", "F"});
    QCOMPARE(f.code, 0);
    QCOMPARE(f.out, kHeader + "\n1\t1\tHund\tdog\t" + dogBack + "\n1\t2\tBus\tBus\t" +
                        memoryFields(memory, 1, "Bus", "Bus", back) + "\n1\t3\tKatze\tcat\t0\t0\t\t\t\n");
    const QByteArray d = kHeader + "\n1\t1\tHund\tdog\t" + memoryFields(memory, 1, "Hund", "dog") +
                         "\n1\t2\tBus\tBus\t" + memoryFields(memory, 1, "Bus", "Bus") +
                         "\n1\t3\tKatze\tcat\t" + memoryFields(memory, 1, "Katze", "cat") + "\n";
    QVERIFY(d.contains("\tdog\t2\t0\t"));
    QCOMPARE(wortquell({"stats", "--language", "1", "--direction", "D"}).out, d);
    // Without the option the output must equal that of D.
    QCOMPARE(wortquell({"stats", "--language", "1"}).out, d);
}

void TestStats::unreadableHistoryLines()
{
    WorkDir dir;
    here().makeSettings();
    putPairs(1, 1, {{"Hund", "dog"}});
    const QByteArray good = history::format({answer(0, 1, "Hund", "dog", true)});
    // Line by line: 1 good, 2 "kaputt", 3 a comment, 4 a good line cut after 20 bytes, 5 good, 6
    // one with an empty first field. The comment is not reported but still counts, which gives 2,
    // 4 and 6.
    const QByteArray bytes = good + "kaputt\n# a comment\n" + good.left(20) + "\n" +
                             history::format({answer(5, 1, "Hund", "dog", false)}) + "\t4\tx\ty\t1\n";
    writeBytes(history::kFileName, bytes);
    const Run r = wortquell({"stats", "--language", "1"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString("lernverlauf.tsv: Zeilen 2, 4 und 6 nicht lesbar, übergangen.\n"));
    QVERIFY2(r.out.contains("\n1\t1\tHund\tdog\t2\t1\t"), r.out.constData());  // the good lines counted
    QCOMPARE(fileBytes(history::kFileName), bytes);
}

void TestStats::unreadableLinesKeptShort_data()
{
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QString>("message");
    QTest::newRow("one") << QList<int>{7} << "lernverlauf.tsv: Zeile 7 nicht lesbar, übergangen.";
    QTest::newRow("two") << QList<int>{3, 12} << "lernverlauf.tsv: Zeilen 3 und 12 nicht lesbar, übergangen.";
    // The second list receives only 11 to 13; the last row joins both. Ten numbers are still
    // written out in full, while thirteen show the first ten and "3 weitere".
    QList<int> ten, thirteen;
    for (int i = 1; i <= 13; ++i)
        (i <= 10 ? ten : thirteen) << i;
    QTest::newRow("ten")
        << ten << "lernverlauf.tsv: Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9 und 10 nicht lesbar, übergangen.";
    QTest::newRow("thirteen")
        << ten + thirteen
        << "lernverlauf.tsv: Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 und 3 weitere nicht lesbar, übergangen.";
}

void TestStats::unreadableLinesKeptShort()
{
    QFETCH(QList<int>, lines);
    QFETCH(QString, message);
    QCOMPARE(exchange::unreadableLines(lines), message);
}

void TestStats::missingFilesAsTheExport_data()
{
    QTest::addColumn<bool>("settings");
    QTest::addColumn<int>("language");
    // Without makeSettings the settings file is missing although the word list exists. In the
    // second row the settings exist, but the pairs were stored for language 1, so language 2 has
    // no word file.
    QTest::newRow("no agen.dat") << false << 1;
    QTest::newRow("no bu2.dat") << true << 2;
}

void TestStats::missingFilesAsTheExport()
{
    QFETCH(bool, settings);
    QFETCH(int, language);
    WorkDir dir;
    putPairs(1, 1, {{"Hund", "dog"}});
    if (settings)
        here().makeSettings();
    writeBytes(history::kFileName, history::format({answer(0, 1, "Hund", "dog", true)}));
    const auto before = folderBytes();
    const QString l = QString::number(language);
    const Run stats = wortquell({"stats", "--language", l});
    // The export runs in the same folder and serves as the measure: exit code and message must
    // match, and neither command may create the missing file.
    const Run exported = wortquell({"export", "--language", l});
    QCOMPARE(stats.code, 1);
    QCOMPARE(stats.code, exported.code);
    QVERIFY2(stats.err.contains("fehlt im Datenordner"), qPrintable(stats.err));
    QCOMPARE(stats.err, exported.err);
    QVERIFY(stats.out.isEmpty());
    QCOMPARE(folderBytes(), before);
}

// A tab or line break in a stored word (the program never writes one) becomes
// a space, reported, exactly as the TSV export does it.
void TestStats::wordsAsTheTsvExportWritesThem()
{
    WorkDir dir;
    here().makeSettings();
    putPairs(1, 4, {{"mit\tTab", "with\r\nbreak"}, {"gut", "good"}});
    writeBytes(history::kFileName, history::format({answer(0, 1, "mit\tTab", "with\r\nbreak", true)}));
    const Run stats = wortquell({"stats", "--language", "1", "--list", "4"});
    const Run tsv = wortquell({"export", "--language", "1", "--list", "4", "--format", "tsv"});
    QCOMPARE(stats.code, 0);
    QVERIFY(!stats.err.isEmpty());
    QCOMPARE(stats.err, tsv.err);
    QList<QByteArray> rows = stats.out.split('\n');
    QCOMPARE(rows.size(), 4);  // header, two pairs, the last line end
    QList<QByteArray> words;
    for (int i = 1; i <= 2; ++i) {
        const QList<QByteArray> fields = rows[i].split('\t');
        // A tab left inside a word would raise the number of fields above nine.
        QCOMPARE(fields.size(), 9);
        words << fields[2] + '\t' + fields[3];
    }
    // Apart from the words, the TSV export writes no header and no further columns, so the two
    // word fields of the stats rows must rebuild its whole output.
    QCOMPARE(words.join('\n') + '\n', tsv.out);
    // Carriage return and line feed are replaced one by one, hence the two spaces in "with
    // break".
    QVERIFY(
        rows[1].startsWith("4\t1\tmit Tab\twith  break\t1\t0\t"));  // its memory found by the stored words
}

QTEST_GUILESS_MAIN(TestStats)
#include "test_stats.moc"
