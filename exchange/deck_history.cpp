#include "exchange/deck_history.h"

#include "exchange/words.h"
#include "model/history_file.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <vector>

namespace exchange {

namespace {

using history::Answer;

struct StoredPair {
    QByteArray native;
    QByteArray foreign;
    bool kept = false;  // both words left after the rules
};

// Each entry's pair as the import stores it. A deck's fields are text by
// the time they are entries, so the rules are those of a plain file.
QList<QList<StoredPair>> storedPairs(const Source& source)
{
    QList<QList<StoredPair>> out;
    out.reserve(source.lessons.size());
    for (const SourceLesson& lesson : source.lessons) {
        QList<StoredPair>& pairs = out.emplace_back();
        pairs.reserve(lesson.entries.size());
        for (const SourceEntry& e : lesson.entries) {
            StoredPair p{cleanWord(e.native).word, cleanWord(e.foreign).word};
            p.kept = !p.native.isEmpty() && !p.foreign.isEmpty();
            pairs.append(std::move(p));
        }
    }
    return out;
}

// The instants whose local time a history line can hold, years 1 to 9999,
// with a day to spare for any offset.
constexpr qint64 kFirstMs = -62135510400000;  // 0001-01-02T00:00Z
constexpr qint64 kLastMs = 253402214400000;   // 9999-12-31T00:00Z

// Calls `take` with each review that gives a line, its pair and direction.
template <class Take>
void eachLine(const Source& source, const QList<DeckReview>& reviews, DeckLines& counts, Take&& take)
{
    const QList<QList<StoredPair>> stored = storedPairs(source);
    for (const DeckReview& r : reviews) {
        const StoredPair* pair = nullptr;
        if (r.lesson >= 0 && r.lesson < stored.size() && r.entry >= 0 && r.entry < stored[r.lesson].size())
            pair = &stored[r.lesson][r.entry];
        if (!pair || !pair->kept)
            continue;                    // the note brought no pair, so neither does its memory
        if (r.ease < 1 || r.ease > 4) {  // 0: rescheduled by hand
            ++counts.unrated;
            continue;
        }
        if (r.id < kFirstMs || r.id > kLastMs) {
            ++counts.untimed;
            continue;
        }
        Direction direction;
        if (r.asks != 0 && r.asks == r.nativeField)
            direction = Direction::ToForeign;
        else if (r.asks != 0 && r.asks == r.foreignField)
            direction = Direction::ToNative;
        else {
            ++counts.unasked;
            continue;
        }
        take(r, *pair, direction);
    }
}

QString reviewsText(int n)
{
    return n == 1 ? QStringLiteral("1 Wiederholung") : QStringLiteral("%1 Wiederholungen").arg(n);
}

QString came(int n)
{
    return n == 1 ? QStringLiteral("kam") : QStringLiteral("kamen");
}

}  // namespace

DeckLines deckLines(const Source& source, const QList<DeckReview>& reviews, int language)
{
    DeckLines out;
    out.answers.reserve(reviews.size());
    // The review's instant in this machine's time zone, with the offset of that
    // day. The zone's rules are read once: local time asks the system each time.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    eachLine(source, reviews, out, [&](const DeckReview& r, const StoredPair& pair, Direction direction) {
        const QDateTime time = zone.isValid() ? QDateTime::fromMSecsSinceEpoch(r.id, zone)
                                              : QDateTime::fromMSecsSinceEpoch(r.id);
        out.answers.append(Answer::at(time, language, pair.native, pair.foreign, r.ease != 1, direction));
    });
    return out;
}

int deckLineCount(const Source& source, const QList<DeckReview>& reviews)
{
    DeckLines counts;
    int n = 0;
    eachLine(source, reviews, counts, [&](const DeckReview&, const StoredPair&, Direction) { ++n; });
    return n;
}

int dropHeld(QList<Answer>& answers, const QByteArray& history)
{
    if (answers.isEmpty() || history.isEmpty())
        return 0;
    // Only lines at an instant of the deck's can hold one of its answers:
    // the others are passed by without decoding their words.
    QHash<qint64, QList<qsizetype>> atInstant;
    atInstant.reserve(answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i)
        atInstant[answers[i].utcSeconds].append(i);
    std::vector<bool> held(size_t(answers.size()));
    history::LineReader reader(history);
    history::Line line;
    QByteArray native, foreign;
    while (reader.next(line, nullptr)) {
        const auto it = atInstant.constFind(line.utcSeconds);
        if (it == atInstant.cend() || !history::decodeWords(line, native, foreign))
            continue;
        for (const qsizetype i : *it) {
            const Answer& a = answers[i];
            if (a.language == line.language && a.direction == line.direction && a.right == line.right &&
                a.native == native && a.foreign == foreign)
                held[size_t(i)] = true;
        }
    }
    QList<Answer> kept;
    kept.reserve(answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i)
        if (!held[size_t(i)])
            kept.append(std::move(answers[i]));
    const int dropped = int(answers.size() - kept.size());
    answers = std::move(kept);
    return dropped;
}

int appendDeckLines(const DataFolder& folder, DeckLines lines, QString& message, QStringList& report)
{
    const auto leftOut = [&](int n, const QString& which) {
        if (n > 0)
            report
                << QStringLiteral("%1 %2 %3 nicht in den Lernverlauf.").arg(reviewsText(n), which, came(n));
    };
    leftOut(lines.unrated, QStringLiteral("ohne Bewertung (manuell umgeplant)"));
    leftOut(lines.unasked, QStringLiteral("einer Karte, die keines der beiden Wörter fragt,"));
    leftOut(lines.untimed, QStringLiteral("mit unmöglicher Zeit"));
    const int all = int(lines.answers.size());
    if (all == 0) {
        message += QStringLiteral(" Das Deck bringt keine Wiederholungen für den Lernverlauf mit.");
        return 0;
    }
    int held = 0;
    try {
        const DataFolder::Lock lock = folder.lock();
        held = dropHeld(lines.answers, history::contents(folder));
        history::append(folder, lines.answers);
    } catch (const InOutError& e) {
        message += QStringLiteral(" Der Lernverlauf wurde nicht ergänzt: %1.").arg(e.german());
        return 0;
    }
    const int added = all - held;
    if (held == 0)
        message += QStringLiteral(" %1 %2 in den Lernverlauf.").arg(reviewsText(added), came(added));
    else if (added == 0)
        message +=
            all == 1
                ? QStringLiteral(" Die Wiederholung des Decks stand schon im Lernverlauf.")
                : QStringLiteral(" Alle %1 des Decks standen schon im Lernverlauf.").arg(reviewsText(all));
    else
        message += QStringLiteral(" %1 %2 in den Lernverlauf; %3 schon darin.")
                       .arg(reviewsText(added), came(added))
                       .arg(held == 1 ? QStringLiteral("1 stand") : QStringLiteral("%1 standen").arg(held));
    return added;
}

QString leftOutLine(int lines)
{
    return QStringLiteral("%1 des Decks %2 nicht in den Lernverlauf übernommen.")
        .arg(reviewsText(lines), lines == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"));
}

}  // namespace exchange
