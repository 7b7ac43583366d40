#pragma once
// The learning history's line format: every quiz answer one line of
// lernverlauf.tsv beside the data files.
//
// A line: TIME<TAB>LANGUAGE<TAB>NATIVE<TAB>FOREIGN<TAB>RESULT<TAB>DIRECTION<LF>
//   TIME     local time with its UTC offset, to the second: 2026-12-16T11:04:08+01:00
//   LANGUAGE 1..3
//   NATIVE, FOREIGN  the pair's Windows-1252 words as UTF-8; a tab, CR, LF or
//            backslash is written as a backslash and t, r, n or a backslash
//   RESULT   1 right, 0 wrong
//   DIRECTION D: the German word asked, the foreign one typed; F: the other
//            way. Every line written carries it; a line without it (as
//            written before there were two directions) is D, and any other
//            value makes the line unreadable.
// Lines starting with '#' are comments; columns after the sixth are ignored.
// A later line with the same TIME (instant), LANGUAGE, pair and DIRECTION as
// an earlier one is a correction: it replaces that line in the replay.

#include "model/direction.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <string_view>

namespace history {

inline constexpr char kFileName[] = "lernverlauf.tsv";
inline constexpr int kMaxWordBytes = 30;  // as a word of the data files

struct Answer {
    qint64 utcSeconds = 0;  // the instant, seconds since 1970-01-01T00:00Z
    int offsetSeconds = 0;  // the writer's offset from UTC, whole minutes
    int language = 0;
    QByteArray native;  // Windows-1252, as stored
    QByteArray foreign;
    bool right = false;
    Direction direction = Direction::ToForeign;

    static Answer at(const QDateTime& time, int language, const QByteArray& native, const QByteArray& foreign,
                     bool right, Direction direction = Direction::ToForeign);
    QDateTime time() const;  // with the offset it was written with
    QDate date() const;      // the local date as written
    friend bool operator==(const Answer&, const Answer&) = default;
};

// The bytes of one append: a line for each answer, each ending in LF.
QByteArray format(const QList<Answer>& answers);

struct Read {
    QList<Answer> answers;  // in file order
    QList<int> badLines;    // 1-based numbers of the lines that could not be read
};
// Reads a whole file's bytes. Unreadable lines are skipped and reported;
// blank lines, comments and a last line without LF (an append cut short) are
// skipped silently. Linear in the input, whatever it holds.
Read parse(const QByteArray& bytes);

// One line as read, its words still as written: a reader that meets the same
// pair thousands of times decodes its words once (decodeWord).
struct Line {
    qint64 utcSeconds = 0;
    int offsetSeconds = 0;
    int language = 0;
    bool right = false;
    Direction direction = Direction::ToForeign;
    std::string_view native;
    std::string_view foreign;
    // The columns that name the pair, as written: the same text for the same pair.
    std::string_view pair;
    QDate date;      // the local date as written
    int number = 0;  // 1-based, in the file
};

// The lines of a file's bytes (which must outlive it), in file order, with
// the same skipping as parse(). Everything of a line is checked but its
// words: decodeWords tells whether they can be read.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes);
    // The next line; false at the end. Lines that could not be read are
    // numbered into badLines when given.
    bool next(Line& line, QList<int>* badLines);

private:
    std::string_view rest_;
    int number_ = 0;
    // A day's lines share their date, so its digits are read once.
    char dateText_[10] = {};
    qint64 dateDays_ = 0;  // since 1970-01-01
    QDate date_;
    bool dateRead_ = false;
    bool parseTime(std::string_view text, Line& line);
};

// A word as written (UTF-8 with the four escapes) to its Windows-1252 bytes;
// false for anything else, or a word longer than the data files hold.
bool decodeWord(std::string_view text, QByteArray& out);
// Both words of a line; false if either is unreadable.
bool decodeWords(const Line& line, QByteArray& native, QByteArray& foreign);

}  // namespace history
