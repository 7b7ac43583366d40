#pragma once
// A full language for the benchmarks: bu1.dat with 98 lists of 98 pairs of
// 30-character words and agen.dat pointing at list 1, in a temporary folder
// that is the working directory while the object lives.

#include "model/data_folder.h"
#include "store/record_file.h"
#include "store/settings_file.h"
#include "store/word_list_file.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

class FullLanguage {
public:
    static constexpr int kLists = word_list::kLastList;
    static constexpr int kPairs = word_list::kMaxPairs;

    FullLanguage() : previous_(QDir::currentPath())
    {
        if (!dir_.isValid() || !QDir::setCurrent(dir_.path())) {
            std::fprintf(stderr, "no temporary folder\n");
            std::exit(1);
        }
        DataFolder(QDir::currentPath()).makeSettings();
        word_list::create(word_list::fileName(1));
        WordListFile file;
        file.open(word_list::fileName(1));
        for (int list = 1; list <= kLists; ++list) {
            for (int k = 1; k <= kPairs; ++k)
                file.writeAt(word_list::slotRecord(list, k), pair(list, k));
            TWordRec header = file.readAt(word_list::headerRecord(list));
            header.Ntal = kPairs;
            file.writeAt(word_list::headerRecord(list), header);
        }
        file.close();
    }
    ~FullLanguage() { QDir::setCurrent(previous_); }
    FullLanguage(const FullLanguage&) = delete;
    FullLanguage& operator=(const FullLanguage&) = delete;

    // Words as long as the store takes, with Windows-1252 umlauts in them.
    static TWordRec pair(int list, int k)
    {
        TWordRec rec;
        rec.Ntal = k;
        rec.Sve = ("Sve \xe4\xf6\xfc " + QByteArray::number(list * 100 + k)).leftJustified(30, 'x');
        rec.For = ("For \xc4\xd6\xdc " + QByteArray::number(list * 100 + k)).leftJustified(30, 'y');
        return rec;
    }

    QString path() const { return dir_.path(); }
    // The data folder the benchmarks work through, made once as the window makes it.
    const DataFolder& folder() const { return folder_; }

private:
    QString previous_;
    QTemporaryDir dir_;
    DataFolder folder_{dir_.path()};
};
