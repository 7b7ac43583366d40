#pragma once
// What an exporter writes: a language's lists, their names and pairs, as text.

#include "model/history.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace exchange {

struct BookPair {
    QString native;
    QString foreign;
    // The words as the data file holds them (Windows-1252): the learning
    // history knows a pair by these, before any control character is replaced.
    QByteArray storedNative{};
    QByteArray storedForeign{};
    // What the learning history says of the pair, where an export asks for
    // it: asked German → foreign, and asked foreign → German.
    std::optional<history::PairState> memory{};
    std::optional<history::PairState> memoryToNative{};
};

struct BookList {
    QString name;
    QList<BookPair> pairs;
    int number = 0;  // the list's place in the language, 1..98
};

struct Book {
    QString language;  // the language's name in the program
    QString title;     // the language, or "language: list" for one list
    QList<BookList> lists;
};

}  // namespace exchange
