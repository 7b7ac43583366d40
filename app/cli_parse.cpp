/*
 * Turns the argument list into an Invocation or a German error sentence, and builds the help. Both
 * work from one static table of commands, options and exit codes, so an entry added there reaches
 * the parser, the messages and the help text. The way in is parse(), which calls interpret():
 * QCommandLineParser splits the arguments, then the code checks for faults, duplicates, the
 * command, the options that belong to it and at last the values. Any check that fails throws a
 * Refusal, which parse() turns into the error text.
 */
#include "app/cli_parse.h"

#include "exchange/refusal.h"
#include "model/fsrs.h"

#include <QCommandLineParser>

namespace cli {

namespace {

using C = Command;

// The order of the entries shows to the user: the help lists them this way, the message for a
// missing command names the commands this way, and of several missing required options the first
// in the table is reported.
Table makeTable()
{
    Table t;
    t.summary = QStringLiteral("Wortquell " WORTQUELL_VERSION
                               " – Vokabeltrainer. Ohne Argumente öffnet sich das Fenster.");
    // Fields in order: command, name, operand, description. A command with an operand takes
    // exactly one file name after its own name; an empty operand means it takes none.
    t.commands = {
        {C::Export,
         QStringLiteral("export"),
         {},
         QStringLiteral("Schreibt die Listen einer Sprache, mit --list eine Liste, als KVTML 2.0 (KWordQuiz, "
                        "Parley), CSV oder TSV (Tabellenkalkulation, Anki). Ohne --output auf die "
                        "Standardausgabe; ohne --format nach der Endung der DATEI, sonst KVTML. Für eine "
                        "ganze Sprache nennt die dritte Spalte von CSV und TSV die Liste. In KVTML trägt "
                        "jedes abgehörte Paar seinen Lernstand aus dem Lernverlauf (Stufe, Wiederholungen, "
                        "Fehler, Datum), wie KWordQuiz und Parley ihn lesen. Aus einer beschädigten "
                        "Wortdatei schreibt der Export einer ganzen Sprache jede Liste, die noch ganz "
                        "lesbar ist, und nennt auf der Standardfehlerausgabe jede andere und warum; die "
                        "Datei selbst bleibt, wie sie ist.")},
        {C::Import, QStringLiteral("import"), QStringLiteral("DATEI"),
         QStringLiteral("Liest KVTML 2, KVTML 1, CSV, TSV oder ein Anki-Deck (.apkg, .colpkg; jedes Deck "
                        "ist eine Lektion). Jede Lektion der Datei kommt in eine eigene "
                        "leere Liste, ab Liste N oder ab der ersten leeren Liste; mehr als 98 Paare gehen "
                        "in der nächsten leeren Liste weiter. Mit --append kommen alle Paare hinter die "
                        "Paare der Liste N, deren Name bleibt. Wörter werden getrimmt und auf 30 Zeichen "
                        "gekürzt; jede Änderung und jeder übersprungene Eintrag wird gemeldet. Jede "
                        "Wiederholung einer importierten Anki-Karte wird eine Zeile des Lernverlaufs, "
                        "außer mit --no-history; was schon darin steht, kommt nicht doppelt.")},
        {C::Pdf,
         QStringLiteral("pdf"),
         {},
         QStringLiteral("Speichert die Liste als A4-PDF zum Ausdrucken; --exam lässt die Spalte der "
                        "Fremdsprache als Linien zum Ausfüllen frei.")},
        {C::Stats,
         QStringLiteral("stats"),
         {},
         QStringLiteral("Zeigt den Lernstand jedes Paares einer Sprache, mit --list einer Liste, aus dem "
                        "Lernverlauf als TSV auf der Standardausgabe: Liste, Zeile, Deutsch, Fremdwort, "
                        "Wiederholungen (eine je Tag), Fehler, Stabilität in Tagen, Schwierigkeit und "
                        "Fällig (das Datum der nächsten Wiederholung). Ein neues Paar hat 0 Wiederholungen, "
                        "0 Fehler und leere Felder. Jede Richtung hat ihren eigenen Lernstand: ohne "
                        "--direction der von Deutsch → Fremdsprache. Ändert nichts im Datenordner.")},
        {C::Optimize,
         QStringLiteral("optimize"),
         {},
         QStringLiteral("Passt den Zeitplan der Wiederholungen einer Sprache an den eigenen Lernverlauf an "
                        "(beide Richtungen): die 21 Parameter von FSRS-6 werden aus den Wiederholungen "
                        "geschätzt und nur übernommen, wenn sie den Verlauf besser voraussagen als die "
                        "bisherigen. Zeigt die Zahl der Einträge, Log-Loss und RMSE vorher → nachher und in "
                        "der letzten Zeile die geltenden Parameter. Schreibt nur die Parameter und das "
                        "gewünschte Behalten der Sprache in wortquell.ini.")},
    };
    // These two lists serve as the "belongs to" field below, and `all` also as the "required"
    // field of --language. A new command must be added to them by hand to get the shared options.
    const QList<C> all = {C::Export, C::Import, C::Pdf, C::Stats, C::Optimize};
    const QList<C> lists = {C::Export, C::Import, C::Pdf, C::Stats};
    // Fields in order: name, short name, value, choices, commands, required, description. An empty
    // value makes a switch, and an empty command list means the option stands alone, as --help and
    // --version do.
    t.options = {
        {QStringLiteral("language"),
         {},
         QStringLiteral("N"),
         {},
         all,
         all,
         QStringLiteral("die Sprache, 1 bis 3.")},
        {QStringLiteral("list"),
         {},
         QStringLiteral("N"),
         {},
         lists,
         {C::Pdf},
         QStringLiteral("die Liste, 1 bis 98.")},
        {QStringLiteral("format"),
         {},
         QStringLiteral("FORMAT"),
         {QStringLiteral("kvtml"), QStringLiteral("csv"), QStringLiteral("csv-excel"), QStringLiteral("tsv")},
         {C::Export},
         {},
         QStringLiteral("kvtml, csv, csv-excel (CSV mit Semikolon und UTF-8-Kennung, wie Excel sie öffnet) "
                        "oder tsv.")},
        {QStringLiteral("direction"),
         {},
         QStringLiteral("D|F"),
         {QStringLiteral("D"), QStringLiteral("F")},
         {C::Stats},
         {},
         QStringLiteral("die Richtung des Abhörens: D das deutsche Wort gefragt, das fremde getippt (so "
                        "ohne die Option), F das fremde gefragt, das deutsche getippt.")},
        {QStringLiteral("retention"),
         {},
         QStringLiteral("R"),
         {},
         {C::Optimize},
         {},
         QStringLiteral("das gewünschte Behalten, 0.70 bis 0.97 (sonst 0.90 oder das zuletzt gewählte): der "
                        "Anteil der Wörter, die bei ihrer Wiederholung noch gewusst werden sollen. Höher "
                        "heißt öfter wiederholen.")},
        {QStringLiteral("append"),
         {},
         {},
         {},
         {C::Import},
         {},
         QStringLiteral("die Paare hinter die Paare der Liste --list.")},
        {QStringLiteral("sides"),
         {},
         QStringLiteral("I,J"),
         {},
         {C::Import},
         {},
         QStringLiteral("die Sprachen der Datei (Spalten bzw. Sprachen ab 1, sonst 1,2): I wird das "
                        "deutsche, J das fremde Wort.")},
        {QStringLiteral("no-history"),
         {},
         {},
         {},
         {C::Import},
         {},
         QStringLiteral("die Wiederholungen eines Anki-Decks nicht in den Lernverlauf übernehmen.")},
        {QStringLiteral("exam"),
         {},
         {},
         {},
         {C::Pdf},
         {},
         QStringLiteral("die Fremdsprache als Linien zum Ausfüllen.")},
        {QStringLiteral("shuffle"),
         {},
         {},
         {},
         {C::Pdf},
         {},
         QStringLiteral("die Paare in einer frischen zufälligen Reihenfolge; mit --exam folgt dem Bogen "
                        "auf eigenen Seiten die Lösung in derselben Reihenfolge.")},
        {QStringLiteral("reverse"),
         {},
         {},
         {},
         {C::Pdf},
         {},
         QStringLiteral("das fremde Wort vorgegeben, das deutsche zu schreiben.")},
        {QStringLiteral("output"),
         {},
         QStringLiteral("DATEI"),
         {},
         {C::Export, C::Pdf},
         {C::Pdf},
         QStringLiteral("die Datei, die geschrieben wird; - ist die Standardausgabe.")},
        {QStringLiteral("data"),
         {},
         QStringLiteral("ORDNER"),
         {},
         all,
         {},
         QStringLiteral("der Ordner mit agen.dat und bu1.dat..bu3.dat; sonst der aktuelle Ordner, beim "
                        "installierten Befehl der Ordner des Programmfensters.")},
        {QStringLiteral("help"), QLatin1Char('h'), {}, {}, {}, {}, QStringLiteral("zeigt diese Hilfe.")},
        {QStringLiteral("version"), {}, {}, {}, {}, {}, QStringLiteral("zeigt die Version.")},
    };
    t.exits = {
        {kDone, QStringLiteral("erledigt")},
        {kRefused, QStringLiteral("falscher Aufruf, fehlende oder ungültige Datei; nichts wird geschrieben")},
        {kNoRoom, QStringLiteral("kein Platz in den Listen; nichts wird geschrieben")},
    };
    t.notes = QStringLiteral("Dateinamen gelten ab dem aktuellen Ordner, auch mit --data.");
    return t;
}

// Finds an entry by its long or short name, so "h" and "help" both lead to the help entry. The
// pointer goes into the static table and stays valid; an unknown name gives null.
const OptionEntry* option(const QString& name)
{
    for (const OptionEntry& o : table().options)
        if (o.name == name || (!o.shortName.isNull() && name == QString(o.shortName)))
            return &o;
    return nullptr;
}

// Compares the whole name, with case: neither "Export" nor "exp" finds export. Null means there is
// no such command.
const CommandEntry* commandNamed(const QString& name)
{
    for (const CommandEntry& c : table().commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

// "a, b oder c"
QString either(const QStringList& words)
{
    // One word comes back as it is and an empty list as an empty string; "oder" needs at least
    // two, as in "D oder F".
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" oder ") +
           words.back();
}

QString dashed(const OptionEntry& o)
{
    return QStringLiteral("--") + o.name;
}

using exchange::Refusal;

// Wrong arguments: refused before anything is read.
Refusal wrongArguments(const QString& message)
{
    return Refusal(Refusal::Kind::Request, message);
}

// QCommandLineParser reads "-abc" as -a -b -c, and "-language" as l, a, n...;
// here "-h" is the only short option and any other single-dash word is one
// unknown option, or a value or a file name, whole. So such a word goes in
// marked as a long one and comes back unmarked: no argument can hold a NUL.
const QString kMark = QStringLiteral("--") + QChar(0);

// Leaves "--list", "-" and "-h" as they are. "-5" becomes the mark followed by "5", so after
// --list it reaches number() as the value "-5" and is refused for its range, not as an unknown
// option.
QString marked(const QString& a)
{
    const bool singleDashWord = a.startsWith(QLatin1Char('-')) && !a.startsWith(QLatin1String("--")) &&
                                a != QLatin1String("-") && a != QLatin1String("-h");
    return singleDashWord ? kMark + a.mid(1) : a;
}

QString unmarked(const QString& a)
{
    // Must be applied to every value and positional argument taken from the parser, or the mark
    // would end up in file names and messages.
    return a.startsWith(kMark) ? QLatin1Char('-') + a.mid(kMark.size()) : a;
}

// An unknown option's name, as the user typed it.
QString typed(const QString& unknownName)
{
    // The parser reports names without their leading "--", so of the mark only the NUL is left at
    // the front. That NUL tells "-abc" from "--abc".
    return unknownName.startsWith(QChar(0)) ? QLatin1Char('-') + unknownName.mid(1)
                                            : QStringLiteral("--") + unknownName;
}

// Both bounds are allowed. Text that is no whole number, an empty value and a number too large for
// int fail in toInt and get the same message as one out of range.
int number(const QString& value, const OptionEntry& o, int lo, int hi)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    // The user's text is filled in last, so a "%1" typed in it is not taken for a placeholder.
    if (!ok || n < lo || n > hi)
        throw wrongArguments(QStringLiteral("%1 muss zwischen %2 und %3 liegen, nicht „%4“.")
                                 .arg(dashed(o))
                                 .arg(lo)
                                 .arg(hi)
                                 .arg(value));
    return n;
}

// "2,1" takes the second side of the file as the German word and the first as the foreign one.
// Blanks around the numbers are allowed.
exchange::Sides sidesOf(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    bool ok1 = false, ok2 = false;
    exchange::Sides s;
    // With one part or with three, both flags stay false and the check below refuses the value;
    // "1,1" fails there because the two sides must differ.
    if (parts.size() == 2) {
        s.native = parts[0].trimmed().toInt(&ok1);
        s.foreign = parts[1].trimmed().toInt(&ok2);
    }
    if (!ok1 || !ok2 || s.native < 1 || s.foreign < 1 || s.native == s.foreign)
        throw wrongArguments(
            QStringLiteral("--sides nimmt zwei verschiedene Nummern ab 1, etwa 1,3; nicht „%1“.").arg(value));
    return s;
}

// What the parser found wrong, in German: the first unknown option, a switch
// with a value, or a value missing at the end.
void refuseFaults(const QCommandLineParser& parser, bool parsed, const QStringList& args)
{
    // Comes before the test of `parsed`, since an unknown option also makes the parse fail and
    // would otherwise be taken for one of the faults below.
    if (!parser.unknownOptionNames().isEmpty())
        throw wrongArguments(
            QStringLiteral("Unbekannte Option „%1“.").arg(typed(parser.unknownOptionNames().front())));
    if (parsed)
        return;
    // Looks through the arguments as typed, not the marked ones. In "--append=1" the equals sign
    // is at 8, so mid(2, 6) gives "append", a switch. The test eq > 2 leaves out "--=x", which has
    // no name.
    for (const QString& a : args) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const OptionEntry* o =
            a.startsWith(QLatin1String("--")) && eq > 2 ? option(a.mid(2, eq - 2)) : nullptr;
        if (o && o->value.isEmpty())
            throw wrongArguments(QStringLiteral("%1 nimmt keinen Wert.").arg(dashed(*o)));
    }
    // A value is missing only after the last argument.
    const OptionEntry* last = parser.optionNames().isEmpty() ? nullptr : option(parser.optionNames().back());
    // The option still waiting for its value is the last one the parser recorded. If it recorded
    // none, the last argument is named as it was typed.
    throw wrongArguments(QStringLiteral("Zu %1 fehlt der Wert.").arg(last ? dashed(*last) : args.back()));
}

// Throws a Refusal at the first fault, so the order of the steps decides which message the user
// sees. Later steps lean on earlier ones: option(name) is used without a null test because unknown
// names were refused before.
Invocation interpret(const QStringList& args)
{
    QCommandLineParser parser;
    // In this mode the parser would take a single-dash word apart letter by letter; marked() has
    // to run over the arguments first to prevent it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionEntry& o : table().options) {
        QCommandLineOption qo(o.shortName.isNull() ? QStringList{o.name} : QStringList{o.shortName, o.name});
        // An empty value name tells the parser that the option takes no value, which is how the
        // table's switches become switches.
        qo.setValueName(o.value);
        parser.addOption(qo);
    }
    // The parser skips the first entry as the program's name, and `args` begins after it, so a
    // name is put in front.
    QStringList input{QStringLiteral("wortquell")};
    for (const QString& a : args)
        input << marked(a);
    const bool parsed = parser.parse(input);
    refuseFaults(parser, parsed, args);

    // The parser takes an option any number of times.
    QStringList given;  // each once, in the order typed
    // optionNames() has one entry for each time an option was given. Comparing the table's name
    // also catches "-h --help", where the two spellings differ.
    for (const QString& name : parser.optionNames()) {
        const OptionEntry* o = option(name);
        if (given.contains(o->name))
            throw wrongArguments(QStringLiteral("%1 ist doppelt angegeben.").arg(dashed(*o)));
        given << o->name;
    }
    auto has = [&](const char* name) { return given.contains(QLatin1String(name)); };
    // An option that was not given yields an empty string here, which the output and data fields
    // below rely on.
    auto value = [&](const char* name) { return unmarked(parser.value(QLatin1String(name))); };

    Invocation inv;
    // A fresh Invocation already has the command Help. This comes before the command is looked at,
    // so "export --help" shows the help although --language is missing; with both switches, help
    // wins over version.
    if (has("help"))
        return inv;
    if (has("version")) {
        inv.command = Command::Version;
        return inv;
    }

    QStringList positional;
    // File names that begin with one dash were marked on the way in and get their dash back here.
    for (const QString& p : parser.positionalArguments())
        positional << unmarked(p);
    QStringList names;
    for (const CommandEntry& c : table().commands)
        names << c.name;
    if (positional.isEmpty())
        throw wrongArguments(QStringLiteral("Es fehlt der Befehl: %1.").arg(either(names)));
    // The first word that is neither an option nor its value is the command, so options may stand
    // before it: "--language 1 export" works too.
    const QString name = positional.takeFirst();
    const CommandEntry* command = commandNamed(name);
    if (!command)
        throw wrongArguments(QStringLiteral("Unbekannter Befehl „%1“.").arg(name));
    inv.command = command->command;
    // The message can name import outright because import is the only command in the table with an
    // operand.
    if (!command->operand.isEmpty()) {
        if (positional.isEmpty())
            throw wrongArguments(QStringLiteral("import braucht die Datei, die gelesen werden soll."));
        inv.file = positional.takeFirst();
    }
    // Whatever is left after the command and its operand is refused, such as a second file for
    // import.
    if (!positional.isEmpty())
        throw wrongArguments(QStringLiteral("Überzähliges Argument „%1“.").arg(positional.front()));

    // The parser knows every option for every command.
    for (const QString& g : given)
        if (!option(g)->commands.contains(inv.command))
            throw wrongArguments(QStringLiteral("%1 gehört nicht zu %2.").arg(dashed(*option(g)), name));
    // Goes by the table's order, not the typed one: "pdf" without any option is told about
    // --language first, then --list, then --output.
    for (const OptionEntry& o : table().options)
        if (o.required.contains(inv.command) && !given.contains(o.name))
            throw wrongArguments(QStringLiteral("%1 braucht %2.").arg(name, dashed(o)));
    // One option depending on another does not fit the table's fields, so this rule stands here.
    if (has("append") && !has("list"))
        throw wrongArguments(QStringLiteral("--append braucht --list."));

    // Needs no has() test: the table requires --language for each command that gets this far.
    inv.language = number(value("language"), *option(QStringLiteral("language")), 1, 3);
    // Left at 0 when not given. As 0 lies outside the allowed 1 to 98, it cannot be confused with
    // a real list.
    if (has("list"))
        inv.list = number(value("list"), *option(QStringLiteral("list")), 1, 98);
    if (has("format")) {
        // An unknown name gives an empty optional. The names in the message come from the table's
        // choices, so these and the names formatNamed() accepts have to agree.
        inv.format = exchange::formatNamed(value("format"));
        if (!inv.format)
            throw wrongArguments(
                QStringLiteral("--format ist %1, nicht „%2“.")
                    .arg(either(option(QStringLiteral("format"))->choices), value("format")));
    }
    if (has("sides"))
        inv.sides = sidesOf(value("sides"));
    if (has("direction")) {
        const QStringList& ways = option(QStringLiteral("direction"))->choices;
        if (!ways.contains(value("direction")))
            throw wrongArguments(
                QStringLiteral("--direction ist %1, nicht „%2“.").arg(either(ways), value("direction")));
        // Depends on the order of the choices in the table: the first, "D", is ToForeign and the
        // second, "F", is ToNative. Swapping them there would swap the meaning here.
        inv.direction = value("direction") == ways[1] ? Direction::ToNative : Direction::ToForeign;
    }
    if (has("retention")) {
        bool ok = false;
        const double r = value("retention").toDouble(&ok);
        if (!ok || !(r >= fsrs::kMinRetention && r <= fsrs::kMaxRetention))
            throw wrongArguments(QStringLiteral("--retention muss zwischen 0.70 und 0.97 liegen, nicht „%1“.")
                                     .arg(value("retention")));
        inv.retention = r;
    }
    inv.output = value("output");
    inv.data = value("data");
    inv.append = has("append");
    // The option is a negative, so its presence switches the history off; without it the default
    // of true holds.
    inv.history = !has("no-history");
    inv.exam = has("exam");
    inv.shuffle = has("shuffle");
    inv.reverse = has("reverse");
    return inv;
}

// Words to lines of at most `width` characters, each after `indent`.
QString wrapped(const QString& text, int indent, int width = 80)
{
    // The indent counts towards the width: with 22 of 80, 58 characters are left for the words of
    // a line.
    QString out;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank that would join the word to the line. A word longer than the space
        // left is not broken; it gets a line of its own that runs over the width.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            out += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Writes the last line, which the loop leaves open. A text without words gives an empty
    // string, with no line break.
    if (!line.isEmpty())
        out += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
    return out;
}

// For the usage lines, where --format shows "kvtml|csv|csv-excel|tsv"; the list of options further
// down shows the plain "FORMAT" instead.
QString valueName(const OptionEntry& o)
{
    return o.choices.isEmpty() ? o.value : o.choices.join(QLatin1Char('|'));
}

}  // namespace

const Table& table()
{
    // Built at the first call and kept until the program ends, so references and pointers into it
    // can be held freely.
    static const Table t = makeTable();
    return t;
}

// The one place where a Refusal is caught. On an error the invocation is a default one whose
// command is Help, so callers must ask ok() before they use it.
Parsed parse(const QStringList& args)
{
    try {
        return {interpret(args), {}};
    } catch (const Refusal& r) {
        return {{}, r.message()};
    }
}

// Built in the order of the table: summary, a usage line and description for each command, the
// options that stand alone, all options, notes and exit codes.
QString helpText()
{
    const Table& t = table();
    QString out = wrapped(t.summary, 0) + QLatin1Char('\n');
    for (const CommandEntry& c : t.commands) {
        QString usage = QStringLiteral("  wortquell ") + c.name;
        if (!c.operand.isEmpty())
            usage += QLatin1Char(' ') + c.operand;
        for (const OptionEntry& o : t.options) {
            // An option of every command that none needs is told once, below.
            const bool general = o.commands.size() == t.commands.size() && o.required.isEmpty();
            // Skips --data, which all commands take and none requires. --language also belongs to
            // all of them but is required, so it stays in each usage line.
            if (!o.commands.contains(c.command) || general)
                continue;
            QString part = dashed(o);
            if (!o.value.isEmpty())
                part += QLatin1Char(' ') + valueName(o);
            // Required options stand bare and the others in brackets, as in "pdf --language N
            // --list N [--exam]".
            usage +=
                QLatin1Char(' ') + (o.required.contains(c.command) ? part : QLatin1Char('[') + part + ']');
        }
        out += usage + QLatin1Char('\n') + wrapped(c.description, 6) + QLatin1Char('\n');
    }
    // Collects the options without a command into the line "wortquell --help | --version".
    QStringList alone;
    for (const OptionEntry& o : t.options)
        if (o.commands.isEmpty())
            alone << dashed(o);
    out += QStringLiteral("  wortquell ") + alone.join(QStringLiteral(" | ")) +
           QStringLiteral("\n\nOptionen:\n");

    constexpr int kColumn = 22;
    for (const OptionEntry& o : t.options) {
        QString label = QStringLiteral("  ");
        if (!o.shortName.isNull())
            label += QLatin1Char('-') + o.shortName + QStringLiteral(", ");
        label += dashed(o);
        if (!o.value.isEmpty())
            label += QLatin1Char(' ') + o.value;
        // Each line of the text already starts with 22 blanks, which sets the column of the
        // descriptions.
        const QString text = wrapped(o.description, kColumn);
        // The label takes the place of as many leading blanks: "  --list N" has 10 characters, so
        // 12 blanks remain before the text. The test keeps at least two; a longer label gets a
        // line of its own.
        if (label.size() + 1 < kColumn)
            out += label + text.mid(label.size());
        else
            out += label + QLatin1Char('\n') + text;
    }
    out += QLatin1Char('\n') + wrapped(t.notes, 0) + QStringLiteral("\nRückgabewert:\n");
    for (const ExitEntry& e : t.exits)
        out += QStringLiteral("  %1  %2\n").arg(e.code).arg(e.meaning);
    return out;
}

}  // namespace cli
