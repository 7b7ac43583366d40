#include "app/command_line.h"

#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "exchange/sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QSet>
#include <cstdio>
#include <memory>
#include <optional>

namespace command_line {

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kNoRoom = 2;

const char kHelp[] =
    "Wortquell " WORTQUELL_VERSION
    " – Vokabeltrainer. Ohne Argumente öffnet sich das Programmfenster.\n"
    "\n"
    "  wortquell export --language N [--list N] [--format kvtml|csv|tsv] [--output DATEI]\n"
    "      Schreibt die Listen einer Sprache, mit --list eine Liste, als KVTML 2.0\n"
    "      (KWordQuiz, Parley), CSV oder TSV (Tabellenkalkulation, Anki). Ohne --output\n"
    "      auf die Standardausgabe; ohne --format nach der Endung der DATEI, sonst KVTML.\n"
    "      Für eine ganze Sprache nennt die dritte Spalte von CSV und TSV die Liste.\n"
    "\n"
    "  wortquell import DATEI --language N [--list N] [--append] [--sides I,J]\n"
    "      Liest KVTML 2, KVTML 1, CSV oder TSV. Jede Lektion der Datei kommt in eine\n"
    "      eigene leere Liste, ab Liste N oder ab der ersten leeren Liste; mehr als 98\n"
    "      Paare gehen in der nächsten leeren Liste weiter. Mit --append kommen alle\n"
    "      Paare hinter die Paare der Liste N, deren Name bleibt. --sides I,J wählt die\n"
    "      Sprachen der Datei (Spalten bzw. Sprachen ab 1, sonst 1,2): I wird das\n"
    "      deutsche, J das fremde Wort. Wörter werden getrimmt und auf 30 Zeichen\n"
    "      gekürzt; jede Änderung und jeder übersprungene Eintrag wird gemeldet.\n"
    "\n"
    "  wortquell pdf --language N --list N [--exam] --output DATEI\n"
    "      Speichert die Liste als A4-PDF zum Ausdrucken; --exam lässt die Spalte der\n"
    "      Fremdsprache als Linien zum Ausfüllen frei.\n"
    "\n"
    "  wortquell --help | --version\n"
    "\n"
    "  --data ORDNER  der Ordner mit agen.dat und bu1.dat..bu3.dat (bei jedem Befehl;\n"
    "                 sonst der aktuelle Ordner, beim installierten Befehl der Ordner\n"
    "                 des Programmfensters). Dateinamen gelten ab dem aktuellen Ordner.\n"
    "\n"
    "Sprachen 1-3, Listen 1-98. Rückgabewert: 0 erledigt; 1 falscher Aufruf, fehlende\n"
    "oder ungültige Datei; 2 kein Platz in den Listen. Bei 1 und 2 wird nichts geschrieben.\n";

enum class Command { Export, Import, Pdf, Help, Version };

struct Options {
    Command command = Command::Help;
    QMap<QString, QString> values;  // "--language" -> "2"
    QSet<QString> flags;            // "--append", "--exam"
    QString file;                   // import's FILE
};

struct UsageError {
    QString message;
};

// What an option takes, and which commands accept it.
struct OptionRule {
    bool takesValue;
    QSet<Command> commands;
};

const QMap<QString, OptionRule>& optionRules()
{
    using C = Command;
    static const QMap<QString, OptionRule> table = {
        {QStringLiteral("--language"), {true, {C::Export, C::Import, C::Pdf}}},
        {QStringLiteral("--list"), {true, {C::Export, C::Import, C::Pdf}}},
        {QStringLiteral("--data"), {true, {C::Export, C::Import, C::Pdf}}},
        {QStringLiteral("--format"), {true, {C::Export}}},
        {QStringLiteral("--output"), {true, {C::Export, C::Pdf}}},
        {QStringLiteral("--append"), {false, {C::Import}}},
        {QStringLiteral("--sides"), {true, {C::Import}}},
        {QStringLiteral("--exam"), {false, {C::Pdf}}},
        {QStringLiteral("--help"), {false, {}}},
        {QStringLiteral("--version"), {false, {}}},
    };
    return table;
}

Options parse(const QStringList& args)
{
    Options o;
    QStringList positional;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        if (optionsEnd || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            positional << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        QString name = a == QLatin1String("-h") ? QStringLiteral("--help") : a;
        std::optional<QString> value;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        const auto rule = optionRules().find(name);
        if (rule == optionRules().end())
            throw UsageError{QStringLiteral("Unbekannte Option „%1“.").arg(name)};
        if (rule->takesValue && !value) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("Zu %1 fehlt der Wert.").arg(name)};
            value = args[++i];
        }
        if (!rule->takesValue && value)
            throw UsageError{QStringLiteral("%1 nimmt keinen Wert.").arg(name)};
        if (o.values.contains(name) || o.flags.contains(name))
            throw UsageError{QStringLiteral("%1 ist doppelt angegeben.").arg(name)};
        if (value)
            o.values.insert(name, *value);
        else
            o.flags.insert(name);
    }
    if (o.flags.contains(QStringLiteral("--help"))) {
        o.command = Command::Help;
        return o;
    }
    if (o.flags.contains(QStringLiteral("--version"))) {
        o.command = Command::Version;
        return o;
    }
    if (positional.isEmpty())
        throw UsageError{QStringLiteral("Es fehlt der Befehl: export, import oder pdf.")};
    const QString command = positional.takeFirst();
    if (command == QLatin1String("export"))
        o.command = Command::Export;
    else if (command == QLatin1String("import"))
        o.command = Command::Import;
    else if (command == QLatin1String("pdf"))
        o.command = Command::Pdf;
    else
        throw UsageError{QStringLiteral("Unbekannter Befehl „%1“.").arg(command)};
    if (o.command == Command::Import) {
        if (positional.isEmpty())
            throw UsageError{QStringLiteral("import braucht die Datei, die gelesen werden soll.")};
        o.file = positional.takeFirst();
    }
    if (!positional.isEmpty())
        throw UsageError{QStringLiteral("Überzähliges Argument „%1“.").arg(positional.front())};
    const QStringList given = o.values.keys() + o.flags.values();
    for (const QString& name : given)
        if (!optionRules().value(name).commands.contains(o.command))
            throw UsageError{QStringLiteral("%1 gehört nicht zu %2.").arg(name, command)};
    if (!o.values.contains(QStringLiteral("--language")))
        throw UsageError{QStringLiteral("%1 braucht --language.").arg(command)};
    if (o.command == Command::Pdf && !o.values.contains(QStringLiteral("--list")))
        throw UsageError{QStringLiteral("pdf braucht --list.")};
    if (o.command == Command::Pdf && !o.values.contains(QStringLiteral("--output")))
        throw UsageError{QStringLiteral("pdf braucht --output.")};
    if (o.flags.contains(QStringLiteral("--append")) && !o.values.contains(QStringLiteral("--list")))
        throw UsageError{QStringLiteral("--append braucht --list.")};
    return o;
}

int number(const Options& o, const char* name, int lo, int hi)
{
    const QString key = QString::fromLatin1(name);
    if (!o.values.contains(key))
        return 0;
    bool ok = false;
    const int n = o.values.value(key).toInt(&ok);
    if (!ok || n < lo || n > hi)
        throw UsageError{QStringLiteral("%1 muss zwischen %2 und %3 liegen, nicht „%4“.")
                             .arg(key)
                             .arg(lo)
                             .arg(hi)
                             .arg(o.values.value(key))};
    return n;
}

exchange::Sides sidesOf(const Options& o)
{
    const QString key = QStringLiteral("--sides");
    if (!o.values.contains(key))
        return {};
    const QStringList parts = o.values.value(key).split(QLatin1Char(','));
    bool ok1 = false, ok2 = false;
    exchange::Sides s;
    if (parts.size() == 2) {
        s.native = parts[0].trimmed().toInt(&ok1);
        s.foreign = parts[1].trimmed().toInt(&ok2);
    }
    if (!ok1 || !ok2 || s.native < 1 || s.foreign < 1 || s.native == s.foreign)
        throw UsageError{QStringLiteral("--sides nimmt zwei verschiedene Nummern ab 1, etwa 1,3; nicht „%1“.")
                             .arg(o.values.value(key))};
    return s;
}

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

void printLines(FILE* to, const QStringList& lines)
{
    for (const QString& l : lines)
        print(to, l + QLatin1Char('\n'));
}

int refuse(const QString& message, int code = kRefused)
{
    print(stderr, QStringLiteral("wortquell: %1\n").arg(message));
    return code;
}

bool isStdout(const QString& output)
{
    return output.isEmpty() || output == QLatin1String("-");
}

// Standard output, or the whole file at once; the data files are never a target.
int deliver(const DataFolder& folder, const QString& output, const QByteArray& bytes)
{
    if (isStdout(output)) {
        const bool ok =
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
            std::fflush(stdout) == 0;
        return ok ? kDone : refuse(QStringLiteral("Die Standardausgabe nimmt nichts mehr an."));
    }
    const QString error = exchange::saveFile(folder, output, bytes);
    return error.isEmpty() ? kDone : refuse(error);
}

// Qt's own notes (such as a missing XDG_RUNTIME_DIR under the offscreen
// platform) are not for the user of a command; its failures still are.
void quietNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, message + QLatin1Char('\n'));
}

int execute(const Options& o, char** argv)
{
    const int language = number(o, "--language", 1, 3);
    const int list = number(o, "--list", 1, 98);

    // Paths as typed are relative to where the command was given.
    auto absolute = [](const QString& p) { return QFileInfo(p).absoluteFilePath(); };
    const QString file = o.file.isEmpty() ? QString() : absolute(o.file);
    const QString rawOutput = o.values.value(QStringLiteral("--output"));
    const QString output = isStdout(rawOutput) ? rawOutput : absolute(rawOutput);
    QString data = QDir::currentPath();
    if (o.values.contains(QStringLiteral("--data"))) {
        data = absolute(o.values.value(QStringLiteral("--data")));
        if (!QFileInfo(data).isDir())
            return refuse(QStringLiteral("Den Datenordner %1 gibt es nicht.").arg(data));
    }
    DataFolder folder(data);
    folder.setWaitingNotice(
        [] {
            print(stderr, QStringLiteral("wortquell: Ein anderes Programm ändert gerade den Datenordner; "
                                         "es wird gewartet, bis es fertig ist.\n"));
        },
        std::chrono::seconds(1));
    // Refused before any work; saving would refuse it too.
    if (const QString r = isStdout(output) ? QString() : exchange::refusedTarget(folder, output);
        !r.isEmpty())
        return refuse(r);

    int qtArgc = 1;  // our options are not Qt's
    switch (o.command) {
        case Command::Export: {
            QCoreApplication app(qtArgc, argv);
            exchange::ExportRequest request;
            request.language = language;
            request.list = list;
            const QString format = o.values.value(QStringLiteral("--format"));
            if (!format.isEmpty()) {
                const auto f = exchange::formatNamed(format);
                if (!f)
                    throw UsageError{
                        QStringLiteral("--format ist kvtml, csv oder tsv, nicht „%1“.").arg(format)};
                request.format = *f;
            } else if (!isStdout(output)) {
                request.format = exchange::formatForFile(output);
            }
            const exchange::ExportResult result = exchange::exportWords(folder, request);
            if (!result.ok)
                return refuse(result.message);
            printLines(stderr, result.report);
            return deliver(folder, output, result.bytes);
        }
        case Command::Import: {
            QCoreApplication app(qtArgc, argv);
            exchange::ImportRequest request;
            request.language = language;
            request.list = list;
            request.append = o.flags.contains(QStringLiteral("--append"));
            request.sides = sidesOf(o);
            const exchange::ImportResult result = exchange::importFile(folder, file, request);
            using S = exchange::ImportResult::Status;
            if (result.status == S::Done) {
                printLines(stdout, result.report);
                print(stdout, result.message + QLatin1Char('\n'));
                return kDone;
            }
            printLines(stderr, result.report);
            return refuse(result.message, result.status == S::NoRoom ? kNoRoom : kRefused);
        }
        case Command::Pdf: {
            // The sheet needs fonts and a paint engine, not a display.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(qtArgc, argv);
            const exchange::SheetResult result =
                exchange::makeSheet(folder, {language, list, o.flags.contains(QStringLiteral("--exam"))});
            if (!result.ok)
                return refuse(result.message);
            return deliver(folder, output, result.pdf);
        }
        case Command::Help:
        case Command::Version:
            break;
    }
    return kDone;
}

}  // namespace

bool wanted(int argc, char** argv)
{
    if (argc < 2)
        return false;
    const QByteArray first(argv[1]);
    return !first.startsWith('-') || first.startsWith("--") || first == "-h";
}

int run(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    try {
        const Options o = parse(args);
        if (o.command == Command::Help) {
            print(stdout, QString::fromUtf8(kHelp));
            return kDone;
        }
        if (o.command == Command::Version) {
            print(stdout, QStringLiteral("Wortquell %1\n").arg(QStringLiteral(WORTQUELL_VERSION)));
            return kDone;
        }
        qInstallMessageHandler(quietNotes);
        return execute(o, argv);
    } catch (const UsageError& e) {
        return refuse(e.message + QStringLiteral(" Hilfe: wortquell --help"));
    }
}

}  // namespace command_line
