#include "app/cli_commands.h"

#include "exchange/importer.h"
#include "exchange/sheet.h"
#include "exchange/stats.h"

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

Outcome refused(const QString& message, int code = kRefused, const QStringList& report = {})
{
    return {code, {}, lines(report) + notice(message)};
}

// A data file is never a target: refused before any work, as saving would.
QString refusedTarget(const DataFolder& folder, const QString& output)
{
    return isStdout(output) ? QString() : exchange::refusedTarget(folder, absolute(output));
}

// Standard output, or the whole file at once.
Outcome deliver(const DataFolder& folder, const QString& output, const QByteArray& bytes, Outcome done)
{
    if (isStdout(output)) {
        done.out = bytes;
        return done;
    }
    if (const QString error = exchange::saveFile(folder, absolute(output), bytes); !error.isEmpty())
        return refused(error);
    return done;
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

}  // namespace cli
