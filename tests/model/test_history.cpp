// The learning history: the exact bytes of an append, reading them back,
// reading damaged files, and the replay's rules (one review a day, one
// memory per pair and direction, due, new and secure, a clock set back, a
// correction replacing the line it corrects).

#include "fixture.h"
#include "model/due_pairs.h"
#include "model/history.h"
#include "model/selection.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <algorithm>

using history::Answer;

namespace {

// Turns a literal ISO time into a QDateTime that keeps the offset written in it, which the local
// date tests depend on. A mistyped literal aborts the whole run through qFatal, so it cannot slip
// into a comparison as an invalid time.
QDateTime at(const char* iso)
{
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    if (!t.isValid())
        qFatal("bad time %s", iso);
    return t;
}

// The defaults give one pair, Hund and dog in language 1 asked ToForeign, so most tests name only
// the time and the result. Words are given as Windows-1252 bytes, one byte per character, not as
// UTF-8.
Answer answer(const char* iso, bool right, const QByteArray& native = "Hund",
              const QByteArray& foreign = "dog", int language = 1, Direction direction = Direction::ToForeign)
{
    return Answer::at(at(iso), language, native, foreign, right, direction);
}

// The default pair asked the other way. The language stays 1, so that at equal times an answer()
// and a backAnswer() differ in direction alone.
Answer backAnswer(const char* iso, bool right, const QByteArray& native = "Hund",
                  const QByteArray& foreign = "dog")
{
    return answer(iso, right, native, foreign, 1, Direction::ToNative);
}

// Takes the length from the literal, so a NUL byte inside it is kept; building a QByteArray from a
// plain char pointer would stop at the first NUL. On adjacent literals one suffix at the end
// covers the whole joined string.
QByteArray operator""_b(const char* s, size_t n)
{
    return QByteArray(s, qsizetype(n));
}

// One readable line with no direction column, which is read as ToForeign. Other tests chop its
// newline to append columns, or place it after damaged lines to show that reading goes on.
const QByteArray kGood = "2026-12-16T11:04:08+01:00\t1\tHund\tdog\t1\n";

}  // namespace

// Qt Test runs each private slot as a test, except that a slot named like another with _data added
// only supplies the rows for it. Renaming one of such a pair without the other leaves the test
// without its rows.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // Pins the output byte for byte, because files already written have to stay readable. The
    // words change from Windows-1252 to UTF-8 on the way out.
    void formatWritesTheLines()
    {
        const QList<Answer> answers = {
            answer("2026-12-16T11:04:08+01:00", true),
            // Windows-1252 ä, €, the undefined 0x81, and the four escaped characters.
            Answer::at(at("2026-03-29T01:59:59-05:30"), 3, "M\xE4\x80\x81", "a\tb\rc\nd\\e", false),
            Answer::at(QDateTime(QDate(2027, 1, 2), QTime(0, 0), Qt::UTC), 2, "", "x", true),
            backAnswer("2026-12-16T11:04:08+01:00", false),
        };
        // The writer puts D or F on each line, although the reader also takes lines without it.
        // Byte E4 becomes C3 A4, 80 becomes E2 82 AC for the euro sign, and the undefined 81
        // becomes the code point of the same number, C2 81. The UTC time is written as +00:00, not
        // Z, and the empty word as an empty column.
        QCOMPARE(
            history::format(answers),
            kGood.chopped(1) + "\tD\n" +
                "2026-03-29T01:59:59-05:30\t3\tM\xC3\xA4\xE2\x82\xAC\xC2\x81\ta\\tb\\rc\\nd\\\\e\t0\tD\n" +
                "2027-01-02T00:00:00+00:00\t2\t\tx\t1\tD\n" +
                "2026-12-16T11:04:08+01:00\t1\tHund\tdog\t0\tF\n");
        // Reading back must give equal answers in equal order, which also proves that the escapes
        // and the offsets lose nothing.
        QCOMPARE(history::parse(history::format(answers)).answers, answers);
        QCOMPARE(history::format({}), QByteArray());
    }

    void everyByteRoundTrips()
    {
        // All 256 bytes in 30-byte words, with several offsets: read back equal.
        QList<Answer> answers;
        // Words start at 0, 30, 60 and so on up to 240, the last one holding the 16 bytes 240 to
        // 255. Thirty is the longest word the reader accepts, so every full word here sits exactly
        // on the limit. The first word holds NUL, tab, line feed and carriage return, the fourth
        // the backslash.
        for (int start = 0; start < 256; start += 30) {
            QByteArray word;
            for (int b = start; b < std::min(start + 30, 256); ++b)
                word.append(char(b));
            answers << Answer::at(at("2026-07-01T23:59:59+14:00").addDays(start), 1 + start % 3, word,
                                  word.right(3), start % 2 == 0);
        }
        // Adds an offset far to the west, beside the +14:00 of the other lines.
        answers << answer("1999-12-31T12:00:00-12:00", true);
        const history::Read read = history::parse(history::format(answers));
        QCOMPARE(read.badLines, QList<int>());
        QCOMPARE(read.answers, answers);
        QCOMPARE(read.answers.first().time(), at("2026-07-01T23:59:59+14:00"));
        // Comparing two QDateTime values compares instants only, so the line before would pass
        // with any offset. The offset, 14 * 3600 = 50400 seconds, needs this check of its own.
        QCOMPARE(read.answers.first().time().offsetFromUtc(), 14 * 3600);
        QCOMPARE(read.answers.first().date(), QDate(2026, 7, 1));  // the date as written, not in UTC
    }

    // Each row gives the bytes, the number of answers to be read and the numbers of the unreadable
    // lines, counted from 1. Skipped lines still count towards the numbering but are not listed as
    // bad.
    void damagedInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("answers");
        QTest::addColumn<QList<int>>("badLines");
        const QByteArray word30(30, 'w');
        // Shows that the length limit counts characters of the word and not bytes of the file.
        const QByteArray a30 = QByteArray("\xC3\xA4").repeated(30);  // 30 characters in 60 bytes
        QTest::newRow("good") << kGood << 1 << QList<int>{};
        QTest::newRow("garbage and binary")
            << "\x00\xFF\x01garbage\n\x80\x80\t\t\t\t\n"_b + kGood << 1 << QList<int>{1, 2};
        // Comments, empty lines and a lone CR LF are skipped without being reported. A comment may
        // contain tabs, as the last one does.
        QTest::newRow("comments and blank lines") << "# a comment\n\n\r\n#\t1\n" + kGood << 1 << QList<int>{};
        QTest::newRow("CRLF") << "2026-12-16T11:04:08+01:00\t1\tHund\tdog\t1\r\n"_b << 1 << QList<int>{};
        // A last line without its newline is taken for an append that was cut off: it is neither
        // an answer nor a bad line.
        QTest::newRow("torn last line") << kGood + kGood.left(20) << 1 << QList<int>{};
        // The newline decides, not the content. This line has all its columns, yet it gives no
        // answer, since nothing shows that its write was finished.
        QTest::newRow("torn only line") << kGood.chopped(1) << 0 << QList<int>{};
        // Columns past the direction are ignored, even an empty one at the end, so a line with
        // more columns can still be read.
        QTest::newRow("columns after the direction")
            << "2026-12-16T11:04:08+01:00\t1\tHund\tdog\t0\tF\tmore\t\n"_b << 1 << QList<int>{};
        // The mark is dropped at the start of the file; kept, it would become part of the first
        // time and spoil that line.
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + kGood << 1 << QList<int>{};
        QTest::newRow("UTC as Z") << "2026-12-16T10:04:08Z\t1\tHund\tdog\t1\n"_b << 1 << QList<int>{};
        QTest::newRow("future date") << "2999-02-28T23:59:59+01:00\t1\tHund\tdog\t1\n"_b << 1 << QList<int>{};
        // In order: 29 February in a common year, month 13, hour 24, a space for the T, an offset
        // of 19 hours, no offset at all, year 0, and a sign in the year. A time without an offset
        // is refused because it names no instant.
        QTest::newRow("bad dates") << "2026-02-29T11:04:08+01:00\t1\tH\td\t1\n"
                                      "2026-13-01T11:04:08+01:00\t1\tH\td\t1\n"
                                      "2026-12-16T24:00:00+01:00\t1\tH\td\t1\n"
                                      "2026-12-16 11:04:08+01:00\t1\tH\td\t1\n"
                                      "2026-12-16T11:04:08+19:00\t1\tH\td\t1\n"
                                      "2026-12-16T11:04:08\t1\tH\td\t1\n"
                                      "0000-01-01T00:00:00+00:00\t1\tH\td\t1\n"
                                      "+026-12-16T11:04:08+01:00\t1\tH\td\t1\n"_b
                                   << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        // Languages run from 1 to 3. The 12 shows that the whole column is compared, not just its
        // first digit, and only the fourth line is read.
        QTest::newRow("languages") << "2026-12-16T11:04:08+01:00\t0\tH\td\t1\n"
                                      "2026-12-16T11:04:08+01:00\t4\tH\td\t1\n"
                                      "2026-12-16T11:04:08+01:00\t12\tH\td\t1\n"
                                      "2026-12-16T11:04:08+01:00\t3\tH\td\t1\n"_b
                                   << 1 << QList<int>{1, 2, 3};
        // The result must be exactly 0 or 1. An empty column, a missing one and a trailing space
        // each make the line bad, and none of them is read as a wrong answer.
        QTest::newRow("results and columns") << "2026-12-16T11:04:08+01:00\t1\tH\td\t2\n"
                                                "2026-12-16T11:04:08+01:00\t1\tH\td\t\n"
                                                "2026-12-16T11:04:08+01:00\t1\tH\td\n"
                                                "2026-12-16T11:04:08+01:00\t1\tH\td\t1 \n"_b
                                             << 0 << QList<int>{1, 2, 3, 4};
        QTest::newRow("invalid UTF-8") << "2026-12-16T11:04:08+01:00\t1\tH\xC3\td\t1\n"          // cut short
                                          "2026-12-16T11:04:08+01:00\t1\tH\td\xC0\x80\t1\n"      // overlong
                                          "2026-12-16T11:04:08+01:00\t1\tH\td\xED\xA0\x80\t1\n"  // surrogate
                                          "2026-12-16T11:04:08+01:00\t1\tH\td\xFF\t1\n"_b
                                       << 0 << QList<int>{1, 2, 3, 4};
        // All three are valid UTF-8 but have no Windows-1252 byte to go to. U+0080 is refused
        // since byte 80 already stands for the euro sign, while U+0081 is accepted elsewhere
        // because byte 81 has no character of its own.
        QTest::newRow("outside Windows-1252") << "2026-12-16T11:04:08+01:00\t1\t\xE4\xB8\xAD\td\t1\n"
                                                 "2026-12-16T11:04:08+01:00\t1\t\xF0\x9F\x98\x80\td\t1\n"
                                                 "2026-12-16T11:04:08+01:00\t1\t\xC2\x80\td\t1\n"_b
                                              << 0 << QList<int>{1, 2, 3};
        // An unknown escape and a backslash right before the tab are refused. The third line is
        // good: its first word is the letter a and one backslash, its second the letter d and a
        // line feed.
        QTest::newRow("bad escapes") << "2026-12-16T11:04:08+01:00\t1\ta\\x\td\t1\n"
                                        "2026-12-16T11:04:08+01:00\t1\ta\\\td\t1\n"
                                        "2026-12-16T11:04:08+01:00\t1\ta\\\\\td\\n\t1\n"_b
                                     << 1 << QList<int>{1, 2};
        // The limit applies after unescaping. 29 letters and an escaped line feed make 30
        // characters and pass; 30 letters and the same escape make 31 and fail. The word of 30
        // umlauts passes at 60 bytes, and one umlaut more fails.
        QTest::newRow("word lengths")
            << "2026-12-16T11:04:08+01:00\t1\t" + word30 + "\t" + a30 + "\t1\n" +
                   "2026-12-16T11:04:08+01:00\t1\t" + word30 + "w\td\t1\n" +
                   "2026-12-16T11:04:08+01:00\t1\tH\t" + a30 + "\xC3\xA4\t1\n" +
                   "2026-12-16T11:04:08+01:00\t1\tH\t" + QByteArray(29, 'x') + "\\n\t1\n" +
                   "2026-12-16T11:04:08+01:00\t1\tH\t" + QByteArray(30, 'x') + "\\n\t1\n"
            << 2 << QList<int>{2, 3, 5};
        // An enormous line costs only itself: the good line after it is still read, and the bad
        // one counts as a single line.
        QTest::newRow("10 MB line") << QByteArray(10 << 20, 'x') + "\n" + kGood << 1 << QList<int>{1};
        // The number of backslashes is even, so they all pair up as valid escapes. The line has to
        // fail on the length of the word, not on a broken escape.
        QTest::newRow("10 MB word") << "2026-12-16T11:04:08+01:00\t1\t" + QByteArray(10 << 20, '\\') +
                                           "\td\t1\n" + kGood
                                    << 1 << QList<int>{1};
        // Gives 1048576 lines of one letter each, so the bad line numbers run from 1 to 1048576
        // without a gap, and none may be left out however many there are.
        QTest::newRow("many bad lines")
            << QByteArray(1 << 20, '\n').replace('\n', "x\n").left(2 << 20) << 0 << [] {
                   QList<int> all;
                   for (int i = 1; i <= (1 << 20); ++i)
                       all << i;
                   return all;
               }();
    }
    void damagedInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, answers);
        QFETCH(QList<int>, badLines);
        const history::Read read = history::parse(bytes);
        QCOMPARE(read.answers.size(), answers);
        QCOMPARE(read.badLines, badLines);
        // The replay reads the lines the same way, every language's bad lines included.
        for (const int language : {history::Memory::kEveryLanguage, 2}) {
            QList<int> replayBad;
            history::Memory m;
            m.replayFile(bytes, language, &replayBad);
            QCOMPARE(replayBad, badLines);
        }
    }

    void readTheLinesFields()
    {
        // The e after the sharp s is written as \x65 because a hex escape in C++ takes in every
        // hex digit that follows, and a plain e would be one of them. The s of street is no hex
        // digit and needs no such care.
        const history::Read read = history::parse(
            "2026-12-16T00:30:00+02:00\t3\tStra\xC3\x9F\x65\t\xE2\x80\x9Cstreet\xE2\x80\x9D\t0\n");
        QCOMPARE(read.answers.size(), 1);
        const Answer& a = read.answers.first();
        // 00:30 at +02:00 is 22:30 UTC on the day before, yet date() stays the 16th as written.
        // The replay counts days by the written date and orders answers by the instant.
        QCOMPARE(a.time(), QDateTime(QDate(2026, 12, 15), QTime(22, 30), Qt::UTC));
        QCOMPARE(a.date(), QDate(2026, 12, 16));
        QCOMPARE(a.language, 3);
        // Both words come back as Windows-1252: the sharp s as DF, the curly quotes as 93 and 94.
        QCOMPARE(a.native, QByteArray("Stra\xDF\x65"));
        QCOMPARE(a.foreign, QByteArray("\x93street\x94"));
        QCOMPARE(a.right, false);
    }

    void firstAnswerOfALocalDayCounts()
    {
        history::Memory m;
        // Right, then wrong the same day: only the first counts.
        m.replay({answer("2026-05-01T09:00:00+02:00", true), answer("2026-05-01T21:00:00+02:00", false)});
        const history::PairState* s = m.find(1, "Hund", "dog");
        QVERIFY(s);
        QCOMPARE(s->reviews, 1);
        QCOMPARE(s->agains, 0);
        // A first right answer sets an interval of three days. The due dates in the later tests
        // follow from it.
        QCOMPARE(s->card.interval, 3);

        // One UTC date, two local dates: two reviews a day apart.
        m.replay({answer("2026-03-01T23:30:00-05:00", false), answer("2026-03-02T08:00:00-05:00", true)});
        // Replay begins from an empty memory: the count is 2 and not 3, so nothing is left of the
        // earlier replay. The two times are 04:30 and 13:00 UTC, both on 2 March.
        QCOMPARE(m.find(1, "Hund", "dog")->reviews, 2);
        QCOMPARE(m.find(1, "Hund", "dog")->agains, 1);
        QCOMPARE(m.find(1, "Hund", "dog")->lastReview, QDate(2026, 3, 2));
        // Two UTC dates, one local date: one review.
        m.replay({answer("2026-03-01T00:30:00+02:00", false), answer("2026-03-01T23:30:00+02:00", true)});
        // The times are 22:30 UTC on 28 February and 21:30 UTC on 1 March. Counting by UTC dates
        // would make two reviews of them.
        QCOMPARE(m.find(1, "Hund", "dog")->reviews, 1);
        QCOMPARE(m.find(1, "Hund", "dog")->lastReview, QDate(2026, 3, 1));
    }

    void onePairOneMemory()
    {
        // The same words in two lists are one pair; another language or word is another.
        history::Memory m;
        m.replay({answer("2026-05-01T09:00:00+02:00", true), answer("2026-05-04T09:00:00+02:00", true),
                  answer("2026-05-04T09:01:00+02:00", false, "Hund", "dog", 2),
                  answer("2026-05-04T09:02:00+02:00", false, "Hund", "hound")});
        // The four answers fall on three keys: Hund and dog in language 1, the same words in
        // language 2, and Hund with hound. Language and both words belong to the key.
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.find(1, "Hund", "dog")->reviews, 2);
        QCOMPARE(m.find(2, "Hund", "dog")->reviews, 1);
        QCOMPARE(m.find(1, "Hund", "hound")->agains, 1);
        // A pair never answered has no state, and find gives a null pointer for it, so callers
        // have to test the result before using it.
        QCOMPARE(m.find(3, "Hund", "dog"), nullptr);
    }

    void dueNewAndSecure()
    {
        history::Memory m;
        QList<Answer> answers = {answer("2026-05-01T09:00:00+02:00", true)};
        m.replay(answers);
        QCOMPARE(m.find(1, "Hund", "dog")->due(), QDate(2026, 5, 4));
        // A pair is due on its due date and on any day after it: answered on 1 May with an
        // interval of three days, it is not due on the 3rd but is on the 4th.
        QVERIFY(!m.isDue(1, "Hund", "dog", QDate(2026, 5, 3)));
        QVERIFY(m.isDue(1, "Hund", "dog", QDate(2026, 5, 4)));
        QVERIFY(m.isDue(1, "Hund", "dog", QDate(2027, 1, 1)));
        QVERIFY(!m.isDue(1, "Katze", "cat", QDate(2027, 1, 1)));  // new: never due
        QCOMPARE(m.standing(1, "Katze", "cat"), history::Standing::New);
        QCOMPARE(m.standing(1, "Hund", "dog"), history::Standing::InProgress);

        // Stability 13.8 after the second review, 57 after the third.
        answers << answer("2026-05-04T09:00:00+02:00", true);
        m.replay(answers);
        QCOMPARE(m.standing(1, "Hund", "dog"), history::Standing::InProgress);
        // Each review falls on about the day the stability has run out: 14 days after 4 May for
        // 13.8, then 57 days after 18 May. Other dates would give other stabilities and could move
        // the standing across its limit. The whole list is replayed each time, since replay starts
        // afresh.
        answers << answer("2026-05-18T09:00:00+02:00", true);
        m.replay(answers);
        QCOMPARE(m.standing(1, "Hund", "dog"), history::Standing::Secure);
        // A lapse brings it back below three weeks.
        answers << answer("2026-07-14T09:00:00+02:00", false);
        m.replay(answers);
        QCOMPARE(m.standing(1, "Hund", "dog"), history::Standing::InProgress);
    }

    void recallOrdersTheDuePairs()
    {
        // The pair answered wrong is the less likely to be recalled on any later day.
        history::Memory m;
        m.replay({answer("2026-05-01T09:00:00+02:00", true),
                  answer("2026-05-01T09:00:00+02:00", false, "Katze", "cat")});
        // Five days after both answers, so the pair answered right is past its interval of three
        // days as well.
        const QDate day(2026, 5, 6);
        const double dog = m.find(1, "Hund", "dog")->recall(day);
        const double cat = m.find(1, "Katze", "cat")->recall(day);
        // On failure the message shows both values, as the condition alone would not tell which
        // part of it failed.
        QVERIFY2(cat < dog && dog < 0.9 && cat > 0, qPrintable(QStringLiteral("%1 %2").arg(cat).arg(dog)));
        // On the day of the review itself the recall is exactly 1. A state with no review gives 0
        // and needs no valid last date.
        QCOMPARE(m.find(1, "Hund", "dog")->recall(QDate(2026, 5, 1)), 1.0);
        QCOMPARE(history::PairState{}.recall(day), 0.0);
    }

    void directionColumn_data()
    {
        QTest::addColumn<QByteArray>("column");  // after RESULT, up to the line end
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("toNative");
        // A missing column and an empty one differ: without the column the line is read as D,
        // while a tab with nothing after it makes the line bad.
        QTest::newRow("missing: as written before") << ""_b << true << false;
        QTest::newRow("D") << "\tD"_b << true << false;
        QTest::newRow("F") << "\tF"_b << true << true;
        QTest::newRow("F, a column after it") << "\tF\tnote"_b << true << true;
        // The CR belongs to the line end and is removed before the direction is compared; a space
        // in the same place is not.
        QTest::newRow("F, CRLF") << "\tF\r"_b << true << true;
        QTest::newRow("empty") << "\t"_b << false << false;
        QTest::newRow("lower case") << "\tf"_b << false << false;
        QTest::newRow("two letters") << "\tDF"_b << false << false;
        QTest::newRow("a space after it") << "\tF "_b << false << false;
        QTest::newRow("another letter") << "\tX"_b << false << false;
        QTest::newRow("a digit") << "\t1"_b << false << false;
    }
    void directionColumn()
    {
        QFETCH(QByteArray, column);
        QFETCH(bool, readable);
        QFETCH(bool, toNative);
        const QByteArray bytes = kGood + kGood.chopped(1) + column + "\n" + kGood;
        const history::Read read = history::parse(bytes);
        QCOMPARE(read.badLines, readable ? QList<int>{} : QList<int>{2});
        QCOMPARE(read.answers.size(), readable ? 3 : 2);
        QCOMPARE(read.answers.first().direction, Direction::ToForeign);  // a line of before
        // Only when the middle line was read is the second answer its own; otherwise the second
        // answer comes from the third line.
        if (readable)
            QCOMPARE(read.answers[1].direction, toNative ? Direction::ToNative : Direction::ToForeign);
        QList<int> replayBad;
        history::Memory m;
        m.replayFile(bytes, history::Memory::kEveryLanguage, &replayBad);
        QCOMPARE(replayBad, read.badLines);
        // The three lines share one instant and one pair, so those read as ToForeign end in a
        // single memory. Only a readable F adds a second.
        QCOMPARE(m.size(), readable && toNative ? 2 : 1);
    }

    void eachDirectionItsOwnMemory()
    {
        // Right every time one way, wrong every time the other: two schedules
        // apart, each as if the other did not exist.
        const QList<Answer> both = {
            answer("2026-05-01T09:00:00+02:00", true),
            backAnswer("2026-05-01T09:00:00+02:00", false),
            answer("2026-05-04T09:00:00+02:00", true),
            backAnswer("2026-05-02T09:00:00+02:00", false),
        };
        history::Memory m;
        m.replay(both);
        history::Memory alone;
        // Keeps just the two ToForeign answers. The card must equal the one from the mixed replay,
        // or the other direction has leaked into it.
        alone.replay({both[0], both[2]});
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.find(1, "Hund", "dog")->card, alone.find(1, "Hund", "dog")->card);
        const history::PairState* back = m.find(1, "Hund", "dog", Direction::ToNative);
        QVERIFY(back);
        QCOMPARE(back->reviews, 2);
        QCOMPARE(back->agains, 2);
        QCOMPARE(back->lastReview, QDate(2026, 5, 2));
        QCOMPARE(m.standing(1, "Katze", "cat", Direction::ToNative), history::Standing::New);
        const QDate day(2026, 5, 4);
        // On 4 May the direction last answered wrong on the 2nd is due again, while the one
        // answered right that very day is not.
        QVERIFY(m.isDue(1, "Hund", "dog", day, Direction::ToNative));
        QVERIFY(!m.isDue(1, "Hund", "dog", day));
        // A pair whose two words are equal has two memories as well.
        m.replay({answer("2026-05-01T09:00:00+02:00", true, "Bus", "Bus"),
                  backAnswer("2026-05-01T09:00:00+02:00", false, "Bus", "Bus")});
        // With equal words, swapping them could not tell the directions apart, so the direction
        // has to be part of the key.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.find(1, "Bus", "Bus")->agains, 0);
        QCOMPARE(m.find(1, "Bus", "Bus", Direction::ToNative)->agains, 1);
    }

    void aCorrectionReplacesItsLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("dogAgains");   // of Hund → dog, asked D
        QTest::addColumn<int>("backAgains");  // of the same pair asked F
        // All three lines carry one instant and still do not correct each other: a correction must
        // match in language, both words, direction and instant.
        const QByteArray judging =
            "2026-05-01T09:00:00+02:00\t1\tHund\tdog\t0\tD\n"
            "2026-05-01T09:00:00+02:00\t1\tHund\tdog\t0\tF\n"
            "2026-05-01T09:00:00+02:00\t1\tKatze\tcat\t1\n";
        // A second answer for Katze on the same day. It does not count, but it puts an unrelated,
        // later line between the judged line and its correction.
        const QByteArray later = "2026-05-01T09:05:00+02:00\t1\tKatze\tcat\t0\n";
        const QByteArray right = "2026-05-01T09:00:00+02:00\t1\tHund\tdog\t1\tD\n";
        const QByteArray wrong = "2026-05-01T09:00:00+02:00\t1\tHund\tdog\t0\tD\n";
        QTest::newRow("no correction") << judging << 1 << 1;
        QTest::newRow("corrected") << judging + right << 0 << 1;
        QTest::newRow("corrected after other lines") << judging + later + right << 0 << 1;
        // Corrections may follow one another: for one key and instant the last line in the file
        // stands, here the wrong one again.
        QTest::newRow("corrected, taken back") << judging + right + later + wrong << 1 << 1;
        // The same instant written with another offset is the same instant.
        QTest::newRow("corrected at another offset")
            << judging + "2026-05-01T08:00:00+01:00\t1\tHund\tdog\t1\n"
            << 0 << 1;
        QTest::newRow("another direction corrects nothing")
            << judging + "2026-05-01T09:00:00+02:00\t1\tHund\tdog\t1\tF\n"
            << 1 << 0;
        // One second off makes this an ordinary second answer of the day, which the
        // one-review-a-day rule drops, so the first wrong answer stays.
        QTest::newRow("a second later is no correction")
            << judging + "2026-05-01T09:00:01+02:00\t1\tHund\tdog\t1\tD\n"
            << 1 << 1;
        QTest::newRow("another language corrects nothing")
            << judging + "2026-05-01T09:00:00+02:00\t2\tHund\tdog\t1\tD\n"
            << 1 << 1;
    }
    void aCorrectionReplacesItsLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, dogAgains);
        QFETCH(int, backAgains);
        // The file's replay, the parsed answers' replay, and the answers added
        // one by one as the trainer adds its own appends, all agree.
        const history::Read read = history::parse(bytes);
        // A bad line would be missing from the parsed answers, and the counts below would then
        // fail for a reason that has nothing to do with corrections.
        QVERIFY(read.badLines.isEmpty());
        history::Memory file, replayed, added;
        file.replayFile(bytes);
        replayed.replay(read.answers);
        for (const Answer& a : read.answers)
            added.add(a);
        // One review in each row shows that a correction takes the place of its line and is not
        // added to it. Comparing the cards shows that the schedule was worked out again too, not
        // just the counters.
        for (const history::Memory* m : {&file, &replayed, &added}) {
            QCOMPARE(m->find(1, "Hund", "dog")->reviews, 1);
            QCOMPARE(m->find(1, "Hund", "dog")->agains, dogAgains);
            QCOMPARE(m->find(1, "Hund", "dog", Direction::ToNative)->agains, backAgains);
            QCOMPARE(m->find(1, "Katze", "cat")->agains, 0);  // the day's first answer
            QCOMPARE(m->find(1, "Hund", "dog")->card, file.find(1, "Hund", "dog")->card);
        }
    }

    // 120 pairs due, each answered a day longer ago than the one before it in
    // list order: the run takes the 98 least likely known, the last of the lists.
    void aRunOfMoreThan98TakesTheLeastLikelyKnown()
    {
        WorkDir dir;
        const QDate today(2026, 12, 16);
        history::Memory memory;
        QSet<QByteArray> leastKnown;
        int i = 0;
        // The lists hold 50, 50 and 20 pairs, 120 together. The index i runs on across them, so
        // each native word occurs once.
        for (const int list : {1, 2, 3}) {
            QVector<Pair> pairs;
            for (int k = 0; k < (list == 3 ? 20 : 50); ++k, ++i) {
                const QByteArray native = "w" + QByteArray::number(i);
                pairs.append({native, "f"});
                // Pair i was last answered 10 + i days ago, right and only once. With an interval
                // of three days, all of them are due today.
                memory.add(Answer::at(QDateTime(today.addDays(-10 - i), QTime(9, 0)), 1, native, "f", true));
                // With a limit of 98 this is i >= 22, the words w22 to w119: the 22 pairs answered
                // most recently stay out of the run.
                if (i >= 120 - due_pairs::kMaxRun)
                    leastKnown.insert(native);
            }
            putPairs(1, list, pairs);
        }
        // The expected set rests on recall falling with the days passed. This checks that first,
        // so a failure further down points to the choice of pairs.
        QVERIFY(memory.find(1, "w0", "f")->recall(today) > memory.find(1, "w1", "f")->recall(today));
        // The memory, the day and the direction are passed as functions, so the test has a fixed
        // today. The written return type matters: without it the lambda would return a copy of the
        // memory, not a reference to this one.
        due_pairs::DuePairs due([&memory]() -> const history::Memory& { return memory; },
                                [today] { return today; }, [] { return Direction::ToForeign; });
        WordReader reader(here(), 1);
        // The pairs are taken first and then put in order; count and order are read only after
        // both steps.
        due.take(Selection{}, reader);
        due.newOrder(reader);
        QCOMPARE(due.count(), due_pairs::kMaxRun);
        QSet<QByteArray> asked;
        // The entries in use start at index 1, so the span skips index 0 and covers as many as
        // count() tells.
        for (const int32_t entry : due.order().subspan(1, size_t(due.count())))
            asked.insert(due.pairOf(reader, entry).Sve);
        // Sets are compared because the order of asking does not matter here. Together with the
        // count of 98, equal sets also prove that no pair is asked twice.
        QCOMPARE(asked, leastKnown);
    }

    void outOfOrderLinesAreReplayedByTime()
    {
        // A clock set back leaves lines out of order: they are taken by instant,
        // answers of the same second in file order, so any order of the lines
        // gives one result.
        const QList<Answer> sorted = {
            answer("2026-05-01T09:00:00+02:00", false),
            answer("2026-05-02T09:00:00+02:00", true),
            answer("2026-05-02T10:00:00+03:00", true),  // the same instant as the next
            answer("2026-05-02T09:00:00+02:00", false, "Katze", "cat"),
            answer("2026-05-06T09:00:00+02:00", true),
            answer("2026-05-20T09:00:00+02:00", false),
        };
        // The expected state comes from adding the answers one at a time in the order of time,
        // without any sorting by replay.
        history::Memory expected;
        for (const Answer& a : sorted)
            expected.add(a);
        // The entries 1, 2 and 3 of the sorted list share one instant, 07:00 UTC, and keep their
        // order among themselves here, because for equal instants the order in the file decides.
        QList<Answer> shuffled = {sorted[4], sorted[1], sorted[5], sorted[0], sorted[2], sorted[3]};
        history::Memory m;
        m.replay(shuffled);
        for (const auto& [native, foreign] : {std::pair("Hund", "dog"), std::pair("Katze", "cat")}) {
            const history::PairState* a = m.find(1, native, foreign);
            const history::PairState* b = expected.find(1, native, foreign);
            QVERIFY(a && b);
            QCOMPARE(a->card, b->card);
            QCOMPARE(a->reviews, b->reviews);
            QCOMPARE(a->agains, b->agains);
            QCOMPARE(a->lastReview, b->lastReview);
        }
        // Hund has five of the six answers, but two of them share an instant, so the later line
        // replaces the earlier. The reviews left are those of 1, 2, 6 and 20 May.
        QCOMPARE(m.find(1, "Hund", "dog")->reviews, 4);

        // At the same second, the line last in the file stands: it corrects the one before.
        m.replay({answer("2026-05-01T09:00:00+02:00", true), answer("2026-05-01T09:00:00+02:00", false)});
        QCOMPARE(m.find(1, "Hund", "dog")->agains, 1);
        m.replay({answer("2026-05-01T09:00:00+02:00", false), answer("2026-05-01T09:00:00+02:00", true)});
        QCOMPARE(m.find(1, "Hund", "dog")->agains, 0);
    }

    // The rows hold input on which a file replay could differ from a replay of parsed answers:
    // order, equal instants, damage, spelling, languages and sheer length.
    void fileReplayIsTheReplayOfItsAnswers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray day1 = "2026-05-01T09:00:00+02:00\t1\tHund\tdog\t1\n";
        const QByteArray day4 = "2026-05-04T09:00:00+02:00\t1\tHund\tdog\t0\n";
        const QByteArray cat = "2026-05-04T09:00:00+02:00\t1\tKatze\tcat\t1\n";
        QTest::newRow("in order") << day1 + cat + day4 + "2026-05-30T09:00:00Z\t1\tHund\tdog\t1\n";
        QTest::newRow("a clock set back")
            << day4 + cat + day1 + "2026-05-02T09:00:00+02:00\t1\tHund\tdog\t0\n";
        // At one instant the last line in the file stands.
        QTest::newRow("same second") << "2026-05-04T10:00:00+03:00\t1\tHund\tdog\t1\n" + day4 + day1 +
                                            "2026-05-04T09:00:00+02:00\t1\tHund\tdog\t1\n";
        QTest::newRow("damaged, commented, CRLF, torn")
            << "\xEF\xBB\xBF# notes\n" + day1 + "garbage\n\r\n" + cat.chopped(1) + "\r\n" + day4.chopped(5) +
                   "\t1\textra\n" + "2026-05-09T09:00:00+02:00\t1\tHund";
        // A CR inside a word and its escape are two spellings of one pair;
        // another language is another pair.
        QTest::newRow("one pair, two spellings") << "2026-05-01T09:00:00+02:00\t2\ta\rb\tx\t1\n" +
                                                        "2026-05-05T09:00:00+02:00\t2\ta\\rb\tx\t1\n"_b +
                                                        "2026-05-06T09:00:00+02:00\t3\ta\\rb\tx\t0\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("three languages") << day1 + "2026-05-02T09:00:00+02:00\t2\tHund\tdog\t0\n" + cat +
                                                "2026-05-03T09:00:00+02:00\t3\tHund\tdog\t1\n" + day4;
        // Many pairs, and a clock set back far from the start.
        QByteArray inOrder;
        QByteArray setBack;
        // Forty lines a day for 750 days, one minute apart, so no two share an instant. Three
        // languages and 401 words make 1203 pairs, each coming back after 1203 lines or about 30
        // days, with every fifth line wrong.
        for (int i = 0; i < 30000; ++i) {
            const QByteArray line = QDateTime(QDate(2020, 1, 1).addDays(i / 40), QTime(9, i % 40), Qt::UTC)
                                        .toString(Qt::ISODate)
                                        .toLatin1() +
                                    "\t" + QByteArray::number(1 + i % 3) + "\tWort " +
                                    QByteArray::number(i * 7 % 401) + "\tword\t" + (i % 5 == 0 ? "0" : "1") +
                                    "\n";
            inOrder += line;
            setBack = i % 1000 == 999 ? line + setBack : setBack + line;
        }
        QTest::newRow("long, in order") << inOrder;
        QTest::newRow("long, a clock set back now and then") << setBack;
    }
    void fileReplayIsTheReplayOfItsAnswers()
    {
        QFETCH(QByteArray, bytes);
        const history::Read read = history::parse(bytes);
        // A replay limited to one language must give that language exactly the state it has in a
        // replay of all.
        for (const int language : {history::Memory::kEveryLanguage, 1, 2, 3}) {
            // The plain reference: the answers read, then added one by one in time order.
            QList<Answer> answers = read.answers;
            answers.removeIf([&](const Answer& a) {
                return language != history::Memory::kEveryLanguage && a.language != language;
            });
            // The sort has to be stable: answers of the same second must stay in file order, since
            // the last of them is the one that stands.
            std::stable_sort(answers.begin(), answers.end(),
                             [](const Answer& x, const Answer& y) { return x.utcSeconds < y.utcSeconds; });
            history::Memory reference;
            for (const Answer& a : answers)
                reference.add(a);
            history::Memory replayed;
            replayed.replay(read.answers);
            history::Memory file;
            file.replayFile(bytes, language);
            QCOMPARE(file.size(), reference.size());
            // The replay of parsed answers takes no language and holds all three, so its size can
            // match the reference only when nothing was filtered out.
            if (language == history::Memory::kEveryLanguage)
                QCOMPARE(replayed.size(), reference.size());
            for (const Answer& a : read.answers) {
                const history::PairState* y = reference.find(a.language, a.native, a.foreign);
                // The reference lacks a pair only if its language was filtered out. The file
                // replay must then lack it too, while the replay of all answers may hold it.
                if (!y) {
                    QVERIFY(!file.find(a.language, a.native, a.foreign));
                    continue;
                }
                for (const history::Memory* m : {&file, &replayed}) {
                    const history::PairState* x = m->find(a.language, a.native, a.foreign);
                    // Checked before the pointer is used; a failed QVERIFY leaves the test
                    // function at once.
                    QVERIFY(x);
                    QCOMPARE(x->card, y->card);
                    QCOMPARE(x->reviews, y->reviews);
                    QCOMPARE(x->agains, y->agains);
                    QCOMPARE(x->lastReview, y->lastReview);
                }
            }
        }
    }

    void localDateGoingBackDoesNotCount()
    {
        // Flying west: a later instant on an earlier local date is no new review.
        history::Memory m;
        m.replay({answer("2026-05-02T01:00:00+09:00", true), answer("2026-05-01T20:00:00-07:00", false)});
        // The first answer is at 16:00 UTC on 1 May, the second at 03:00 UTC on 2 May, so the
        // order is right although the local date falls from the 2nd to the 1st. A review counts
        // only on a local date after the last one, and the last date never moves back.
        QCOMPARE(m.find(1, "Hund", "dog")->reviews, 1);
        QCOMPARE(m.find(1, "Hund", "dog")->lastReview, QDate(2026, 5, 2));
    }
};

// Runs the tests on a QCoreApplication, without a display. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
