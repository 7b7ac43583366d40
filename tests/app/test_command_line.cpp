// The command line's arguments read in-process: each row is what is typed and
// what is asked, or the German reason it cannot be. The help is made from the
// same table the parser is. Exit codes are test_cli's, on the real program.

#include "app/cli_parse.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Only what differs from an invocation left as it is made.
QString describe(const cli::Invocation& i)
{
    // Indexed by the numeric value of i.command, so the names must stand in the order of that
    // enum's values. A command added or moved there needs the same change here, or rows would show
    // the wrong name.
    static const QStringList commands{"export", "import", "pdf", "stats", "optimize", "help", "version"};
    // Likewise in the order of the format enum's values; csv-excel, for example, must be index 3.
    static const QStringList formats{"kvtml", "csv", "tsv", "csv-excel"};
    QStringList parts{commands[int(i.command)]};
    // 0 stands for "not given". It cannot hide a typed 0, because the parser refuses 0 for both
    // the language and the list.
    if (i.language)
        parts << QStringLiteral("language=%1").arg(i.language);
    if (i.list)
        parts << QStringLiteral("list=%1").arg(i.list);
    // Tested for presence, not for value: an export without --format shows no format at all, so
    // the parser leaves the choice open instead of filling in a default.
    if (i.format)
        parts << "format=" + formats[int(*i.format)];
    if (!i.file.isEmpty())
        parts << "file=" + i.file;
    if (!i.output.isEmpty())
        parts << "output=" + i.output;
    if (!i.data.isEmpty())
        parts << "data=" + i.data;
    if (i.append)
        parts << "append";
    // History is on unless switched off, so this is the one switch whose absence from the
    // arguments leaves the field true.
    if (!i.history)
        parts << "no-history";
    if (i.exam)
        parts << "exam";
    if (i.shuffle)
        parts << "shuffle";
    if (i.reverse)
        parts << "reverse";
    if (i.sides.given())
        parts << QStringLiteral("sides=%1,%2").arg(i.sides.native).arg(i.sides.foreign);
    // Only F shows. D gives the same text as no --direction at all, so a row with D proves that it
    // is accepted and leaves the direction as it was.
    if (i.direction == Direction::ToNative)
        parts << "direction=F";
    if (i.retention)
        parts << QStringLiteral("retention=%1").arg(*i.retention);
    // The parts come in the fixed order above, not in the order typed, so "--list=4 --format tsv
    // export --language=2" reads "export language=2 list=4 format=tsv".
    return parts.join(QLatin1Char(' '));
}

// The "! " in front keeps a refusal from ever passing for a description. The invocation is read
// only when parsing succeeded; after a refusal just the message counts.
QString parsed(const QStringList& args)
{
    const cli::Parsed p = cli::parse(args);
    return p.ok() ? describe(p.invocation) : "! " + p.error;
}

}  // namespace

// Qt Test pairs the two slots by name: parsing_data() fills the table, then parsing() runs once
// for each row. Renaming one without the other breaks the pair.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parsing_data();
    void parsing();
    void helpFromTheTable();
};

void TestCommandLine::parsing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("result");
    // Splits at spaces, so no argument in a row can itself contain one. Empty parts are dropped,
    // which turns "" into an empty argument list rather than one empty argument.
    auto row = [](const char* name, const QString& args, const QString& result) {
        QTest::newRow(name) << args.split(' ', Qt::SkipEmptyParts) << result;
    };
    // Asked
    row("help", "--help", "help");
    row("short help", "-h", "help");
    // Without --help this line would be refused, as import needs a file and a language. A request
    // for help must therefore be honoured before the required parts are checked.
    row("help wins over a missing command", "import --help", "help");
    row("version", "--version", "version");
    row("least export", "export --language 1", "export language=1");
    row("any order, = and space", "--list=4 --format tsv export --language=2 --output -",
        "export language=2 list=4 format=tsv output=-");
    row("csv for Excel", "export --language 1 --format csv-excel", "export language=1 format=csv-excel");
    // Format names ignore case and come out in their own spelling; the letters of --direction do
    // not, as the row with a small f shows.
    row("format name in capitals", "export --language 1 --format TSV", "export language=1 format=tsv");
    row("everything import takes",
        "import neu.apkg --language 3 --list 98 --append --sides 2,1 --data ../d --no-history",
        "import language=3 list=98 file=neu.apkg data=../d append no-history sides=2,1");
    // After "--" every word is a plain argument, even one that starts with a dash or spells an
    // option.
    row("file after --", "import --language 2 -- -neu.csv", "import language=2 file=-neu.csv");
    row("option name after --", "import --language 2 -- --append", "import language=2 file=--append");
    row("a lone dash is a file", "import - --language 1", "import language=1 file=-");
    row("value that begins with a dash", "pdf --language 1 --list 3 --exam --output -bogen.pdf",
        "pdf language=1 list=3 output=-bogen.pdf exam");
    // An option that needs a value takes the next word whatever it looks like. Here --list becomes
    // the output name, so no list is set and no list number is missed.
    row("value that looks like an option", "export --output --list --language 1",
        "export language=1 output=--list");
    row("data before the command", "--data /tmp/x export --language 3", "export language=3 data=/tmp/x");
    row("stats of a language", "stats --language 2", "stats language=2");
    row("stats of a list elsewhere", "stats --list 98 --data ../d --language=3",
        "stats language=3 list=98 data=../d");

    // Refused
    row("nothing", "", "! Es fehlt der Befehl: export, import, pdf, stats oder optimize.");
    row("only an option", "--data .", "! Es fehlt der Befehl: export, import, pdf, stats oder optimize.");
    row("unknown command", "exprot", "! Unbekannter Befehl „exprot“.");
    row("unknown option", "export --language 1 --colour", "! Unbekannte Option „--colour“.");
    // The message names the option without "=rot". The missing --language goes unmentioned: one
    // refusal is reported, and the unknown option comes first.
    row("unknown option with value", "export --colour=rot", "! Unbekannte Option „--colour“.");
    row("single-dash word", "export -language 1", "! Unbekannte Option „-language“.");
    row("single-dash letter", "export --language 1 -x", "! Unbekannte Option „-x“.");
    row("two short helps in one", "-hh", "! Unbekannte Option „-hh“.");
    row("short help with value", "-h=1", "! Unbekannte Option „-h“.");
    row("three dashes", "---language 1", "! Unbekannte Option „---language“.");
    row("value missing", "export --language", "! Zu --language fehlt der Wert.");
    row("value missing at the end", "export --language 1 --output", "! Zu --output fehlt der Wert.");
    row("switch with value", "import f --language 1 --list 1 --append=ja", "! --append nimmt keinen Wert.");
    row("help with value", "--help=1", "! --help nimmt keinen Wert.");
    row("twice", "export --language 1 --language 2", "! --language ist doppelt angegeben.");
    row("twice in both forms", "export --language=1 --output - --language 1",
        "! --language ist doppelt angegeben.");
    // -h and --help are one option, so together they count as given twice, and the message uses
    // the long name.
    row("help both short and long", "-h --help", "! --help ist doppelt angegeben.");
    row("option of another command", "export --language 1 --exam", "! --exam gehört nicht zu export.");
    // Accepted, though it stands among the refusals: the counterpart to the rows that refuse
    // --exam and --shuffle for export.
    row("a teacher's sheet", "pdf --reverse --language 2 --list 4 --shuffle --exam --output b.pdf",
        "pdf language=2 list=4 output=b.pdf exam shuffle reverse");
    row("no-history is import's", "stats --language 1 --no-history", "! --no-history gehört nicht zu stats.");
    row("shuffle is the sheet's", "export --language 1 --shuffle", "! --shuffle gehört nicht zu export.");
    row("format for pdf", "pdf --language 1 --list 1 --format csv --output x",
        "! --format gehört nicht zu pdf.");
    row("superfluous", "export --language 1 mehr", "! Überzähliges Argument „mehr“.");
    // "--" makes --list a plain argument, and export takes none besides the command, so it is
    // superfluous rather than an option without a value.
    row("superfluous after --", "export --language 1 -- --list", "! Überzähliges Argument „--list“.");
    row("import without file", "import --language 1", "! import braucht die Datei, die gelesen werden soll.");
    row("no language", "export", "! export braucht --language.");
    row("pdf without list", "pdf --language 1 --output x", "! pdf braucht --list.");
    row("pdf without output", "pdf --language 1 --list 1", "! pdf braucht --output.");
    row("append without list", "import f --language 1 --append", "! --append braucht --list.");
    row("language 0", "export --language 0", "! --language muss zwischen 1 und 3 liegen, nicht „0“.");
    row("language 4", "import f --language=4", "! --language muss zwischen 1 und 3 liegen, nicht „4“.");
    // The first number past the end; 98 itself is accepted in the import and stats rows above.
    row("list 99", "export --language 1 --list 99", "! --list muss zwischen 1 und 98 liegen, nicht „99“.");
    row("list not a number", "export --language 1 --list x",
        "! --list muss zwischen 1 und 98 liegen, nicht „x“.");
    row("bad format", "export --language 1 --format xls",
        "! --format ist kvtml, csv, csv-excel oder tsv, nicht „xls“.");
    row("optimize", "optimize --language 2 --data d", "optimize language=2 data=d");
    row("optimize with a retention", "optimize --language 1 --retention 0.85",
        "optimize language=1 retention=0.85");
    row("retention at its bounds", "optimize --language 1 --retention=0.97",
        "optimize language=1 retention=0.97");
    // 0.69 and 0.98 lie just outside the range, and "0,9" shows that the decimal sign is a point.
    // "nan" is there because it compares false with every number: a check for "below the least or
    // above the greatest" alone would let it through.
    for (const char* bad : {"0.69", "0.98", "0,9", "hoch", "nan"})
        row(qPrintable(QStringLiteral("retention %1").arg(bad)),
            QStringLiteral("optimize --language 1 --retention %1").arg(bad),
            QStringLiteral("! --retention muss zwischen 0.70 und 0.97 liegen, nicht „%1“.").arg(bad));
    row("optimize takes no list", "optimize --language 1 --list 2", "! --list gehört nicht zu optimize.");
    row("retention only for optimize", "stats --language 1 --retention 0.8",
        "! --retention gehört nicht zu stats.");
    row("stats without language", "stats --list 1", "! stats braucht --language.");
    row("stats language 4", "stats --language 4", "! --language muss zwischen 1 und 3 liegen, nicht „4“.");
    row("stats list 0", "stats --language 1 --list 0", "! --list muss zwischen 1 und 98 liegen, nicht „0“.");
    row("stats writes to standard output only", "stats --language 1 --output x.tsv",
        "! --output gehört nicht zu stats.");
    row("stats has one format", "stats --language 1 --format csv", "! --format gehört nicht zu stats.");
    row("stats asked foreign to German", "stats --language 1 --direction F", "stats language=1 direction=F");
    row("stats asked German to foreign", "stats --direction D --language 2 --list 3",
        "stats language=2 list=3");
    row("stats, another direction", "stats --language 1 --direction x",
        "! --direction ist D oder F, nicht „x“.");
    row("stats, the direction in small letters", "stats --language 1 --direction f",
        "! --direction ist D oder F, nicht „f“.");
    row("stats, the direction without a value", "stats --language 1 --direction",
        "! Zu --direction fehlt der Wert.");
    row("the direction is stats' alone", "export --language 1 --direction F",
        "! --direction gehört nicht zu export.");
    // The three rows break one rule each: the numbers must differ, there must be two, and they
    // count from 1.
    row("same side twice", "import f --language 1 --sides 2,2",
        "! --sides nimmt zwei verschiedene Nummern ab 1, etwa 1,3; nicht „2,2“.");
    row("one side", "import f --language 1 --sides 1",
        "! --sides nimmt zwei verschiedene Nummern ab 1, etwa 1,3; nicht „1“.");
    row("side 0", "import f --language 1 --sides 0,1",
        "! --sides nimmt zwei verschiedene Nummern ab 1, etwa 1,3; nicht „0,1“.");
}

// Compares the whole text, so changing the wording of a message in the parser means changing its
// rows too.
void TestCommandLine::parsing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, result);
    QCOMPARE(parsed(args), result);
}

void TestCommandLine::helpFromTheTable()
{
    const QString help = cli::helpText();
    // QStringList::contains compares whole lines, so the usage and exit code checks below also fix
    // the indent and allow nothing after the text.
    const QStringList lines = help.split('\n');
    for (const char* usage :
         {"  wortquell export --language N [--list N] [--format kvtml|csv|csv-excel|tsv] [--output DATEI]",
          "  wortquell import DATEI --language N [--list N] [--append] [--sides I,J] [--no-history]",
          "  wortquell pdf --language N --list N [--exam] [--shuffle] [--reverse] --output DATEI",

          "  wortquell stats --language N [--list N] [--direction D|F]",
          "  wortquell optimize --language N [--retention R]", "  wortquell --help | --version"})
        QVERIFY2(lines.contains(QString::fromUtf8(usage)), usage);
    // Every option with its description, every exit code with its meaning.
    for (const cli::OptionEntry& o : cli::table().options) {
        // Only the first word is looked for, because a long description may be broken over several
        // lines to keep to the width checked below.
        const QString firstWord = o.description.section(' ', 0, 0);
        // Matches an option's own line: two spaces, perhaps "-h, ", the name, perhaps one
        // placeholder for its value, then the description. The leading line break keeps a mention
        // inside a usage line from counting. The word is escaped since it may hold characters
        // special to a pattern.
        const QRegularExpression line("\\n  (-h, )?--" + o.name + "( \\S+)? +" +
                                      QRegularExpression::escape(firstWord));
        QVERIFY2(help.contains(line), qPrintable(o.name));
    }
    // The meaning must stand unbroken on its line. With the 80 characters allowed below, a
    // one-digit code leaves 75 for it: two spaces, the digit and two spaces take five.
    for (const cli::ExitEntry& e : cli::table().exits)
        QVERIFY2(lines.contains(QStringLiteral("  %1  %2").arg(e.code).arg(e.meaning)),
                 qPrintable(e.meaning));
    // A terminal's width, but for the usage lines, which are not broken.
    for (const QString& l : lines)
        QVERIFY2(l.size() <= 80 || l.startsWith("  wortquell "), qPrintable(l));
}

// Starts a QCoreApplication only, so the test needs no display. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
