#pragma once
// Whole-file reads and writes for the fuzz targets; a write that fails is a
// fault of the machine, not a finding, so it stops the run.

#include "model/data_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>

inline QByteArray readAll(const char* name)
{
    QFile f(QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const char* name, const QByteArray& bytes)
{
    QFile f(QString::fromLatin1(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// The fuzz targets work in the folder they are started in.
inline const DataFolder& here()
{
    static const DataFolder folder(QDir::currentPath());
    return folder;
}
