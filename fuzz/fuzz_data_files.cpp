// Damaged data files must never crash, hang, read outside a buffer or write
// outside the list being edited. The input is a settings file and a set of
// byte patches (and a cut) on a word-list file with pairs in it; the program
// then goes through every screen with a few presses, boxes answered as a
// user would.

#include "app/shell.h"
#include "fuzz/files.h"
#include "common/dialogs.h"
#include "screens/info.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/progress.h"
#include "screens/rehearsal.h"
#include "store/word_list_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Answers every box at once: Yes to every question but the exit, Cancel to
// the file dialogs, OK to the rest.
class AnsweringDialogs : public Dialogs {
public:
    void message(const QString&) override {}
    void information(const QString&) override {}
    void error(const QString&) override {}
    bool confirm(const QString& text) override { return text != QStringLiteral("Programm beenden"); }
    std::optional<QString> input(const QString&, const QString&, const QString& text) override
    {
        return text + QStringLiteral("x");
    }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&, QString*) override
    {
        return {};
    }
    std::optional<ImportChoice> importChoice(const ImportOffer&) override { return {}; }
    std::optional<SheetOptions> sheetOptions(const QString&) override { return {}; }
    std::optional<PairWords> pairWords(const QString&, const QString&, const PairWords&) override
    {
        return {};
    }
    void report(const QString&, const QString&, const QStringList&, bool) override {}
};

// A word-list file as the program writes it, with pairs in lists 1, 2 and 98.
const QByteArray& baseWordList()
{
    static const QByteArray base = [] {
        word_list::create(word_list::fileName(1));
        WordListFile f;
        f.open(word_list::fileName(1));
        const int counts[] = {5, 10, 3};
        const int lists[] = {1, 2, 98};
        for (int i = 0; i < 3; ++i) {
            TWordRec h = f.readAt(word_list::headerRecord(lists[i]));
            h.Ntal = counts[i];
            f.writeAt(word_list::headerRecord(lists[i]), h);
            for (int k = 1; k <= counts[i]; ++k)
                f.writeAt(word_list::slotRecord(lists[i], k),
                          TWordRec{counts[i], "Wort\xE4" + QByteArray::number(k),
                                   "w\xC7rd" + QByteArray::number(k)});
        }
        f.close();
        QByteArray bytes = readAll("bu1.dat");
        QFile::remove(QStringLiteral("bu1.dat"));
        return bytes;
    }();
    return base;
}

template <class T>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

void click(QWidget* screen, const char* name)
{
    if (auto* b = child<QAbstractButton>(screen, name); b && b->isEnabled())
        b->click();
}

void type(QWidget* screen, const char* name, const QString& text)
{
    if (auto* e = child<QLineEdit>(screen, name))
        e->setText(text);
}

void selectRow(QWidget* screen, int row)
{
    if (auto* l = child<QListWidget>(screen, "ListBox1"); l && row < l->count())
        l->setCurrentRow(row);
}

// Every block but the one of the list that was edited must be as it was.
void checkOnlyBlockChanged(const QByteArray& before, const QByteArray& after, int list)
{
    if (before.size() < word_list::kRecords * word_list::kRecordSize)
        return;  // a short file: every access past its end fails
    if (after.size() != before.size()) {
        std::fprintf(stderr, "word-list file changed size: %lld -> %lld\n", (long long)before.size(),
                     (long long)after.size());
        std::abort();
    }
    const qsizetype blockBytes = word_list::kBlockSize * word_list::kRecordSize;
    for (int b = 0; b < word_list::kBlocks; ++b)
        if (b != list && before.mid(b * blockBytes, blockBytes) != after.mid(b * blockBytes, blockBytes)) {
            std::fprintf(stderr, "block %d changed while list %d was edited\n", b, list);
            std::abort();
        }
}

void run(const uint8_t* data, size_t size)
{
    QFile::remove(QStringLiteral("agen.dat"));
    QFile::remove(QStringLiteral("bu1.dat"));
    QFile::remove(QStringLiteral("bu2.dat"));
    if (size < 1)
        return;
    const uint8_t flags = data[0];
    const size_t settingsSize = std::min<size_t>(size - 1, 112);
    if (flags & 1)
        writeAll("agen.dat", QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(settingsSize)));
    QByteArray words = baseWordList();
    for (size_t i = 1 + settingsSize; i + 4 <= size; i += 4) {
        const uint32_t offset = uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 | uint32_t(data[i + 2]) << 16;
        words[qsizetype(offset % uint32_t(words.size()))] = char(data[i + 3]);
    }
    if (flags & 4)  // cut the file short, at a place the input picks
        words.truncate(qsizetype((size * 7919u) % uint32_t(words.size())));
    if (flags & 2)
        writeAll("bu1.dat", words);

    Shell shell;
    const ScreenSet& s = shell.set();
    shell.handOver(s.get<MainMenu>());
    if (auto* combo = child<QComboBox>(s.get<MainMenu>(), "ComboBox1"); combo && combo->count() > 0) {
        const int line = (flags >> 3) % combo->count();
        combo->setCurrentIndex(line);
        emit combo->activated(line);
    }
    const int list = shell.selection().list();
    const QByteArray before = readAll("bu1.dat");

    // The editor: append, remove, insert.
    click(s.get<MainMenu>(), "bitbtnSAVE");
    type(s.get<ListEditor>(), "edtSVE", QStringLiteral("Haus"));
    type(s.get<ListEditor>(), "edtFOR", QStringLiteral("casa"));
    click(s.get<ListEditor>(), "buttSPARA");
    selectRow(s.get<ListEditor>(), 0);
    click(s.get<ListEditor>(), "buttTABORT");
    selectRow(s.get<ListEditor>(), 0);
    type(s.get<ListEditor>(), "edtSVE", QStringLiteral("Hund"));
    type(s.get<ListEditor>(), "edtFOR", QStringLiteral("perro"));
    click(s.get<ListEditor>(), "buttINSERT");
    click(s.get<ListEditor>(), "bitbuttMENY");
    if (shell.selection().language == 1)
        checkOnlyBlockChanged(before, readAll("bu1.dat"), list);

    // Learning and rehearsal, on the list and on ten random pairs.
    for (const char* choice : {"optKAP", "optRANDOM"}) {
        click(s.get<MainMenu>(), choice);
        click(s.get<MainMenu>(), "buttLEARN");
        for (QWidget* w :
             {static_cast<QWidget*>(s.get<ListLearning>()), static_cast<QWidget*>(s.get<TenPairLearning>())})
            if (shell.current() == w) {
                for (int i = 0; i < 25; ++i)
                    click(w, "buttNEXT");
                click(w, "buttMENU");
            }
        click(s.get<MainMenu>(), "buttREHEARSE");
        for (QWidget* w : {static_cast<QWidget*>(s.get<ListRehearsal>()),
                           static_cast<QWidget*>(s.get<TenPairRehearsal>())})
            if (shell.current() == w) {
                for (int i = 0; i < 30; ++i) {
                    type(w, "edtFOR", i % 2 ? QStringLiteral("w\u00C7rd1") : QString());
                    click(w, "buttNEXT");
                }
                selectRow(w, 0);
                click(w, "buttMENU");
            }
    }
    // The progress, from the damaged lists and the history the runs wrote, painted.
    click(s.get<MainMenu>(), "buttFORTSCHRITT");
    if (shell.current() == s.get<ProgressScreen>()) {
        s.get<ProgressScreen>()->grab();
        click(s.get<ProgressScreen>(), "buttMENU");
    }
    // Another language, and back.
    click(s.get<MainMenu>(), "opt2");
    click(s.get<MainMenu>(), "opt1");
}

AnsweringDialogs dialogs;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::signal(SIGXFSZ, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "fuzz";
    static char* argv[] = {arg0, nullptr};
    static QApplication app(argc, argv);
    static QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        std::abort();
    Dialogs::install(&dialogs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    run(data, size);
    return 0;
}
