#pragma once
// Helpers shared by the tests: a temporary working folder, file bytes,
// and word-list files with given contents.

#include "model/data_folder.h"
#include "store/settings_file.h"
#include "store/word_list_file.h"

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <utility>

// Makes a fresh temporary folder the working directory for the test's lifetime.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

QByteArray fileBytes(const QString& name);
void writeBytes(const QString& name, const QByteArray& bytes);
// Every file of a folder with its bytes, to show that nothing was written.
QMap<QString, QByteArray> folderBytes(const QString& folder = QStringLiteral("."));

// The record of a file, decoded.
TWordRec recordOf(const QString& name, int record);

using Pair = std::pair<QByteArray, QByteArray>;
// Creates buN.dat as the program would and puts pairs into list `list`.
void putPairs(int language, int list, const QVector<Pair>& pairs);
// Overwrites the pair count in list `list`'s header, as a damaged or foreign file would.
void setHeaderCount(int language, int list, int32_t count);

// The data folder the program would use when started here.
DataFolder here();
// The settings file here, made with the defaults when missing (*created says so).
TSettingsRec settingsHere(bool* created = nullptr);
