/*
 * Turns a language's word lists and its replayed learning history into a tab-separated table.
 * pairStats runs the steps in order: it loads the book, rebuilds the memory with readMemory, then
 * lets statsTsv join the two row by row. Notes from both reads gather in one report. A Refusal
 * from any step ends the run and becomes the result's message.
 */
#include "exchange/stats.h"

#include "exchange/exporter.h"
#include "exchange/refusal.h"
#include "model/folder_settings.h"
#include "model/history_file.h"

namespace exchange {

namespace {

constexpr int kListedLines = 10;

void appendDate(QByteArray& out, QDate date)
{
    // An invalid date gives an empty string, so its field stays blank.
    out += date.toString(Qt::ISODate).toLatin1();
}

}  // namespace

history::Memory readMemory(const DataFolder& folder, int language, QStringList* report)
{
    QByteArray bytes;
    try {
        bytes = history::contents(folder);
    } catch (const InOutError& e) {
        // Rethrown as a Refusal, the one type pairStats catches, so the German text reaches the
        // result's message.
        throw Refusal(Refusal::Kind::DataFolder, e.german());
    }
    // A pair's memory depends on its own answers alone: the other languages'
    // need no replay.
    QList<int> badLines;
    history::Memory memory;
    QString problem;
    // Set before replayFile, so the schedule is in place when the answers are replayed.
    memory.setSchedule(language, FolderSettings::read(folder).schedule(language, &problem));
    if (!problem.isEmpty() && report)
        *report << problem;
    memory.replayFile(bytes, language, &badLines);
    if (!badLines.isEmpty() && report)
        *report << unreadableLines(badLines);
    return memory;
}

QString unreadableLines(const QList<int>& lines)
{
    QStringList shown;
    for (qsizetype i = 0; i < lines.size() && i < kListedLines; ++i)
        shown << QString::number(lines[i]);
    // Three forms: one line gives "3", three give "3, 7 und 12", and twelve give the first ten
    // followed by " und 2 weitere".
    QString numbers;
    if (lines.size() > kListedLines)
        numbers = shown.join(QStringLiteral(", ")) +
                  QStringLiteral(" und %1 weitere").arg(lines.size() - kListedLines);
    else if (shown.size() > 1)
        numbers = shown.mid(0, shown.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
                  shown.back();
    else
        numbers = shown.join(QString());
    return QStringLiteral("%1: %2 %3 nicht lesbar, übergangen.")
        .arg(QString::fromLatin1(history::kFileName),
             lines.size() == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"), numbers);
}

QByteArray statsTsv(const Book& book, int language, const history::Memory& memory, Direction direction)
{
    QByteArray out = QStringLiteral(
                         "Liste\tZeile\tDeutsch\tFremdwort\tWiederholungen\tFehler\tStabilität\t"
                         "Schwierigkeit\tFällig\n")
                         .toUtf8();
    qsizetype rows = 0;
    for (const BookList& list : book.lists)
        rows += list.pairs.size();
    // 96 bytes a row is only an estimate to save reallocations; longer rows still fit, as the
    // array grows.
    out.reserve(out.size() + rows * 96);
    for (const BookList& list : book.lists) {
        for (qsizetype k = 0; k < list.pairs.size(); ++k) {
            const BookPair& pair = list.pairs[k];
            out += QByteArray::number(list.number);
            out += '\t';
            out += QByteArray::number(k + 1);
            out += '\t';
            out += pair.native.toUtf8();
            out += '\t';
            out += pair.foreign.toUtf8();
            // Looked up by the stored words, not the printed ones: where the two differ, the
            // printed form would miss the pair's history.
            const history::PairState* state =
                memory.find(language, pair.storedNative, pair.storedForeign, direction);
            // A pair without reviews keeps all nine columns: two zeros, then three empty fields,
            // since it has no stability, difficulty or due date to show.
            if (!state || state->reviews == 0) {
                out += "\t0\t0\t\t\t\n";
                continue;
            }
            out += '\t';
            out += QByteArray::number(state->reviews);
            out += '\t';
            out += QByteArray::number(state->agains);
            out += '\t';
            // Fixed notation with four decimals and a point in any locale: 3.5 is written as
            // 3.5000.
            out += QByteArray::number(state->card.stability, 'f', 4);
            out += '\t';
            out += QByteArray::number(state->card.difficulty, 'f', 4);
            out += '\t';
            appendDate(out, state->due());
            out += '\n';
        }
    }
    return out;
}

StatsResult pairStats(const DataFolder& folder, int language, int list, Direction direction)
{
    StatsResult result;
    try {
        // The data files first: a missing one is refused as the export refuses it,
        // before the history is read.
        const Book book = readBook(folder, language, list, &result.report);
        const history::Memory memory = readMemory(folder, language, &result.report);
        result.bytes = statsTsv(book, language, memory, direction);
        // Set last, so ok is true only once the whole table stands.
        result.ok = true;
    } catch (const Refusal& e) {
        result.message = e.message();
        // Notes gathered before the refusal are dropped; the message alone explains the failure.
        result.report.clear();
    }
    return result;
}

}  // namespace exchange
