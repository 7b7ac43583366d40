#pragma once
// What the program tells of its files, in the voice of who tells it: the
// window keeps the designed English texts, the command line and the reports
// say it in German and name the file. One table for both voices: a failure
// (InOutError, what the store throws) and a file made because it was missing.

#include <QString>
#include <stdexcept>
#include <string>

enum class Voice { Window, CommandLine };

class InOutError : public std::runtime_error {
public:
    enum class Kind { NotFound, AccessDenied, DiskFull, ReadBeyondEnd, Other };

    // The classic numbers for what the system has no error number for.
    static constexpr int kReadBeyondEnd = 100;
    static constexpr int kNotOpen = 103;
    static constexpr int kBadPosition = 131;

    // `path`: the file (or folder) the failing step worked on, empty when
    // there is none. what() is the window's text.
    InOutError(int code, const QString& path);
    int code() const { return code_; }
    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    // The window: "File not found" for a data file (and the journal of its
    // change), as the program always said it; any other file is named
    // before: "wortquell.lock: File access denied". The command line names
    // every file: "agen.dat: nicht gefunden".
    QString text(Voice voice) const;
    QString german() const { return text(Voice::CommandLine); }

private:
    int code_;
    Kind kind_;
    QString path_;
};

// "The file agen.dat is re-created" and "the file bu2.dat re-created" in the
// window, "Die Datei agen.dat wurde angelegt." on the command line.
QString madeText(const QString& fileName, Voice voice);
