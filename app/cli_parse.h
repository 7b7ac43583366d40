#pragma once
// The command line's arguments read into what is asked, or the German reason
// they cannot be. No I/O and no application object: the commands, options,
// their descriptions and the exit codes stand in one table, which the parser,
// the messages and the help are all made from.

#include "exchange/exporter.h"
#include "exchange/source.h"
#include "model/direction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

enum class Command { Export, Import, Pdf, Stats, Optimize, Help, Version };

inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;  // bad arguments, a missing or invalid file: nothing written
inline constexpr int kNoRoom = 2;   // no room in the lists: nothing written

// Paths as typed: relative ones are read from where the command was given.
struct Invocation {
    Command command = Command::Help;
    int language = 0;                        // 1..3
    int list = 0;                            // 1..98; 0: not given
    std::optional<exchange::Format> format;  // not given: by the output's extension
    QString output;                          // empty or "-": standard output
    QString data;                            // the data folder; empty: the current folder
    QString file;                            // what import reads
    bool append = false;
    bool history = true;  // import: a deck's reviews into the learning history
    bool exam = false;
    bool shuffle = false;
    bool reverse = false;
    exchange::Sides sides;                       // not given: the file's first two
    Direction direction = Direction::ToForeign;  // the memory stats shows
    std::optional<double> retention;             // optimize's desired retention, 0.70..0.97
};

struct Parsed {
    Invocation invocation;
    QString error;  // German, one sentence; empty when the arguments are right
    bool ok() const { return error.isEmpty(); }
};

// The arguments after the program's name.
Parsed parse(const QStringList& args);

// --- the table
struct CommandEntry {
    Command command;
    QString name;         // "export"
    QString operand;      // "DATEI" for import, or empty
    QString description;  // one paragraph
};

struct OptionEntry {
    QString name;             // without dashes: "language"
    QChar shortName;          // 'h' for help, or none
    QString value;            // what it takes ("N"); empty: a switch
    QStringList choices;      // the only values it takes, if so
    QList<Command> commands;  // those it belongs to
    QList<Command> required;  // those that cannot do without it
    QString description;
};

struct ExitEntry {
    int code;
    QString meaning;
};

struct Table {
    QString summary;  // the help's first line
    QList<CommandEntry> commands;
    QList<OptionEntry> options;
    QList<ExitEntry> exits;
    QString notes;  // ranges and where files are read from
};

const Table& table();

// --help: usage lines, descriptions, options and exit codes, from the table.
QString helpText();

}  // namespace cli
