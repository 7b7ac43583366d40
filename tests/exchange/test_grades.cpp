// The learning history in the KVTML export: a reviewed pair's foreign word
// carries KDE's grade, a new pair none; the import reads no grade and makes
// no history; the other formats stay as they were.

#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "exchange/kvtml.h"
#include "fixture.h"
#include "model/history.h"
#include "model/word_lists.h"

#include <QTest>
#include <QTimeZone>
#include <QXmlStreamReader>

namespace {

// Sets up word lists and a history file in a temporary folder, exports them and checks the result,
// mostly as bytes or flattened XML. Answers made here are written with history::format under
// history::kFileName, exported reads the folder, and translations reduces the KVTML to short
// strings. Tests that touch files open a WorkDir first and fill it before they export, because
// here() and the writing helpers work on that folder.
history::Answer answer(int day, const QByteArray& native, const QByteArray& foreign, bool right)
{
    // The fixed offset of 7200 seconds keeps the local day the same on every machine. Day 41 is 11
    // April 2026, the date the grade must show.
    const QDateTime evening(QDate(2026, 3, 1).addDays(day), QTime(21, 15), QTimeZone(7200));
    return history::Answer::at(evening, 1, native, foreign, right);
}

// Per entry, per translation: its text, then "grade fromid=…:" and the
// grade's children in document order, as "name=value".
QList<QStringList> translations(const QByteArray& kvtml)
{
    QList<QStringList> out;
    QXmlStreamReader xml(kvtml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("translation"))
            continue;
        QStringList t;
        // This walks the children of one translation and stops at its end tag, so the outer loop
        // goes on with the next translation. Each child has to be read to its end for that to
        // hold.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("text")) {
                t << xml.readElementText();
                continue;
            }
            t << xml.name().toString() + " fromid=" + xml.attributes().value("fromid").toString() + ":";
            while (xml.readNextStartElement())
                t << xml.name().toString() + "=" + xml.readElementText();
        }
        out << t;
    }
    // A parse error also ends the loop above, so without this check a broken export would pass for
    // a shorter one.
    if (xml.hasError())
        qFatal("%s", qPrintable(xml.errorString()));
    return out;
}

// List 0 stands for all lists of the language, any other number for that list alone. A failed
// export ends the program, so callers can use the bytes unchecked.
exchange::ExportResult exported(exchange::Format format, int list = 0)
{
    exchange::ExportRequest request;
    request.language = 1;
    request.list = list;
    request.format = format;
    const exchange::ExportResult result = exchange::exportWords(here(), request);
    if (!result.ok)
        qFatal("%s", qPrintable(result.message));
    return result;
}

}  // namespace

class TestGrades : public QObject {
    Q_OBJECT
private slots:
    void gradeOfInterval_data();
    void gradeOfInterval();
    void reviewedPairsCarryTheirGrade();
    void importReadsNoGrade();
    void otherFormatsUnchanged();
};

void TestGrades::gradeOfInterval_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("grade");
    // Below a day a pair has not reached the first block.
    const QList<QPair<int, int>> edges = {{0, 0},  {1, 1},  {2, 2},  {3, 2},  {4, 3},  {6, 3},  {7, 4},
                                          {13, 4}, {14, 5}, {29, 5}, {30, 6}, {59, 6}, {60, 7}, {500, 7}};
    // The table holds the first and last day of each grade, so a limit moved by one day fails: 13
    // days is still grade 4, 14 is already 5.
    for (const auto& [days, grade] : edges)
        QTest::addRow("%d days", days) << days << grade;
}

void TestGrades::gradeOfInterval()
{
    QFETCH(int, days);
    QFETCH(int, grade);
    QCOMPARE(exchange::gradeOfInterval(days), grade);
}

void TestGrades::reviewedPairsCarryTheirGrade()
{
    WorkDir dir;
    here().makeSettings();
    putPairs(1, 1, {{"Hund", "dog"}, {"neu", "new"}});
    // The same pair in a second list: the history goes by the words, so both places must carry the
    // same grade.
    putPairs(1, 2, {{"Hund", "dog"}});
    QList<history::Answer> answers;
    for (int day : {0, 2, 6, 16})
        answers << answer(day, "Hund", "dog", true);
    // A wrong answer and a right one the day after bring the totals to 6 reviews and 1 error.
    answers << answer(40, "Hund", "dog", false) << answer(41, "Hund", "dog", true);
    writeBytes(history::kFileName, history::format(answers) + "unlesbar\n");
    history::Memory memory;
    // The expected grade comes from replaying the same answers, not from a fixed number, so it
    // follows the scheduler if its intervals change.
    memory.replay(answers);
    const history::PairState* dog = memory.find(1, "Hund", "dog");
    // The pointer is tested first, as the pair might not be found.
    QVERIFY(dog && dog->reviews == 6 && dog->agains == 1);
    const int grade = exchange::gradeOfInterval(dog->card.interval);
    QVERIFY2(grade >= 2, "a block past the first: the interval is read, not a constant");
    // Taken just before the export and compared at the end: exporting must leave the folder's
    // files as they were.
    const auto before = folderBytes();

    const exchange::ExportResult result = exported(exchange::Format::Kvtml);
    const QStringList graded = {
        "dog",     "grade fromid=0:", "currentgrade=" + QString::number(grade),
        "count=6", "errorcount=1",    "date=2026-04-11T00:00:00"};  // the last review's local day
    QCOMPARE(translations(result.bytes),
             (QList<QStringList>{{"Hund"}, graded, {"neu"}, {"new"}, {"Hund"}, graded}));
    QCOMPARE(result.report, QStringList{"lernverlauf.tsv: Zeile 7 nicht lesbar, übergangen."});
    QCOMPARE(folderBytes(), before);
}

void TestGrades::importReadsNoGrade()
{
    QByteArray kvtml;
    {
        WorkDir dir;
        here().makeSettings();
        putPairs(1, 1, {{"Hund", "dog"}, {"Katze", "cat"}});
        writeBytes(history::kFileName, history::format({answer(0, "Hund", "dog", false)}));
        kvtml = exported(exchange::Format::Kvtml).bytes;
    }
    // Makes sure there is a grade in the file; without one the import below would prove nothing.
    QVERIFY(kvtml.contains("<errorcount>1</errorcount>"));
    // A fresh folder, opened after the first one is gone, so a history found later could only come
    // from the import.
    WorkDir empty;
    writeBytes("graded.kvtml", kvtml);
    exchange::ImportRequest request;
    const exchange::ImportResult result =
        exchange::importFile(here(), empty.path() + "/graded.kvtml", request);
    QCOMPARE(result.status, exchange::ImportResult::Status::Done);
    QCOMPARE(word_lists::read(here(), 1, 1).pairs,
             (QList<word_lists::Pair>{{"Hund", "dog"}, {"Katze", "cat"}}));
    QVERIFY(!QFile::exists(history::kFileName));
}

// The history changes the KVTML alone.
void TestGrades::otherFormatsUnchanged()
{
    WorkDir dir;
    here().makeSettings();
    putPairs(1, 3, {{"Hund", "dog"}, {"Katze", "cat"}});
    const QList<exchange::Format> others = {exchange::Format::Csv, exchange::Format::CsvExcel,
                                            exchange::Format::Tsv};
    // These bytes have to be collected before the history is written, as they are what the later
    // exports are measured against.
    QList<QByteArray> without;
    for (exchange::Format f : others)
        without << exported(f).bytes << exported(f, 3).bytes;
    // The unreadable last line is a trap: a format that read the history would report it, as the
    // KVTML export does.
    writeBytes(history::kFileName,
               history::format({answer(0, "Hund", "dog", true), answer(3, "Hund", "dog", false)}) + "x\n");
    QList<QByteArray> with;
    QStringList reports;
    for (exchange::Format f : others) {
        // The same order as in the first round, all lists and then list 3, since the two
        // collections are compared by position.
        for (int list : {0, 3}) {
            const exchange::ExportResult r = exported(f, list);
            with << r.bytes;
            reports << r.report;
        }
    }
    QCOMPARE(with, without);
    QVERIFY(reports.isEmpty());  // the history is not even read
}

QTEST_GUILESS_MAIN(TestGrades)
#include "test_grades.moc"
