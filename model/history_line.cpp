/*
 * Turns answers into text lines and text lines back into answers. format() writes the lines;
 * parse() runs a LineReader over the bytes, which checks all columns but the words, and then
 * decodes each distinct pair once, found again through PairTexts. The lines a LineReader yields
 * are views into the caller's bytes, while the answers parse() returns own theirs. Dates are
 * converted with plain integer arithmetic, counted in days from 1970.
 */
#include "model/history_line.h"

#include "model/cp1252.h"
#include "model/history_pairs.h"

#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <vector>

namespace history {
namespace {

constexpr qint64 kDaySeconds = 86400;
constexpr qint64 kJulianDayOf1970 = 2440588;
constexpr int kMaxOffsetMinutes = 18 * 60;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
qint64 daysFromCivil(int y, int m, int d)
{
    // January and February count as the last months of the year before, so a leap day falls at the
    // end of a year. 1970-01-01 becomes year 1969, era 4, year 369 of that era and day 306 of that
    // year: 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int& y, int& m, int& d)
{
    // Shifts the count to start at 0000-03-01, the first day of an era. Day 0 then gives era 4,
    // year 369, day 306 and mp 10, which is January; the last line moves the year on from 1969 to
    // 1970 for it.
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = int(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = int(yoe + era * 400) + (m <= 2);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division rounds toward zero, which would put a second before 1970 on the wrong day: -1 /
    // 86400 is 0, and the correction makes it -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

qint64 localDayOf(qint64 utcSeconds, int offsetSeconds)
{
    return floorDiv(utcSeconds + offsetSeconds, kDaySeconds);
}

int daysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

void appendDigits(QByteArray& out, int value, int width)
{
    char buf[8];
    // Filled from the last digit back, so short values get leading zeros: 7 in width 2 gives 07.
    // The width must not exceed the 8 bytes of buf.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        buf[i] = char('0' + value % 10);
    out.append(buf, width);
}

void appendTime(QByteArray& out, const Answer& a)
{
    const qint64 local = a.utcSeconds + a.offsetSeconds;
    const qint64 day = floorDiv(local, kDaySeconds);
    const int secs = int(local - day * kDaySeconds);
    int y, m, d;
    civilFromDays(day, y, m, d);
    appendDigits(out, y, 4);
    out.append('-');
    appendDigits(out, m, 2);
    out.append('-');
    appendDigits(out, d, 2);
    out.append('T');
    appendDigits(out, secs / 3600, 2);
    out.append(':');
    appendDigits(out, secs / 60 % 60, 2);
    out.append(':');
    appendDigits(out, secs % 60, 2);
    const int minutes = a.offsetSeconds / 60;
    out.append(minutes < 0 ? '-' : '+');
    appendDigits(out, std::abs(minutes) / 60, 2);
    out.append(':');
    appendDigits(out, std::abs(minutes) % 60, 2);
}

void appendWord(QByteArray& out, const QByteArray& word)
{
    for (const char ch : word) {
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
            case '\t':
                out.append("\\t", 2);
                break;
            case '\r':
                out.append("\\r", 2);
                break;
            case '\n':
                out.append("\\n", 2);
                break;
            case '\\':
                out.append("\\\\", 2);
                break;
            default:
                if (b < 0x80) {
                    out.append(ch);
                } else {
                    const char16_t c = cp1252::toUnicode(b);
                    // Two bytes are enough below U+0800, the rest take three: ü (FC) becomes C3
                    // BC, the euro sign (80) becomes E2 82 AC.
                    if (c < 0x800) {
                        out.append(char(0xC0 | (c >> 6)));
                    } else {
                        out.append(char(0xE0 | (c >> 12)));
                        out.append(char(0x80 | ((c >> 6) & 0x3F)));
                    }
                    out.append(char(0x80 | (c & 0x3F)));
                }
        }
    }
}

// Two or four digits; -1 if any is not a digit.
int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

}  // namespace

Answer Answer::at(const QDateTime& time, int language, const QByteArray& native, const QByteArray& foreign,
                  bool right, Direction direction)
{
    Answer a;
    a.utcSeconds = time.toSecsSinceEpoch();
    // Lines carry whole minutes; the instant stays exact.
    a.offsetSeconds = time.offsetFromUtc() / 60 * 60;
    a.language = language;
    a.native = native;
    a.foreign = foreign;
    a.right = right;
    a.direction = direction;
    return a;
}

QDateTime Answer::time() const
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone(offsetSeconds));
}

QDate Answer::date() const
{
    // The offset is added before the day is cut: 23:30 UTC written at +01:00 counts for the next
    // day.
    return QDate::fromJulianDay(localDayOf(utcSeconds, offsetSeconds) + kJulianDayOf1970);
}

QByteArray format(const QList<Answer>& answers)
{
    QByteArray out;
    out.reserve(answers.size() * 64);
    for (const Answer& a : answers) {
        appendTime(out, a);
        out.append('\t');
        out.append(char('0' + a.language));
        out.append('\t');
        appendWord(out, a.native);
        out.append('\t');
        appendWord(out, a.foreign);
        out.append(a.right ? "\t1\t" : "\t0\t");
        out.append(a.direction == Direction::ToNative ? "F\n" : "D\n");
    }
    return out;
}

LineReader::LineReader(const QByteArray& bytes) : rest_(bytes.constData(), size_t(bytes.size()))
{
    // Left in place, these three bytes would lengthen the first line's time column and make that
    // line unreadable.
    if (rest_.substr(0, 3) == "\xEF\xBB\xBF")  // a byte-order mark an editor added
        rest_.remove_prefix(3);
}

// 2026-12-16T11:04:08+01:00 (or Z for +00:00).
bool LineReader::parseTime(std::string_view s, Line& line)
{
    if (s.size() != 25 && s.size() != 20)
        return false;
    const char* p = s.data();
    if (p[10] != 'T' || p[13] != ':' || p[16] != ':')
        return false;
    // The remembered day serves only the same ten characters, and is replaced only after a new
    // date has passed its checks, so a bad date is never kept.
    if (!dateRead_ || std::memcmp(p, dateText_, 10) != 0) {
        if (p[4] != '-' || p[7] != '-')
            return false;
        const int y = digits(p, 4), m = digits(p + 5, 2), d = digits(p + 8, 2);
        // The month is checked before daysInMonth() indexes its table with it; a -1 from digits()
        // fails the lower bounds too.
        if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
            return false;
        std::memcpy(dateText_, p, 10);
        dateRead_ = true;
        dateDays_ = daysFromCivil(y, m, d);
        date_ = QDate::fromJulianDay(dateDays_ + kJulianDayOf1970);
    }
    const int h = digits(p + 11, 2), mi = digits(p + 14, 2), sec = digits(p + 17, 2);
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59)
        return false;
    int offsetMinutes = 0;
    if (s.size() == 20) {
        if (p[19] != 'Z')
            return false;
    } else {
        const int oh = digits(p + 20, 2), om = digits(p + 23, 2);
        if ((p[19] != '+' && p[19] != '-') || p[22] != ':' || oh < 0 || om < 0 || om > 59)
            return false;
        // The sign covers hours and minutes together: -01:30 is -90, not -30. +18:00 still passes,
        // +18:01 does not.
        offsetMinutes = (p[19] == '-' ? -1 : 1) * (oh * 60 + om);
        if (std::abs(offsetMinutes) > kMaxOffsetMinutes)
            return false;
    }
    // Seconds on the writer's clock; taking the offset away gives the instant: 11:04:08 at +01:00
    // is 10:04:08 UTC.
    const qint64 local = dateDays_ * kDaySeconds + h * 3600 + mi * 60 + sec;
    line.offsetSeconds = offsetMinutes * 60;
    line.utcSeconds = local - line.offsetSeconds;
    line.date = date_;
    return true;
}

bool LineReader::next(Line& out, QList<int>* badLines)
{
    for (;;) {
        const size_t lf = rest_.find('\n');
        if (lf == std::string_view::npos)
            return false;  // no line, or one cut short by an interrupted append
        std::string_view line = rest_.substr(0, lf);
        rest_.remove_prefix(lf + 1);
        // Blank and comment lines count too, so the number is the line's place in the file.
        ++number_;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::string_view fields[5];
        size_t start = 0;
        bool complete = true;
        for (std::string_view& field : fields) {
            // start lies past the end only when the field before it had no tab after it. A
            // trailing tab leaves start equal to the size, which gives an empty field, not a
            // missing one.
            if (start > line.size()) {
                complete = false;
                break;
            }
            const size_t tab = line.find('\t', start);
            const size_t end = tab == std::string_view::npos ? line.size() : tab;
            field = line.substr(start, end - start);
            start = end + 1;
        }
        // A sixth column names the direction; a line written before it had none.
        std::string_view direction = "D";
        // A tab after the result means there is a sixth column, even if empty; an empty one is
        // neither D nor F and makes the line unreadable.
        if (complete && start <= line.size()) {
            const size_t tab = line.find('\t', start);
            direction = line.substr(start, (tab == std::string_view::npos ? line.size() : tab) - start);
        }
        const std::string_view language = fields[1], result = fields[4];
        // parseTime() writes into out before the later columns are checked, so out may be half
        // filled until this returns true.
        if (complete && parseTime(fields[0], out) && language.size() == 1 && language[0] >= '1' &&
            language[0] <= '3' && result.size() == 1 && (result[0] == '0' || result[0] == '1') &&
            (direction == "D" || direction == "F")) {
            out.language = language[0] - '0';
            out.right = result[0] == '1';
            out.direction = direction == "F" ? Direction::ToNative : Direction::ToForeign;
            out.native = fields[2];
            out.foreign = fields[3];
            // One stretch of the line, from the language through the foreign word with the tabs
            // between. The direction is left out, so both cards of a pair share one decoding.
            out.pair = std::string_view(language.data(),
                                        size_t(fields[3].data() + fields[3].size() - language.data()));
            out.number = number_;
            return true;
        }
        if (badLines)
            badLines->append(number_);
    }
}

bool decodeWord(std::string_view s, QByteArray& out)
{
    char buf[kMaxWordBytes];
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        // Each round writes at most one byte, so this one check guards buf: a word of 30 bytes
        // passes, a 31st byte is refused.
        if (n == kMaxWordBytes)
            return false;
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == '\\') {
            if (i + 1 >= s.size())
                return false;
            switch (s[i + 1]) {
                case 't':
                    buf[n++] = '\t';
                    break;
                case 'r':
                    buf[n++] = '\r';
                    break;
                case 'n':
                    buf[n++] = '\n';
                    break;
                case '\\':
                    buf[n++] = '\\';
                    break;
                default:
                    return false;
            }
            i += 2;
            continue;
        }
        if (b < 0x80) {
            buf[n++] = char(b);
            ++i;
            continue;
        }
        // The code page needs at most U+FFFF: two or three bytes, never overlong.
        char32_t c;
        // C0 and C1 could only start overlong forms, hence the lower bound C2. C3 BC gives 3 << 6
        // | 3C = FC, the ü.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < s.size() && (s[i + 1] & 0xC0) == 0x80) {
            c = char32_t(b & 0x1F) << 6 | (s[i + 1] & 0x3F);
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < s.size() && (s[i + 1] & 0xC0) == 0x80 &&
                   (s[i + 2] & 0xC0) == 0x80) {
            c = char32_t(b & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
            if (c < 0x800)
                return false;
            i += 3;
        } else {
            return false;
        }
        const int mapped = cp1252::fromUnicode(c);
        if (mapped < 0)
            return false;
        buf[n++] = char(mapped);
    }
    out = QByteArray(buf, n);
    return true;
}

bool decodeWords(const Line& line, QByteArray& native, QByteArray& foreign)
{
    // When only the foreign word fails, native has already been set; after false neither is to be
    // used.
    return decodeWord(line.native, native) && decodeWord(line.foreign, foreign);
}

Read parse(const QByteArray& bytes)
{
    Read read;
    read.answers.reserve(std::count(bytes.cbegin(), bytes.cend(), '\n'));
    // Each pair's words decoded once; its answers share their bytes.
    struct Words {
        QByteArray native;
        QByteArray foreign;
        bool valid = false;
    };
    std::vector<Words> words;
    PairTexts<size_t> pairs;  // into words
    LineReader reader(bytes);
    Line line;
    while (reader.next(line, &read.badLines)) {
        // index is valid only until the next find(), so the table keeps a position in words and
        // the words themselves live outside it.
        const auto [index, isNew] = pairs.find(line.pair);
        if (isNew) {
            *index = words.size();
            Words& w = words.emplace_back();
            w.valid = decodeWords(line, w.native, w.foreign);
        }
        const Words& pair = words[*index];
        // The failed decoding is remembered, so every further line of the pair is reported without
        // another attempt. The reader has gone no further than this line, so badLines stays in
        // file order.
        if (!pair.valid) {
            read.badLines.append(line.number);
            continue;
        }
        Answer& a = read.answers.emplace_back();
        a.utcSeconds = line.utcSeconds;
        a.offsetSeconds = line.offsetSeconds;
        a.language = line.language;
        a.native = pair.native;
        a.foreign = pair.foreign;
        a.right = line.right;
        a.direction = line.direction;
    }
    return read;
}

}  // namespace history
