/*
 * Decides whether the program runs as a command or opens its window, and carries a command through
 * to its exit code. wanted() and fileToOpen() look only at the arguments and whether a file
 * exists. run() then parses, answers help and version at once, and leaves the rest to perform(),
 * which checks and recovers the data folder before it creates the Qt application and calls the
 * command. The texts come back in an Outcome and are printed at the end, apart from notices about
 * waiting and recovery, which appear as they happen.
 */
#include "app/command_line.h"

#include "app/cli_commands.h"
#include "app/cli_parse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace command_line {

namespace {

// True only if all bytes were taken and the flush worked. Without the flush, an error such as a
// full disk could stay hidden in the buffer.
bool write(FILE* to, const QByteArray& bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to) == size_t(bytes.size()) &&
           std::fflush(to) == 0;
}

void print(FILE* to, const QString& text)
{
    write(to, text.toUtf8());
}

// Qt's own notes (such as a missing XDG_RUNTIME_DIR under the offscreen
// platform) are not for the user of a command; its failures still are.
void quietNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, message + QLatin1Char('\n'));
}

cli::Outcome perform(const cli::Invocation& inv, char** argv)
{
    // The folder as given; file names stay relative to where the command was typed.
    const QString data = inv.data.isEmpty() ? QDir::currentPath() : QFileInfo(inv.data).absoluteFilePath();
    // Tested before DataFolder is created, so a mistyped --data ends with a clear message.
    if (!QFileInfo(data).isDir())
        return {
            cli::kRefused, {}, cli::notice(QStringLiteral("Den Datenordner %1 gibt es nicht.").arg(data))};
    DataFolder folder(data);
    folder.setWaitingNotice(
        [] {
            print(stderr, cli::notice(QStringLiteral("Ein anderes Programm ändert gerade den Datenordner; "
                                                     "es wird gewartet, bis es fertig ist.")));
        },
        std::chrono::seconds(1));
    // Before anything is read: a change a death left unfinished is undone,
    // and said in one line.
    if (const Recovered r = folder.recover(); !r.message.isEmpty())
        print(stderr, cli::notice(r.message));

    int qtArgc = 1;  // our options are not Qt's; it outlives the application object
    // Each case fills this with the kind of application its command needs; it lives until the
    // command has returned its Outcome.
    std::unique_ptr<QCoreApplication> app;
    switch (inv.command) {
        case cli::Command::Export:
            app = std::make_unique<QCoreApplication>(qtArgc, argv);
            return cli::exportWords(folder, inv);
        case cli::Command::Import:
            app = std::make_unique<QCoreApplication>(qtArgc, argv);
            return cli::importFile(folder, inv);
        case cli::Command::Stats:
            app = std::make_unique<QCoreApplication>(qtArgc, argv);
            return cli::showStats(folder, inv);
        case cli::Command::Optimize:
            app = std::make_unique<QCoreApplication>(qtArgc, argv);
            return cli::optimize(folder, inv);
        case cli::Command::Pdf:
            // The sheet needs fonts and a paint engine, not a display.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // The platform has to be in the environment by now, because QGuiApplication picks it
            // while it is being constructed.
            app = std::make_unique<QGuiApplication>(qtArgc, argv);
            return cli::makeSheet(folder, inv);
        // run() answers these two before it calls perform(); they stand here to complete the
        // switch.
        case cli::Command::Help:
        case cli::Command::Version:
            break;
    }
    return {};
}

}  // namespace

// Gives the absolute path of an existing file if it is the only argument, otherwise an empty
// string. Command names win over files: a file called "export" has to be given as "./export".
QString fileToOpen(int argc, char** argv)
{
    if (argc != 2)
        return {};
    const QString arg = QString::fromLocal8Bit(argv[1]);
    const cli::Table& t = cli::table();
    for (const cli::CommandEntry& c : t.commands)
        if (arg == c.name)
            return {};
    // "--data=x" names the option "data".
    const QString word = arg.section(QLatin1Char('='), 0, 0);
    for (const cli::OptionEntry& o : t.options)
        if (word == QStringLiteral("--") + o.name ||
            (!o.shortName.isNull() && arg == QStringLiteral("-") + o.shortName))
            return {};
    const QFileInfo info(arg);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

// False means the window opens. A mistyped command such as "exprot" still counts as a command, so
// it gets the parser's message. Single-dash words other than "-h" do not.
bool wanted(int argc, char** argv)
{
    if (argc < 2 || !fileToOpen(argc, argv).isEmpty())
        return false;
    const QByteArray first(argv[1]);
    return !first.startsWith('-') || first.startsWith("--") || first == "-h";
}

int run(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Wrong arguments end here, before the data folder is looked at.
    const cli::Parsed parsed = cli::parse(args);
    if (!parsed.ok()) {
        print(stderr, cli::notice(parsed.error + QStringLiteral(" Hilfe: wortquell --help")));
        return cli::kRefused;
    }
    if (parsed.invocation.command == cli::Command::Help) {
        print(stdout, cli::helpText());
        return cli::kDone;
    }
    if (parsed.invocation.command == cli::Command::Version) {
        print(stdout, QStringLiteral("Wortquell %1\n").arg(QStringLiteral(WORTQUELL_VERSION)));
        return cli::kDone;
    }
    // Installed before perform(), since Qt may already print its notes while the application
    // object is created.
    qInstallMessageHandler(quietNotes);
    const cli::Outcome outcome = perform(parsed.invocation, argv);
    print(stderr, outcome.err);
    // A failed write turns the exit code into kRefused, so a script can tell that the output was
    // cut short. Empty output is not written at all and cannot fail.
    if (!outcome.out.isEmpty() && !write(stdout, outcome.out)) {
        print(stderr, cli::notice(QStringLiteral("Die Standardausgabe nimmt nichts mehr an.")));
        return cli::kRefused;
    }
    return outcome.code;
}

}  // namespace command_line
