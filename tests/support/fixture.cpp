/*
 * Gives the store tests a temporary current folder, raw access to file bytes, and short ways to
 * set up word lists and settings. WorkDir moves the whole process into its folder, and the helpers
 * given bare names, or none, work on whatever folder is current. A test therefore needs a live
 * WorkDir before it calls them. Raw reads go around the store, while lists are filled through it.
 */
#include "fixture.h"

#include <QFile>
#include <stdexcept>

WorkDir::WorkDir() : previous_(QDir::currentPath())
{
    if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
        throw std::runtime_error("cannot enter a temporary folder");
}

WorkDir::~WorkDir()
{
    // Runs before the members are destroyed, so the process has left the folder by the time dir_
    // goes.
    QDir::setCurrent(previous_);
}

QByteArray fileBytes(const QString& name)
{
    QFile f(name);
    // A file that cannot be opened reads as empty; check that it exists where the difference
    // matters.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a fixture file");
}

QMap<QString, QByteArray> folderBytes(const QString& folder)
{
    QMap<QString, QByteArray> out;
    const QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files))
        out.insert(f, fileBytes(dir.filePath(f)));
    return out;
}

TWordRec recordOf(const QString& name, int record)
{
    const QByteArray all = fileBytes(name);
    // Record 101 is bytes 6868 to 6935.
    return word_list::decode(all.mid(qsizetype(record) * word_list::kRecordSize, word_list::kRecordSize));
}

void putPairs(int language, int list, const QVector<Pair>& pairs)
{
    if (!RecordFile::exists(word_list::fileName(language)))
        word_list::create(word_list::fileName(language));
    WordListFile f;
    f.open(word_list::fileName(language));
    // Read first so that the header keeps its texts and only the count changes.
    TWordRec header = f.readAt(word_list::headerRecord(list));
    header.Ntal = int32_t(pairs.size());
    f.writeAt(word_list::headerRecord(list), header);
    // Slots count from 1, and each pair record carries the list's count too. Slots past the last
    // pair keep what they held.
    for (int k = 0; k < pairs.size(); ++k)
        f.writeAt(word_list::slotRecord(list, k + 1),
                  TWordRec{int32_t(pairs.size()), pairs[k].first, pairs[k].second});
    f.close();
}

// Pair records keep their old count, so header and pairs can be made to disagree.
void setHeaderCount(int language, int list, int32_t count)
{
    WordListFile f;
    f.open(word_list::fileName(language));
    TWordRec header = f.readAt(word_list::headerRecord(list));
    header.Ntal = count;
    f.writeAt(word_list::headerRecord(list), header);
    f.close();
}

DataFolder here()
{
    return DataFolder(QDir::currentPath());
}

TSettingsRec settingsHere(bool* created)
{
    // Must come before the read: it makes the file if there is none and tells whether it did.
    const bool made = here().makeSettings();
    if (created)
        *created = made;
    return settings_file::read(QString::fromLatin1(settings_file::kFileName));
}
