// Writes the manual page wortquell(1) in German, from the same table the
// command line's --help is made from, so the two never tell different things.
//
// usage: wortquell_man_page DATE [OUTPUT]   (DATE as YYYY-MM-DD; without OUTPUT to stdout)

#include "app/cli_parse.h"
#include "model/history.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

// Text for troff: a backslash printed as is, a dash that starts a word (an
// option, "-" for the standard output) as a minus, and no line that starts
// with a control character.
QString roff(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            out += QStringLiteral("\\e");
        else if (c == u'-' && (i == 0 || text[i - 1] == u' ' || text[i - 1] == u'-' || text[i - 1] == u'(' ||
                               text[i - 1] == u'['))
            out += QStringLiteral("\\-");
        else
            out += c;
    }
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

QString bold(const QString& s)
{
    return QStringLiteral("\\fB") + roff(s) + QStringLiteral("\\fR");
}

QString italic(const QString& s)
{
    return QStringLiteral("\\fI") + roff(s) + QStringLiteral("\\fR");
}

QString dashed(const cli::OptionEntry& o)
{
    return QStringLiteral("--") + o.name;
}

// An option of every command that none needs stands once, in the options.
bool general(const cli::Table& t, const cli::OptionEntry& o)
{
    return o.commands.size() == t.commands.size() && o.required.isEmpty();
}

QString valueOf(const cli::OptionEntry& o)
{
    if (o.choices.isEmpty())
        return italic(o.value);
    // Plain words; a minus, not a hyphen, so the line never breaks inside "csv-excel".
    return QString(o.choices.join(u'|')).replace(u'-', QStringLiteral("\\-"));
}

// "wortquell import DATEI --language N [--list N] ...", as the help's usage line.
QString usage(const cli::Table& t, const cli::CommandEntry& c)
{
    QString line = bold(QStringLiteral("wortquell")) + u' ' + bold(c.name);
    if (!c.operand.isEmpty())
        line += u' ' + italic(c.operand);
    for (const cli::OptionEntry& o : t.options) {
        if (!o.commands.contains(c.command) || general(t, o))
            continue;
        QString part = bold(dashed(o));
        if (!o.value.isEmpty())
            part += u' ' + valueOf(o);
        line += u' ' + (o.required.contains(c.command) ? part : u'[' + part + u']');
    }
    return line;
}

QString belongsTo(const cli::Table& t, const cli::OptionEntry& o)
{
    if (o.commands.isEmpty())
        return {};
    QStringList names, needed;
    for (const cli::CommandEntry& c : t.commands) {
        if (o.commands.contains(c.command))
            names << c.name;
        if (o.required.contains(c.command))
            needed << c.name;
    }
    QString s = QStringLiteral(" Gehört zu ") + names.join(QStringLiteral(", ")) + u'.';
    if (!needed.isEmpty())
        s += QStringLiteral(" Nötig für ") + needed.join(QStringLiteral(", ")) + u'.';
    return s;
}

// Commands shown as typed, each on its own line, set off from the text around them.
QStringList example(const QStringList& commands)
{
    QStringList m{QStringLiteral(".PP"), QStringLiteral(".RS"), QStringLiteral(".EX")};
    for (const QString& c : commands)
        m << roff(c);
    return m << QStringLiteral(".EE") << QStringLiteral(".RE");
}

QString page(const QString& date)
{
    const cli::Table& t = cli::table();
    QStringList m;
    m << QStringLiteral(".\\\" Made by tools/man_page.cpp from the command line's table; do not edit.")
      << QStringLiteral(".TH WORTQUELL 1 %1 \"Wortquell %2\" \"Benutzerbefehle\"")
             .arg(date, WORTQUELL_VERSION)
      // German words broken by English rules read wrong: no hyphenation, a ragged edge.
      << QStringLiteral(".nh") << QStringLiteral(".ad l") << QStringLiteral(".SH NAME")
      << QStringLiteral("wortquell \\- Vokabeltrainer mit deutscher Oberfläche")
      << QStringLiteral(".SH ÜBERSICHT") << bold(QStringLiteral("wortquell"));
    for (const cli::CommandEntry& c : t.commands)
        m << QStringLiteral(".br") << usage(t, c);
    QStringList alone;
    for (const cli::OptionEntry& o : t.options)
        if (o.commands.isEmpty())
            alone << bold(dashed(o));
    m << QStringLiteral(".br")
      << bold(QStringLiteral("wortquell")) + u' ' + alone.join(QStringLiteral(" | "));

    m << QStringLiteral(".SH BESCHREIBUNG") << roff(t.summary) << QStringLiteral(".PP")
      << QStringLiteral(
             "Wortquell verwaltet Wortpaare (ein deutsches Wort und sein fremdes Gegenstück) für bis "
             "zu drei Fremdsprachen, je 98 Listen mit 98 Paaren.")
      << QStringLiteral(".PP")
      << QStringLiteral(
             "Im Hauptmenü des Fensters wählt man Sprache und Liste; "
             "„Speichern“ öffnet den Listeneditor, in dem man die Paare eintippt. „Zeigen“ "
             "zeigt die Paare in zufälliger Reihenfolge, „Abhören“ fragt sie ab: man tippt das "
             "fremde Wort, nach der letzten Frage kommt das Ergebnis, und die falschen Antworten "
             "lassen sich erneut abfragen. Beides geht mit einer Liste oder mit zehn zufälligen "
             "Paaren aus allen Listen einer Sprache. Jede Änderung wird sofort gespeichert; das "
             "Fenster lässt sich jederzeit schließen, ohne dass etwas verloren geht.")
      << QStringLiteral(".PP")
      << QStringLiteral("Optionen von Qt wie ") + bold(QStringLiteral("-platform")) + u' ' +
             italic(QStringLiteral("NAME")) + QStringLiteral(" oder ") + bold(QStringLiteral("-style")) +
             u' ' + italic(QStringLiteral("NAME")) + QStringLiteral(" öffnen ebenfalls das Fenster.")
      << QStringLiteral(".PP")
      << QStringLiteral("Mit einem Befehl arbeitet Wortquell ohne Fenster auf der Kommandozeile:");

    m << QStringLiteral(".SH BEFEHLE");
    for (const cli::CommandEntry& c : t.commands)
        m << QStringLiteral(".TP") << usage(t, c) << roff(c.description);

    m << QStringLiteral(".SH OPTIONEN");
    for (const cli::OptionEntry& o : t.options) {
        QString label;
        if (!o.shortName.isNull())
            label = bold(QStringLiteral("-") + o.shortName) + QStringLiteral(", ");
        label += bold(dashed(o));
        if (!o.value.isEmpty())
            label += u' ' + italic(o.value);
        m << QStringLiteral(".TP") << label << roff(o.description + belongsTo(t, o));
    }
    m << QStringLiteral(".PP") << roff(t.notes);

    m << QStringLiteral(".SH RÜCKGABEWERT");
    for (const cli::ExitEntry& e : t.exits)
        m << QStringLiteral(".TP") << bold(QString::number(e.code)) << roff(e.meaning + u'.');

    m << QStringLiteral(".SH DATEIEN") << QStringLiteral(".TP")
      << italic(QStringLiteral("~/.local/share/wortquell"))
      << QStringLiteral("Der Datenordner des installierten Befehls (mit gesetztem ") +
             bold(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral(" dort der Ordner ") +
             italic(QStringLiteral("wortquell")) +
             QStringLiteral(
                 "); er wird beim ersten Start angelegt. Das Fenster arbeitet in ihm, die Befehle "
                 "lesen und schreiben ihn, wenn ") +
             bold(QStringLiteral("--data")) +
             QStringLiteral(
                 " nichts anderes nennt. Zum Sichern kopiert man den ganzen Ordner, am besten "
                 "bei geschlossenem Programm.")
      << QStringLiteral(".TP") << italic(QStringLiteral("agen.dat"))
      << QStringLiteral("Die Namen der Sprachen und welche Sprache und Listen gewählt sind.")
      << QStringLiteral(".TP")
      << italic(QStringLiteral("bu1.dat")) + QStringLiteral(", ") + italic(QStringLiteral("bu2.dat")) +
             QStringLiteral(", ") + italic(QStringLiteral("bu3.dat"))
      << QStringLiteral(
             "Die Listen und Paare der Sprachen 1, 2 und 3; angelegt, wenn eine Sprache zum ersten "
             "Mal gewählt wird.")
      << QStringLiteral(".TP") << italic(QString::fromLatin1(history::kFileName))
      << QStringLiteral(
             "Der Lernverlauf: eine Zeile je beantworteter Frage beim Abhören (Zeitpunkt, Sprache, "
             "deutsches und fremdes Wort, richtig oder falsch), durch Tabulatoren getrennt. Neue "
             "Zeilen werden nur angehängt, nie geändert. ") +
             bold(QStringLiteral("wortquell stats")) +
             QStringLiteral(
                 " zeigt, was er über jedes Paar sagt; der Export als KVTML gibt es als "
                 "Lernstand an KWordQuiz und Parley weiter.");

    // A damaged word file leaves the menu empty; the words still in it come out this way.
    m << QStringLiteral(".SH BESCHÄDIGTE DATEIEN")
      << QStringLiteral(
             "Ist eine Wortdatei beschädigt (etwa abgeschnitten), zeigt das Hauptmenü die Sprache ohne "
             "Listen. Was noch ganz lesbar ist, lässt sich retten: zuerst exportieren, was übrig ist, "
             "dann die Datei beiseitelegen, dann wieder importieren. Für Sprache 1:")
      << example({QStringLiteral("wortquell export --language 1 --output rettung.kvtml"),
                  QStringLiteral("mv bu1.dat bu1.dat.beschädigt"),
                  QStringLiteral("wortquell import rettung.kvtml --language 1")})
      << QStringLiteral(".PP")
      << QStringLiteral(
             "Der Export nennt jede Liste, die er nicht ganz lesen kann. Der Import legt eine neue ") +
             italic(QStringLiteral("bu1.dat")) +
             QStringLiteral(
                 " an und füllt ihre Listen der Reihe nach, jede mit ihrem Namen; der Lernverlauf "
                 "kennt die Paare an ihren Wörtern und bleibt gültig. Ist ") +
             italic(QStringLiteral("agen.dat")) +
             QStringLiteral(
                 " beschädigt, zeigt das Hauptmenü die Namen der Sprachen, wie sie anfangs heißen, "
                 "und keine Listen; die Wortdateien sind dann unberührt, und es genügt, ") +
             italic(QStringLiteral("agen.dat")) +
             QStringLiteral(
                 " beiseitezulegen: sie wird neu angelegt, die Sprachen heißen wieder wie "
                 "anfangs und lassen sich im Hauptmenü umbenennen.");

    m << QStringLiteral(".SH UMGEBUNG") << QStringLiteral(".TP") << bold(QStringLiteral("XDG_DATA_HOME"))
      << QStringLiteral("Ein absoluter Pfad legt den Datenordner in ") +
             italic(QStringLiteral("$XDG_DATA_HOME/wortquell")) +
             QStringLiteral("; sonst gilt ~/.local/share/wortquell.");

    m << QStringLiteral(".SH BEISPIELE") << QStringLiteral("Die Listen der Sprache 1 als CSV sichern:")
      << example({QStringLiteral("wortquell export --language 1 --output sprache1.csv")})
      << QStringLiteral(".PP")
      << QStringLiteral("Eine KVTML-Datei von KWordQuiz oder Parley in Sprache 2 einlesen, ab Liste 5:")
      << example({QStringLiteral("wortquell import tiere.kvtml --language 2 --list 5")})
      << QStringLiteral(".PP")
      << QStringLiteral("Aus Liste 3 der Sprache 1 ein Übungsblatt machen, die Fremdsprache zum Ausfüllen:")
      << example({QStringLiteral("wortquell pdf --language 1 --list 3 --exam --shuffle --output test.pdf")})
      << QStringLiteral(".PP")
      << QStringLiteral("Den Lernstand der Liste 2 der Sprache 1 als Tabelle sichern:")
      << example({QStringLiteral("wortquell stats --language 1 --list 2 > lernstand.tsv")});
    return m.join(u'\n') + u'\n';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: wortquell_man_page DATE [OUTPUT]\n", stderr);
        return 2;
    }
    const QByteArray text = page(QString::fromLocal8Bit(argv[1])).toUtf8();
    QFile out;
    const bool opened = argc == 3 ? (out.setFileName(QString::fromLocal8Bit(argv[2])),
                                     out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                                  : out.open(stdout, QIODevice::WriteOnly);
    if (!opened || out.write(text) != text.size() || !out.flush()) {
        std::fprintf(stderr, "wortquell_man_page: cannot write %s\n", argc == 3 ? argv[2] : "stdout");
        return 1;
    }
    return 0;
}
