// The learning history in the KVTML export: a reviewed pair's foreign word
// carries KDE's grade, asked the other way its German word, a new pair none; the import reads no grade and
// makes no history; the other formats stay as they were.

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

// Every answer is for language 1 and falls at 21:15 in a fixed zone two hours ahead of UTC, so the
// expected dates do not depend on the machine's time zone. Day 0 is 2026-03-01 and day 41 is
// 2026-04-11.
history::Answer answer(int day, const QByteArray& native, const QByteArray& foreign, bool right,
                       Direction direction = Direction::ToForeign)
{
    const QDateTime evening(QDate(2026, 3, 1).addDays(day), QTime(21, 15), QTimeZone(7200));
    return history::Answer::at(evening, 1, native, foreign, right, direction);
}

// Per entry, per translation: its text, then "grade fromid=…:" and the
// grade's children in document order, as "name=value".
QList<QStringList> translations(const QByteArray& kvtml)
{
    // Works in one forward pass: the outer loop stops at a translation's start tag, the inner ones
    // consume its children up to the end tag. A word without a grade gives a list holding just its
    // text.
    QList<QStringList> out;
    QXmlStreamReader xml(kvtml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("translation"))
            continue;
        QStringList t;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("text")) {
                t << xml.readElementText();
                continue;
            }
            // The attribute is read before the next start element is asked for, since the reader
            // holds attributes for the current tag only.
            t << xml.name().toString() + " fromid=" + xml.attributes().value("fromid").toString() + ":";
            while (xml.readNextStartElement())
                t << xml.name().toString() + "=" + xml.readElementText();
        }
        out << t;
    }
    // Malformed XML also ends the loop above, so without this check a broken export would look
    // like a short one. qFatal ends the run, because QCOMPARE's bare return does not fit a
    // function that returns a value.
    if (xml.hasError())
        qFatal("%s", qPrintable(xml.errorString()));
    return out;
}

// List 0 stands for the whole language, any other number for that list alone. A refused export
// ends the run with its message, so callers may use the bytes unchecked.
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

// QTest runs the private slots in the order declared and feeds a slot from the one of the same
// name with _data. The tests that touch files make their own WorkDir, so no history carries over
// from one to the next.
class TestGrades : public QObject {
    Q_OBJECT
private slots:
    void gradeOfInterval_data();
    void gradeOfInterval();
    void reviewedPairsCarryTheirGrade();
    void eachDirectionOnTheWordTyped();
    void importReadsNoGrade();
    void otherFormatsUnchanged();
};

// The rows stand on both sides of each step: 13 days still give 4 and 14 give 5, 59 give 6 and 60
// give 7. 500 days show that the grade stays at 7 from there on.
void TestGrades::gradeOfInterval_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("grade");
    // Below a day a pair has not reached the first block.
    const QList<QPair<int, int>> edges = {{0, 0},  {1, 1},  {2, 2},  {3, 2},  {4, 3},  {6, 3},  {7, 4},
                                          {13, 4}, {14, 5}, {29, 5}, {30, 6}, {59, 6}, {60, 7}, {500, 7}};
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
    // The same pair stands in lists 1 and 2, while the history knows it by language and words
    // alone, so both copies must come out with the same grade.
    putPairs(1, 1, {{"Hund", "dog"}, {"neu", "new"}});
    putPairs(1, 2, {{"Hund", "dog"}});
    QList<history::Answer> answers;
    for (int day : {0, 2, 6, 16})
        answers << answer(day, "Hund", "dog", true);
    // Four right answers, then one wrong and one right, make the six reviews and the single error
    // expected below.
    answers << answer(40, "Hund", "dog", false) << answer(41, "Hund", "dog", true);
    writeBytes(history::kFileName, history::format(answers) + "unlesbar\n");
    // The expected grade comes from replaying the same answers, so the test holds no copy of the
    // scheduler's numbers.
    history::Memory memory;
    memory.replay(answers);
    const history::PairState* dog = memory.find(1, "Hund", "dog");
    QVERIFY(dog && dog->reviews == 6 && dog->agains == 1);
    const int grade = exchange::gradeOfInterval(dog->card.interval);
    QVERIFY2(grade >= 2, "a block past the first: the interval is read, not a constant");
    // Taken after the history is written, so the comparison at the end proves that the export
    // changes no file in the folder.
    const auto before = folderBytes();

    const exchange::ExportResult result = exported(exchange::Format::Kvtml);
    const QStringList graded = {
        "dog",     "grade fromid=0:", "currentgrade=" + QString::number(grade),
        "count=6", "errorcount=1",    "date=2026-04-11T00:00:00"};  // the last review's local day
    // The entries follow list 1, then list 2. \"Hund\" has no grade because it was never asked
    // for.
    QCOMPARE(translations(result.bytes),
             (QList<QStringList>{{"Hund"}, graded, {"neu"}, {"new"}, {"Hund"}, graded}));
    QCOMPARE(result.report, QStringList{"lernverlauf.tsv: Zeile 7 nicht lesbar, übergangen."});
    QCOMPARE(folderBytes(), before);
}

// The two directions of a pair are separate states, and each grade belongs on the word the user
// had to type: the foreign word for ToForeign, the German one for ToNative.
void TestGrades::eachDirectionOnTheWordTyped()
{
    WorkDir dir;
    here().makeSettings();
    putPairs(1, 1, {{"Hund", "dog"}, {"Katze", "cat"}, {"Bus", "Bus"}});
    const auto back = Direction::ToNative;
    QList<history::Answer> answers;
    for (int day : {0, 3, 17})
        answers << answer(day, "Hund", "dog", true);
    // The answers of one direction stay in order of time, though the list as a whole does not:
    // these days lie before day 17 above.
    answers << answer(1, "Hund", "dog", false, back) << answer(2, "Hund", "dog", true, back);
    answers << answer(5, "Katze", "cat", false, back);  // only ever asked back
    // With the same word on both sides, only the direction can tell the two grades apart: one
    // right answer forward, one wrong answer back.
    answers << answer(6, "Bus", "Bus", true) << answer(7, "Bus", "Bus", false, back);
    writeBytes(history::kFileName, history::format(answers));
    history::Memory memory;
    memory.replay(answers);
    // Builds the lines translations() gives for a grade. The state is used without a null check,
    // so call it only for a pair and direction that has an answer. The id names the side that was
    // shown: 0 German, 1 foreign.
    const auto grade = [&](const QByteArray& native, const QByteArray& foreign, Direction direction) {
        const history::PairState* s = memory.find(1, native, foreign, direction);
        return QStringList{QStringLiteral("grade fromid=%1:").arg(direction == back ? 1 : 0),
                           "currentgrade=" + QString::number(exchange::gradeOfInterval(s->card.interval)),
                           "count=" + QString::number(s->reviews), "errorcount=" + QString::number(s->agains),
                           "date=" + s->lastReview.toString(Qt::ISODate) + "T00:00:00"};
    };
    // Fixed values beside the computed ones: grade 6 means an interval of 30 to 59 days, and day
    // 2, the last one asked back, is 2026-03-03. A replay that mixed the directions would show
    // here.
    QCOMPARE(grade("Hund", "dog", Direction::ToForeign)[1], QStringLiteral("currentgrade=6"));
    QCOMPARE(grade("Hund", "dog", back).mid(3), (QStringList{"errorcount=1", "date=2026-03-03T00:00:00"}));
    QCOMPARE(translations(exported(exchange::Format::Kvtml).bytes),
             (QList<QStringList>{QStringList{"Hund"} + grade("Hund", "dog", back),
                                 QStringList{"dog"} + grade("Hund", "dog", Direction::ToForeign),
                                 QStringList{"Katze"} + grade("Katze", "cat", back),
                                 {"cat"},
                                 QStringList{"Bus"} + grade("Bus", "Bus", back),
                                 QStringList{"Bus"} + grade("Bus", "Bus", Direction::ToForeign)}));
}

void TestGrades::importReadsNoGrade()
{
    // Declared outside the block so that the file outlives the first folder, whose history must be
    // gone before the import runs.
    QByteArray kvtml;
    {
        WorkDir dir;
        here().makeSettings();
        putPairs(1, 1, {{"Hund", "dog"}, {"Katze", "cat"}});
        writeBytes(history::kFileName, history::format({answer(0, "Hund", "dog", false)}));
        kvtml = exported(exchange::Format::Kvtml).bytes;
    }
    // Makes sure the file does carry a grade, otherwise the import would have nothing to ignore
    // and the test would prove nothing.
    QVERIFY(kvtml.contains("<errorcount>1</errorcount>"));
    WorkDir empty;
    writeBytes("graded.kvtml", kvtml);
    exchange::ImportRequest request;
    // The request keeps its defaults, which put the words into language 1, list 1.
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
    // Six exports made before any history exists: per format the whole language, then list 3. The
    // second round must keep this order, since the results are compared by position.
    QList<QByteArray> without;
    for (exchange::Format f : others)
        without << exported(f).bytes << exported(f, 3).bytes;
    // The broken last line is a probe: an export that read the history would have to report it.
    writeBytes(history::kFileName,
               history::format({answer(0, "Hund", "dog", true), answer(3, "Hund", "dog", false)}) + "x\n");
    QList<QByteArray> with;
    QStringList reports;
    for (exchange::Format f : others) {
        for (int list : {0, 3}) {
            const exchange::ExportResult r = exported(f, list);
            with << r.bytes;
            reports << r.report;
        }
    }
    QCOMPARE(with, without);
    QVERIFY(reports.isEmpty());  // the history is not even read
}

// The guiless main sets up a QCoreApplication, so the test needs no display. The moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestGrades)
#include "test_grades.moc"
