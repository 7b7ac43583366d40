#pragma once
// What an exporter writes: a language's lists, their names and pairs, as text.

#include <QList>
#include <QString>

namespace exchange {

struct BookPair {
    QString native;
    QString foreign;
};

struct BookList {
    QString name;
    QList<BookPair> pairs;
};

struct Book {
    QString language;  // the language's name in the program
    QString title;     // the language, or "language: list" for one list
    QList<BookList> lists;
};

}  // namespace exchange
