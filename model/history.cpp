#include "model/history.h"

#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <numeric>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace history {
namespace {

constexpr qint64 kDaySeconds = 86400;
constexpr qint64 kJulianDayOf1970 = 2440588;
constexpr int kMaxOffsetMinutes = 18 * 60;

// Windows-1252 0x80..0x9F; the five undefined bytes pass through as C1
// controls, as store/cp1252.cpp maps them.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// -1 for a character the code page lacks.
int toCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int k = 0; k < int(kHigh.size()); ++k)
        if (kHigh[k] == c)
            return 0x80 + k;
    return -1;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
qint64 daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int& y, int& m, int& d)
{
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
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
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
                    const char16_t c = (b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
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

// The last date read: a day's lines share it, so its digits are read once.
struct LastDate {
    bool read = false;
    char text[10] = {};
    qint64 days = 0;
};

// 2026-12-16T11:04:08+01:00 (or Z for +00:00).
bool parseTime(std::string_view s, LastDate& last, qint64& utcSeconds, int& offsetSeconds)
{
    if (s.size() != 25 && s.size() != 20)
        return false;
    const char* p = s.data();
    if (p[10] != 'T' || p[13] != ':' || p[16] != ':')
        return false;
    if (!last.read || std::memcmp(p, last.text, 10) != 0) {
        if (p[4] != '-' || p[7] != '-')
            return false;
        const int y = digits(p, 4), m = digits(p + 5, 2), d = digits(p + 8, 2);
        if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
            return false;
        std::memcpy(last.text, p, 10);
        last.read = true;
        last.days = daysFromCivil(y, m, d);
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
        offsetMinutes = (p[19] == '-' ? -1 : 1) * (oh * 60 + om);
        if (std::abs(offsetMinutes) > kMaxOffsetMinutes)
            return false;
    }
    const qint64 local = last.days * kDaySeconds + h * 3600 + mi * 60 + sec;
    offsetSeconds = offsetMinutes * 60;
    utcSeconds = local - offsetSeconds;
    return true;
}

// UTF-8 with the four escapes to Windows-1252; false for anything else, or a
// word longer than the data files hold.
bool decodeWord(std::string_view s, QByteArray& out)
{
    char buf[kMaxWordBytes];
    int n = 0;
    for (size_t i = 0; i < s.size();) {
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
        const int mapped = toCp1252(c);
        if (mapped < 0)
            return false;
        buf[n++] = char(mapped);
    }
    out = QByteArray(buf, n);
    return true;
}

size_t mix(size_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// An open-addressing table for the hot lookups of a replay: one slot array,
// so a lookup mostly costs one cache line rather than a chain of nodes.
template <class Key, class Value>
class FlatTable {
public:
    // The value for the key, default-made if the key is new.
    Value& at(const Key& key, size_t hash)
    {
        if ((used_ + 1) * 4 > slots_.size() * 3)
            grow();
        Slot* s = probe(key, hash);
        if (!s->used) {
            *s = Slot{hash, key, Value{}, true};
            ++used_;
        }
        return s->value;
    }

    // The same key, found by its hash, as bytes that live as long as the table.

private:
    struct Slot {
        size_t hash = 0;
        Key key{};
        Value value{};
        bool used = false;
    };
    Slot* probe(const Key& key, size_t hash)
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.used || (s.hash == hash && s.key == key))
                return &s;
        }
    }
    void grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        for (Slot& s : old)
            if (s.used)
                *probe(s.key, s.hash) = std::move(s);
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// A pair's words repeat thousands of times in a history: each distinct
// LANGUAGE<TAB>NATIVE<TAB>FOREIGN is decoded once, and every answer naming
// it shares its bytes. A line's lookup touches one small slot and a copy of
// the span kept close by, not the span's first place far back in the file.
class Spans {
public:
    struct Pair {
        const char* key = nullptr;   // the span, in chunks_; none: a free slot
        PairState* state = nullptr;  // a replay's, once met
        uint32_t hash = 0;           // the hash's low half
        uint32_t length = 0;
        uint32_t words = 0;  // into words_
        bool valid = false;
    };
    struct Words {
        int language = 0;
        QByteArray native;
        QByteArray foreign;
    };

    // Valid until the next call.
    Pair& decode(int language, std::string_view span, std::string_view native, std::string_view foreign)
    {
        if ((words_.size() + 1) * 4 > slots_.size() * 3)
            grow();
        const size_t hash = std::hash<std::string_view>()(span);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Pair& p = slots_[i];
            if (!p.key) {
                p = {keep(span), nullptr, uint32_t(hash), uint32_t(span.size()), uint32_t(words_.size()),
                     false};
                Words& w = words_.emplace_back();
                w.language = language;
                p.valid = decodeWord(native, w.native) && decodeWord(foreign, w.foreign);
                return p;
            }
            if (p.hash == uint32_t(hash) && p.length == span.size() &&
                std::memcmp(p.key, span.data(), span.size()) == 0)
                return p;
        }
    }
    const Words& words(const Pair& pair) const { return words_[pair.words]; }

private:
    static constexpr size_t kChunk = 1 << 16;
    // A copy of the span that never moves.
    const char* keep(std::string_view span)
    {
        if (chunks_.empty() || span.size() > kChunk - used_) {
            chunks_.push_back(std::make_unique<char[]>(std::max(kChunk, span.size())));
            used_ = 0;
        }
        char* at = chunks_.back().get() + used_;
        std::memcpy(at, span.data(), span.size());
        used_ = std::min(kChunk, used_ + span.size());
        return at;
    }
    void grow()
    {
        std::vector<Pair> old(std::max<size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Pair& p : old) {
            if (!p.key)
                continue;
            size_t i = std::hash<std::string_view>()(std::string_view(p.key, p.length)) & mask;
            while (slots_[i].key)
                i = (i + 1) & mask;
            slots_[i] = p;
        }
    }
    std::vector<Pair> slots_;
    std::vector<Words> words_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    size_t used_ = 0;  // of the last chunk
};

// One line read: its instant, its pair, its result.
struct Line {
    qint64 utcSeconds = 0;
    int offsetSeconds = 0;
    bool right = false;
    Spans::Pair* pair = nullptr;
};

bool parseLine(std::string_view line, Spans& spans, LastDate& date, Line& out)
{
    std::string_view fields[5];
    size_t start = 0;
    for (int f = 0; f < 5; ++f) {
        if (start > line.size())
            return false;
        const size_t tab = line.find('\t', start);
        const size_t end = tab == std::string_view::npos ? line.size() : tab;
        fields[f] = line.substr(start, end - start);
        start = end + 1;
    }
    if (!parseTime(fields[0], date, out.utcSeconds, out.offsetSeconds))
        return false;
    if (fields[1].size() != 1 || fields[1][0] < '1' || fields[1][0] > '3')
        return false;
    if (fields[4].size() != 1 || (fields[4][0] != '0' && fields[4][0] != '1'))
        return false;
    out.right = fields[4][0] == '1';
    const size_t spanEnd = size_t(fields[3].data() + fields[3].size() - fields[1].data());
    Spans::Pair& pair =
        spans.decode(fields[1][0] - '0', std::string_view(fields[1].data(), spanEnd), fields[2], fields[3]);
    out.pair = &pair;
    return pair.valid;
}

// Calls take(line) for each answer read, in file order, until it returns
// false; numbers the lines that could not be read into badLines when given.
template <class Take>
void readLines(const QByteArray& bytes, Spans& spans, Take&& take, QList<int>* badLines)
{
    std::string_view rest(bytes.constData(), size_t(bytes.size()));
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")  // a byte-order mark an editor added
        rest.remove_prefix(3);
    LastDate date;
    for (int number = 1;; ++number) {
        const size_t lf = rest.find('\n');
        if (lf == std::string_view::npos)
            break;  // no line, or one cut short by an interrupted append
        std::string_view line = rest.substr(0, lf);
        rest.remove_prefix(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        Line read;
        if (parseLine(line, spans, date, read)) {
            if (!take(read))
                return;
        } else if (badLines) {
            badLines->append(number);
        }
    }
}

qint64 localDay(qint64 utcSeconds, int offsetSeconds)
{
    return floorDiv(utcSeconds + offsetSeconds, kDaySeconds);
}

}  // namespace

Answer Answer::at(const QDateTime& time, int language, const QByteArray& native, const QByteArray& foreign,
                  bool right)
{
    Answer a;
    a.utcSeconds = time.toSecsSinceEpoch();
    // Lines carry whole minutes; the instant stays exact.
    a.offsetSeconds = time.offsetFromUtc() / 60 * 60;
    a.language = language;
    a.native = native;
    a.foreign = foreign;
    a.right = right;
    return a;
}

QDateTime Answer::time() const
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone(offsetSeconds));
}

QDate Answer::date() const
{
    return QDate::fromJulianDay(localDay(utcSeconds, offsetSeconds) + kJulianDayOf1970);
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
        out.append(a.right ? "\t1\n" : "\t0\n");
    }
    return out;
}

Read parse(const QByteArray& bytes)
{
    Read read;
    read.answers.reserve(std::count(bytes.cbegin(), bytes.cend(), '\n'));
    Spans spans;
    readLines(
        bytes, spans,
        [&](const Line& line) {
            const Spans::Words& words = spans.words(*line.pair);
            Answer& a = read.answers.emplace_back();
            a.utcSeconds = line.utcSeconds;
            a.offsetSeconds = line.offsetSeconds;
            a.language = words.language;
            a.native = words.native;
            a.foreign = words.foreign;
            a.right = line.right;
            return true;
        },
        &read.badLines);
    return read;
}

size_t qHash(const PairKey& key, size_t seed)
{
    return qHashMulti(seed, key.language, key.native, key.foreign);
}

Standing PairState::standing() const
{
    if (reviews == 0)
        return Standing::New;
    return card.stability >= kSecureStability ? Standing::Secure : Standing::InProgress;
}

double PairState::recall(QDate today) const
{
    if (reviews == 0)
        return 0;
    return fsrs::recall(card, int(std::clamp<qint64>(lastReview.daysTo(today), 0, 1 << 30)));
}

void Memory::replay(const QList<Answer>& answers)
{
    pairs_.clear();
    std::vector<qsizetype> order(size_t(answers.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto earlier = [&](qsizetype x, qsizetype y) {
        return answers[x].utcSeconds < answers[y].utcSeconds;
    };
    if (!std::is_sorted(order.begin(), order.end(), earlier))
        std::stable_sort(order.begin(), order.end(), earlier);
    // Answers read from one file share the bytes of a pair's words, so a pair
    // is mostly found by where its words are, without hashing them again.
    struct Place {
        int language = 0;
        const char* native = nullptr;
        const char* foreign = nullptr;
        bool operator==(const Place&) const = default;
    };
    FlatTable<Place, PairState*> byPlace;
    for (const qsizetype i : order) {
        const Answer& a = answers[i];
        const Place place{a.language, a.native.constData(), a.foreign.constData()};
        PairState*& state = byPlace.at(
            place, mix(size_t(place.native) * 31 + size_t(place.foreign) + size_t(place.language)));
        if (!state)
            state = &pairs_[PairKey{a.language, a.native, a.foreign}];
        apply(*state, a.date(), a.right);
    }
}

void Memory::replayFile(const QByteArray& bytes)
{
    // The lines are read into steps, one per answer, and each pair's steps
    // replayed in time order: the file's order, as appends leave it, or the
    // lines sorted when one is earlier than a line before it (a clock set
    // back). Pairs do not meet, so a long history is replayed on two threads,
    // each taking its own pairs.
    pairs_.clear();
    struct Step {
        qint64 utcSeconds;
        PairState* state;
        qint32 day;  // a line's years are 1 to 9999
        bool right;
    };
    std::vector<Step> steps;
    bool inOrder = true;
    qint64 latest = std::numeric_limits<qint64>::min();
    {
        Spans spans;
        readLines(
            bytes, spans,
            [&](const Line& line) {
                Spans::Pair& pair = *line.pair;
                if (!pair.state) {
                    const Spans::Words& w = spans.words(pair);
                    pair.state = &pairs_[PairKey{w.language, w.native, w.foreign}];
                }
                if (line.utcSeconds < latest)
                    inOrder = false;
                latest = std::max(latest, line.utcSeconds);
                steps.push_back({line.utcSeconds, pair.state,
                                 qint32(localDay(line.utcSeconds, line.offsetSeconds)), line.right});
                return true;
            },
            nullptr);
    }
    if (!inOrder)
        std::stable_sort(steps.begin(), steps.end(),
                         [](const Step& x, const Step& y) { return x.utcSeconds < y.utcSeconds; });
    const auto replayPart = [&steps](unsigned part, unsigned parts) {
        for (const Step& s : steps)
            if (parts == 1 ||
                ((quintptr(s.state) / alignof(PairState)) * 0x9E3779B97F4A7C15ull >> 63) == part)
                apply(*s.state, QDate::fromJulianDay(s.day + kJulianDayOf1970), s.right);
    };
    constexpr size_t kStepsWorthAThread = 20000;
    if (steps.size() >= kStepsWorthAThread && std::thread::hardware_concurrency() > 1) {
        std::thread other;
        try {
            other = std::thread(replayPart, 1u, 2u);
        } catch (const std::system_error&) {
            replayPart(0, 1);  // no thread to be had: all on this one
            return;
        }
        replayPart(0, 2);
        other.join();
        return;
    }
    replayPart(0, 1);
}

void Memory::add(const Answer& a)
{
    apply(pairs_[PairKey{a.language, a.native, a.foreign}], a.date(), a.right);
}

void Memory::apply(PairState& s, QDate day, bool right)
{
    if (s.reviews > 0 && day <= s.lastReview)
        return;  // the same day (or, after a clock change, an earlier one)
    const int elapsed = s.reviews > 0 ? int(std::min<qint64>(s.lastReview.daysTo(day), 1 << 30)) : 0;
    s.card = fsrs::next(s.card, elapsed, right ? fsrs::Rating::Good : fsrs::Rating::Again);
    s.reviews = s.card.reviews;
    s.agains += right ? 0 : 1;
    s.lastReview = day;
}

const PairState* Memory::find(int language, const QByteArray& native, const QByteArray& foreign) const
{
    const auto it = pairs_.find(PairKey{language, native, foreign});
    return it == pairs_.end() ? nullptr : &it->second;
}

Standing Memory::standing(int language, const QByteArray& native, const QByteArray& foreign) const
{
    const PairState* s = find(language, native, foreign);
    return s ? s->standing() : Standing::New;
}

bool Memory::isDue(int language, const QByteArray& native, const QByteArray& foreign, QDate today) const
{
    const PairState* s = find(language, native, foreign);
    return s && s->isDue(today);
}

}  // namespace history
