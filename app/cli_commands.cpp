/*
 * Runs one command on a data folder and gives back its exit code and texts as an Outcome. Export,
 * import and sheet fill a request from the invocation, hand it to the exchange code and turn a
 * failed result into refused(). Export and sheet share one path: the target is checked first, the
 * bytes are built in memory, and deliver() puts them on standard output or into a file. optimize
 * works on the model directly: it reads the history, fits the weights, changes the settings if
 * something differs, and then writes its figures.
 */
#include "app/cli_commands.h"

#include "exchange/importer.h"
#include "exchange/sheet.h"
#include "exchange/stats.h"
#include "model/folder_settings.h"
#include "model/history_file.h"
#include "model/schedule_fit.h"
#include "store/io_error.h"

#include <QFileInfo>

namespace cli {

namespace {

bool isStdout(const QString& output)
{
    return output.isEmpty() || output == QLatin1String("-");
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

QString lines(const QStringList& report)
{
    QString out;
    for (const QString& l : report)
        out += l + QLatin1Char('\n');
    return out;
}

// Gives nothing for standard output; on standard error the report's lines come first and the
// reason last. Callers keep kRefused unless they pass another code, as importFile does with
// kNoRoom.
Outcome refused(const QString& message, int code = kRefused, const QStringList& report = {})
{
    return {code, {}, lines(report) + notice(message)};
}

// A data file is never a target: refused before any work, as saving would.
QString refusedTarget(const DataFolder& folder, const QString& output)
{
    // The path is made absolute just as deliver() does it, so the check and the later save mean
    // the same file. Standard output has no target, and the empty string means there is no
    // objection.
    return isStdout(output) ? QString() : exchange::refusedTarget(folder, absolute(output));
}

// Standard output, or the whole file at once.
Outcome deliver(const DataFolder& folder, const QString& output, const QByteArray& bytes, Outcome done)
{
    // The caller has already set the code and the error text in `done`; the bytes go into it only
    // here. With a file, `out` stays empty.
    if (isStdout(output)) {
        done.out = bytes;
        return done;
    }
    // An empty string from saveFile means success; any other text becomes the reason of the
    // refusal and replaces `done`.
    if (const QString error = exchange::saveFile(folder, absolute(output), bytes); !error.isEmpty())
        return refused(error);
    return done;
}

// Four decimals on both sides: 0.5 and 0.25 under the name "RMSE" give "RMSE: 0.5000 → 0.2500".
QByteArray figures(const char* name, double before, double after)
{
    return QByteArray(name) + ": " + QByteArray::number(before, 'f', 4) + " → " +
           QByteArray::number(after, 'f', 4) + '\n';
}

}  // namespace

QString notice(const QString& message)
{
    return QStringLiteral("wortquell: %1\n").arg(message);
}

Outcome exportWords(const DataFolder& folder, const Invocation& invocation)
{
    if (const QString r = refusedTarget(folder, invocation.output); !r.isEmpty())
        return refused(r);
    exchange::ExportRequest request;
    request.language = invocation.language;
    request.list = invocation.list;
    // An explicit --format wins over the file's extension. On standard output without --format,
    // the request keeps its own default.
    if (invocation.format)
        request.format = *invocation.format;
    else if (!isStdout(invocation.output))
        request.format = exchange::formatForFile(invocation.output);
    const exchange::ExportResult result = exchange::exportWords(folder, request);
    if (!result.ok)
        return refused(result.message);
    Outcome done = deliver(folder, invocation.output, result.bytes, {kDone, {}, lines(result.report)});
    // Said on standard error, where it never mixes with the words.
    if (done.code == kDone && !isStdout(invocation.output))
        done.err += exchange::exportedLine(request, result, absolute(invocation.output)) + QLatin1Char('\n');
    return done;
}

Outcome importFile(const DataFolder& folder, const Invocation& invocation)
{
    exchange::ImportRequest request;
    request.language = invocation.language;
    request.list = invocation.list;
    request.append = invocation.append;
    request.sides = invocation.sides;
    request.history = invocation.history;
    const exchange::ImportResult result = exchange::importFile(folder, absolute(invocation.file), request);
    using S = exchange::ImportResult::Status;
    if (result.status == S::Done)
        return {kDone, (lines(result.report) + result.message + QLatin1Char('\n')).toUtf8(), {}};
    // Only a lack of room has its own exit code; each other status that is not Done ends as
    // kRefused, with the report kept.
    return refused(result.message, result.status == S::NoRoom ? kNoRoom : kRefused, result.report);
}

Outcome makeSheet(const DataFolder& folder, const Invocation& invocation)
{
    if (const QString r = refusedTarget(folder, invocation.output); !r.isEmpty())
        return refused(r);
    exchange::SheetRequest request{invocation.language, invocation.list, invocation.exam};
    request.shuffle = invocation.shuffle;
    request.reverse = invocation.reverse;
    const exchange::SheetResult result = exchange::makeSheet(folder, request);
    if (!result.ok)
        return refused(result.message);
    // deliver() may come back with a refusal, so the line about the finished sheet is added only
    // while the code is still kDone.
    Outcome done = deliver(folder, invocation.output, result.pdf, {});
    if (done.code == kDone && !isStdout(invocation.output))
        done.err += exchange::sheetLine(request, result, absolute(invocation.output)) + QLatin1Char('\n');
    return done;
}

Outcome showStats(const DataFolder& folder, const Invocation& invocation)
{
    const exchange::StatsResult result =
        exchange::pairStats(folder, invocation.language, invocation.list, invocation.direction);
    if (!result.ok)
        return refused(result.message);
    return {kDone, result.bytes, lines(result.report)};
}

Outcome optimize(const DataFolder& folder, const Invocation& invocation)
{
    const int language = invocation.language;
    QByteArray bytes;
    try {
        // Read before the settings are touched: a history that cannot be read ends the command
        // with nothing changed.
        bytes = history::contents(folder);
    } catch (const InOutError& e) {
        return refused(e.german());
    }
    QString problem;
    // A problem in the settings does not stop the command. It is put on standard error, and the
    // fit goes on with the schedule that read() gave.
    const fsrs::Parameters current = FolderSettings::read(folder).schedule(language, &problem);
    Outcome done;
    if (!problem.isEmpty())
        done.err += problem + QLatin1Char('\n');

    const fsrs_fit::Items items(schedule_fit::cards(bytes, language));
    const schedule_fit::Result r = schedule_fit::run(items, current.weights);
    fsrs::Parameters now = current;
    if (r.accepted)
        now.weights = r.fitted;
    // Independent of the fit: a given --retention is taken even when the fitted weights were not
    // accepted.
    if (invocation.retention)
        now.retention = *invocation.retention;
    // With a rejected fit and no new retention, or with values equal to the current ones, the
    // settings are not written at all.
    if (now != current) {
        try {
            // Sets just the values this run decided on, in the settings object that change()
            // passes in, instead of writing back the copy read above.
            FolderSettings::change(folder, [&](FolderSettings& s) {
                if (r.accepted)
                    s.setWeights(language, now.weights);
                if (invocation.retention)
                    s.setRetention(language, now.retention);
            });
        } catch (const InOutError& e) {
            // Built by hand instead of with refused(), so that a settings problem noted earlier
            // still stands before this error.
            return {kRefused, {}, done.err + notice(e.german())};
        }
    }

    QByteArray& out = done.out;
    out += "Einträge: " + QByteArray::number(qulonglong(r.items)) + '\n';
    if (r.outcome != fsrs_fit::Outcome::TooFew) {
        out += figures("Log-Loss", r.before.logLoss, r.after.logLoss);
        out += figures("RMSE", r.before.rmseBins, r.after.rmseBins);
    }
    if (r.outcome == fsrs_fit::Outcome::FirstFourOnly)
        out += QStringLiteral("Mit weniger als %1 Einträgen sind nur die ersten vier Parameter angepasst.\n")
                   .arg(fsrs_fit::kMinItemsForAll)
                   .toUtf8();
    out += r.verdict().toUtf8() + '\n';
    out += QStringLiteral("Behalten: %1\n").arg(now.retention, 0, 'f', 2).toUtf8();
    // The last line holds the weights in force, fitted or not, separated by tabs with none in
    // front of the first.
    for (size_t i = 0; i < now.weights.size(); ++i)
        out += (i ? "\t" : "") + QByteArray::number(now.weights[i], 'f', 4);
    out += '\n';
    return done;
}

}  // namespace cli
