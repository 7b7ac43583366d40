#pragma once
// Where words can stand: languages 1..3, lists 1..98, and the four data files
// that hold them. The one range check, for what a file says as much as for
// what a user asks.

#include <QLatin1String>
#include <QString>

namespace places {
inline constexpr int kLanguages = 3;
inline constexpr int kFirstList = 1;
inline constexpr int kLastList = 98;

inline bool isLanguage(int n)
{
    return n >= 1 && n <= kLanguages;
}
inline bool isList(int n)
{
    return n >= kFirstList && n <= kLastList;
}
// A number the program never writes (a damaged or foreign file) counts as 1.
inline int languageOrFirst(int n)
{
    return isLanguage(n) ? n : 1;
}
inline int listOrFirst(int n)
{
    return isList(n) ? n : kFirstList;
}

// agen.dat, bu1.dat, bu2.dat, bu3.dat, by their bare names.
inline bool isDataFileName(const QString& name)
{
    return name == QLatin1String("agen.dat") || name == QLatin1String("bu1.dat") ||
           name == QLatin1String("bu2.dat") || name == QLatin1String("bu3.dat");
}
}  // namespace places
