#pragma once
// Wortquell's own settings of one data folder, in wortquell.ini beside the
// data files: agen.dat keeps its 112 bytes as they are, and what Wortquell
// adds to them (the way each language is asked, later a voice or schedule
// parameters) lives here. UTF-8 text, one setting a line:
//
//   # comment
//   [Sprache1]
//   Richtung=F
//   Parameter=0.212 1.2931 2.3065 … 0.1542
//   Behalten=0.9
//
// Richtung: D (the default) or F, the way the language is asked.
// Parameter: the language's 21 FSRS-6 weights as `wortquell optimize` fitted
// them, separated by spaces, with a dot and the fewest digits that
// read back exactly; missing: the defaults. Behalten: the desired retention,
// 0.70 to 0.97; missing: 0.9. Either, damaged or out of its bounds, counts
// as missing and is reported, never rewritten unless asked.
//
// Sections and keys are compared as written. A line this version does not
// know (another key, another section, anything at all) is kept as it is when
// the file is written again. A missing or damaged file (not UTF-8, or with a
// NUL byte) reads as the defaults, and the next change writes it anew.

#include "model/data_folder.h"
#include "model/direction.h"
#include "model/fsrs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class FolderSettings {
public:
    // The file's text as settings; damaged bytes give the defaults.
    static FolderSettings parse(const QByteArray& bytes);
    // The folder's file as it is now.
    static FolderSettings read(const DataFolder& folder);
    // Under the folder's lock: the file as it is now, changed by `edit`, then
    // written whole (a temporary file, synced, renamed over the old one).
    // Throws InOutError when it cannot be written; the old file then stays.
    static void change(const DataFolder& folder, const std::function<void(FolderSettings&)>& edit);

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Changes the key's line in place, or adds it at the end of its section.
    void setValue(const QString& section, const QString& key, const QString& value);

    // "Richtung" of "[SpracheN]": D (the default) or F; anything else is D.
    Direction direction(int language) const;
    void setDirection(int language, Direction direction);
    std::array<Direction, 3> directions() const;

    // "Parameter" and "Behalten" of "[SpracheN]"; what cannot be read counts
    // as absent, and `problem` (when given) gets the German line that says so.
    fsrs::Parameters schedule(int language, QString* problem = nullptr) const;
    void setWeights(int language, const std::array<double, 21>& weights);
    void setRetention(int language, double retention);

    QByteArray bytes() const;

private:
    struct Line {
        QString text;     // as read, or as made
        QString section;  // the section it stands in
        QString key;      // empty for anything but a key=value line
        QString value;
    };
    QList<Line> lines_;
};
