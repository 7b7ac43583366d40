#pragma once
// What a word list is made of, as the model hands it on: pairs, a list, a
// list's header, the limits of the word-list file. No file is touched here.

#include "store/places.h"
#include "store/short_string.h"

#include <QByteArray>
#include <QList>

namespace word_lists {
// Windows-1252 bytes; a longer word is cut to 30 when written.
struct Pair {
    QByteArray native;   // the German word (Sve in the file)
    QByteArray foreign;  // the foreign word (For in the file)
    bool operator==(const Pair&) const = default;
};

struct WordList {
    QByteArray name;
    QList<Pair> pairs;  // as many as the header counts, in list order
};

// The name and count of a list.
struct Header {
    QByteArray name;
    int count = 0;
};

inline constexpr int kFirstList = places::kFirstList;
inline constexpr int kLastList = places::kLastList;
inline constexpr int kMaxPairs = 98;
inline constexpr int kMaxCount = 99;  // the largest count a reader accepts
inline constexpr int kWordLength =
    short_string::kCapacity;  // bytes a word, a list's or a language's name keeps
inline constexpr int kLanguages = places::kLanguages;

// What the store keeps of a word: its first 30 bytes.
inline QByteArray cutWord(const QByteArray& word)
{
    return short_string::cut(word);
}
}  // namespace word_lists
