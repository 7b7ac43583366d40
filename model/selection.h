#pragma once
// What the main menu has selected and counted, the one place every screen
// reads it from. The shell owns the one instance and hands it to each screen;
// only the main menu changes it. Names are Windows-1252 bytes, as the files keep them.

#include "model/cp1252.h"
#include "model/direction.h"
#include "store/places.h"

#include <QByteArray>
#include <QString>
#include <array>

struct Selection {
    static constexpr int kLanguages = places::kLanguages;

    int language = 1;                            // 1..3
    std::array<int, kLanguages> lists{1, 1, 1};  // the list of each language, 1..98
    // The languages' names as their buttons show them, as typed when renamed
    // (the settings file keeps the first 30 bytes).
    std::array<QByteArray, kLanguages> names{"Spr\xE5k ett", "Spr\xE5k tv\xE5", "Spr\xE5k tre"};
    // The selected language's name as the headings show it: taken when the menu
    // loads, a language is selected or renamed (the menu's lblSsprak).
    QByteArray languageName = "lblSsprak";
    // The selected list's name as the menu's list selector shows it; empty
    // while no line there is selected.
    QByteArray listName;
    // The way each language is asked, as the data folder's own settings keep it.
    std::array<Direction, kLanguages> directions{Direction::ToForeign, Direction::ToForeign,
                                                 Direction::ToForeign};
    int listPairs = 0;      // pairs in the selected list, as the menu counted them
    int languageTotal = 0;  // pairs in all lists of the language, as the menu counted them

    // A language outside 1..3 stands for the first.
    static int slot(int n) { return places::languageOrFirst(n) - 1; }
    int listOf(int n) const { return lists[slot(n)]; }
    int& listOf(int n) { return lists[slot(n)]; }
    const QByteArray& nameOf(int n) const { return names[slot(n)]; }
    // The selected list of the selected language.
    int list() const { return listOf(language); }
    Direction directionOf(int n) const { return directions[slot(n)]; }
    // The way the selected language is asked.
    Direction direction() const { return directionOf(language); }
    // "Deutsch → <language>" or "<language> → Deutsch", the language named as
    // its button shows it.
    QString directionText(int n) const
    {
        const QString name = cp1252::decode(nameOf(n));
        return directionOf(n) == Direction::ToNative ? name + QStringLiteral(" → Deutsch")
                                                     : QStringLiteral("Deutsch → ") + name;
    }
    // " <language>: <list>", the heading of a screen on the selected list.
    QByteArray listHeading() const { return " " + languageName + ": " + listName; }
};
