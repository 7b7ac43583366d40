#pragma once
// What the import dialog is shown and what it answers: the file and the
// lists it may go into, then where the words go and how the file is read.

#include "exchange/importer.h"
#include "model/word_lists.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct ImportOffer {
    QString path;      // the file the user picked
    QByteArray bytes;  // its contents
    int language = 1;
    int openList = 1;  // the list the editor shows
    QByteArray openListName;
    QList<word_lists::Header> headers;  // the language's lists as they are now ([0] is list 1)
    QList<word_lists::Pair> openPairs;  // the open list's pairs
    bool newListsFirst =
        false;  // new lists chosen at first, not the open list (a file opened with the program)
};

struct ImportChoice {
    bool append = false;  // behind the open list's pairs; otherwise into empty lists from firstList
    int firstList = 1;
    exchange::Sides sides;       // not given: as the file names its languages
    std::optional<bool> header;  // unset: as the reader finds
    bool skipPresent = false;    // with append: pairs the open list already holds are left out
    bool history = true;         // a deck's reviews into the learning history
};

inline exchange::ImportRequest importRequest(const ImportChoice& c, int language, int openList)
{
    exchange::ImportRequest r;
    r.language = language;
    r.append = c.append;
    r.list = c.append ? openList : c.firstList;
    r.sides = c.sides;
    r.header = c.header;
    r.skipPresent = c.append && c.skipPresent;
    r.history = c.history;
    return r;
}
