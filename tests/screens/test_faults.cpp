// Damaged files, a full medium and a second running copy, met by the real
// screens: each ends in the box (or the menu caption) the user is meant to
// see, nothing hangs, and nothing written before the fault is lost.

#include "screens/info.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"
#include "store/settings_file.h"
#include "support/scripted_random.h"
#include "support/test_app.h"
#include "support/controls.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace {

// Language 2 is selected, with 12 pairs in its list 7; language 1 has 2 pairs in list 3.
constexpr int kLanguage = 2;
constexpr int kList = 7;
// More than ten, so the ten-pair runs hold 10 and can be told from a run over the whole list, and
// well below the 98 a list can take, so a single insert or append still fits.
constexpr int kPairs = 12;
const QString kWords = QStringLiteral("bu2.dat");
const QString kSettings = QStringLiteral("agen.dat");
// The files that snapshot() reads and verifyKept() therefore compares. A data file not named here
// can change without a test noticing.
const QStringList kFiles = {kSettings, QStringLiteral("bu1.dat"), kWords};
constexpr int kRec = word_list::kRecordSize;

// The order is that of the list in screenOf(), which is indexed by these values. A new screen has
// to go in at the same place in both.
enum Where { Menu, Editor, Learning, Rehearsal, TenLearning, TenRehearsal };
// Stored as int in the data tables and cast back for apply(). The comments give the state a change
// leaves, which the expected boxes and counts of the rows depend on.
enum Change {
    WordsMissing,
    WordsShort,       // 40 bytes, less than one record
    WordsFolder,      // a folder of the file's name
    WordsCut,         // ends just behind the header of list 7
    WordsOutOfRange,  // list 7 counts 5000 pairs, list 8 -4, a name length of 255
    ListEmptied,
    ListFull,  // 98 pairs
    SettingsMissing,
    SettingsShort,
    SettingsFolder,
    SettingsOutOfRange,  // list 250 of language 2, list -3 of language 1, a name length of 255
};
// The press made after the files were changed or the medium filled up. SelectLanguage and ShowMenu
// serve mediumFull() alone, Press and SelectList changedBetweenHandlings() alone.
enum Act { Save, Insert, Remove, Press, SelectList, SelectLanguage, ShowMenu };

// The number makes every pair distinct, so verifyKept() can tell which one went missing. A shorter
// result is the beginning of a longer one: after ListFull the first 12 pairs in the file are still
// those the editor shows, and a refused insert there rests on the pairs that follow them.
QVector<Pair> numbered(int n)
{
    QVector<Pair> pairs;
    for (int i = 1; i <= n; ++i)
        pairs.append({"Wort" + QByteArray::number(i), "word" + QByteArray::number(i)});
    return pairs;
}

// `sprak` is the selected language, `kap1` and `kap2` the lists selected in languages 1 and 2. The
// values are encoded unchecked, which lets apply() ask for list 250 or -3. The second name is
// filled in so that verifyKept() has a real text to compare.
QByteArray settingsBytes(int sprak, int kap1, int kap2)
{
    TSettingsRec rec;
    rec.Sprak = sprak;
    rec.Kap1 = kap1;
    rec.Kap2 = kap2;
    rec.Namn2 = "Englisch";
    return settings_file::encode(rec);
}

// Without words, the settings still select language 2 while bu2.dat does not exist, so the next
// show of the menu has to make that file.
void prepare(bool withWords = true)
{
    writeBytes(kSettings, settingsBytes(kLanguage, 3, kList));
    putPairs(1, 3, numbered(2));
    if (withWords)
        putPairs(kLanguage, kList, numbered(kPairs));
}

void removePath(const QString& name)
{
    // One of the two calls does the work: the first takes a file, the second an empty folder. The
    // other fails without effect, and so do both when nothing has that name, which is why the
    // results are not looked at.
    QFile::remove(name);
    QDir().rmdir(name);
}

// What another program, or a second running copy, does to the files.
void apply(Change c)
{
    // Read before the switch because the cases that shorten the file write back its beginning. The
    // callers run prepare() with words first, so the file exists here.
    QByteArray words = fileBytes(kWords);
    switch (c) {
        case WordsMissing:
            removePath(kWords);
            break;
        case WordsShort:
            writeBytes(kWords, words.left(40));
            break;
        case WordsFolder:
            removePath(kWords);
            QVERIFY(QDir().mkdir(kWords));
            break;
        case WordsCut:
            // Records count from 0, so the header's number plus one is how many records stay. The
            // header still says 12 pairs, but the first of them already lies behind the end of the
            // file.
            writeBytes(kWords, words.left((word_list::headerRecord(kList) + 1) * kRec));
            break;
        case WordsOutOfRange: {
            // The two counts can be written as records, but a length of 255 cannot be had from a
            // text given to a record, so that byte is put in by hand afterwards.
            WordListFile f;
            f.open(word_list::fileName(kLanguage));
            f.writeAt(word_list::headerRecord(kList), {5000, "Liste: 7", ""});
            f.writeAt(word_list::headerRecord(kList + 1), {-4, "Liste: 8", ""});
            f.close();
            // Read again after the close: the bytes taken at the top do not have the two counts
            // yet, and writing those back would undo them.
            words = fileBytes(kWords);
            // The name's length byte follows the 4 bytes of the count. This is the header of list
            // 9, so each of the three damaged values sits in a list of its own and can be looked
            // at separately.
            words[(word_list::headerRecord(kList + 2)) * kRec + 4] = char(0xFF);
            writeBytes(kWords, words);
            break;
        }
        case ListEmptied:
            putPairs(kLanguage, kList, {});
            break;
        case ListFull:
            putPairs(kLanguage, kList, numbered(word_list::kMaxPairs));
            break;
        case SettingsMissing:
            removePath(kSettings);
            break;
        case SettingsShort:
            // The length byte of the second name is at 47, so 50 bytes end inside that name and
            // the record is incomplete.
            writeBytes(kSettings, settingsBytes(kLanguage, 3, kList).left(50));
            break;
        case SettingsFolder:
            removePath(kSettings);
            QVERIFY(QDir().mkdir(kSettings));
            break;
        case SettingsOutOfRange: {
            QByteArray s = settingsBytes(kLanguage, -3, 250);
            s[47] = char(0xFF);  // the length byte of the second name
            writeBytes(kSettings, s);
            break;
        }
    }
}

// The regular data files as they are now.
QMap<QString, QByteArray> snapshot()
{
    // A missing file or a folder in its place gets no entry. verifyKept() walks the entries, so a
    // file the program makes anew later is not held against an earlier state.
    QMap<QString, QByteArray> files;
    for (const QString& name : kFiles)
        if (QFileInfo(name).isFile())
            files[name] = fileBytes(name);
    return files;
}

// The count as it stands in the file, not brought into range: 5000 stays 5000. The file must reach
// past the list's header; the rows with a count of -2 do not call this, since one of them has a
// file of 40 bytes.
int headerCount(const QByteArray& words, int list)
{
    return word_list::decode(words.mid(word_list::headerRecord(list) * kRec, kRec)).Ntal;
}

// The counted pairs of a list, their counts left out.
QList<TWordRec> pairsOf(const QByteArray& words, int list)
{
    QList<TWordRec> pairs;
    // Limits a count of 5000 to 98. A negative count needs no care, as the loop below then does
    // not run.
    const int n = std::min(headerCount(words, list), word_list::kMaxPairs);
    // The second condition stops at the last record that is completely in the file. With the file
    // cut behind the header of list 7, the header says 12, slot 1 is already too far, and the
    // result is empty.
    for (int k = 1; k <= n && (word_list::slotRecord(list, k) + 1) * kRec <= words.size(); ++k) {
        TWordRec p = word_list::decode(words.mid(word_list::slotRecord(list, k) * kRec, kRec));
        // An insert or a remove writes the new total into the pairs it moves. Compared with their
        // counts, pairs that merely moved would look lost.
        p.Ntal = 0;
        pairs << p;
    }
    return pairs;
}

// Nothing written before is lost: no file shrinks or goes; the records of a
// word-list file outside the header and the counted pairs of list `open` are
// as they were (every record, when open is 0); the language names are kept.
void verifyKept(const QMap<QString, QByteArray>& before, int open = 0, int removed = 0)
{
    // A failed check returns from this function alone. The test is marked as failed, but its
    // remaining lines still run.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString& name = it.key();
        QVERIFY2(QFileInfo(name).isFile(), qPrintable(name + " is gone"));
        const QByteArray was = it.value();
        const QByteArray now = fileBytes(name);
        QVERIFY2(now.size() >= was.size(), qPrintable(name + " shrank"));
        if (name == kSettings) {
            // A settings file shorter than its record must stay byte for byte as it was, so the
            // program may not replace a damaged file with fresh settings.
            if (was.size() < settings_file::kRecordSize)
                QCOMPARE(now, was);
            else {
                // The selected language and lists are left out of the comparison because choosing
                // them in the menu is meant to rewrite them. The names and whatever follows the
                // record have to stay.
                const TSettingsRec a = settings_file::decode(was);
                const TSettingsRec b = settings_file::decode(now);
                QCOMPARE(b.Namn1, a.Namn1);
                QCOMPARE(b.Namn2, a.Namn2);
                QCOMPARE(b.Namn3, a.Namn3);
                QCOMPARE(now.mid(settings_file::kRecordSize), was.mid(settings_file::kRecordSize));
            }
            continue;
        }
        // With `open` 0 both bounds are -1: no record lies below the first, every record lies
        // above the last, and so all are compared. With list 7 the bounds take in its header and
        // its whole block of slots, including those behind the counted pairs.
        const int first = open ? word_list::headerRecord(open) : -1;
        const int last = open ? word_list::slotRecord(open, word_list::kBlockSize - 1) : -1;
        // Goes by the old size, so records added behind it are not looked at. A file of 40 bytes
        // has no complete record, and for it the checks of presence and size above are what
        // counts.
        for (int r = 0; r < int(was.size() / kRec); ++r)
            if (r < first || r > last)
                QVERIFY2(now.mid(r * kRec, kRec) == was.mid(r * kRec, kRec),
                         qPrintable(QStringLiteral("%1 record %2 changed").arg(name).arg(r)));
        // A file that ended before the last slot of the block has no full list to compare, as
        // after WordsCut.
        if (open && was.size() > last * kRec) {
            // The pairs counted before are still counted, in their order; only
            // the one removed on purpose may be missing.
            QList<TWordRec> kept = pairsOf(was, open);
            // `removed` counts from 1 and the list from 0: removing pair 3 takes out index 2. A
            // value of 0 or one beyond the pairs takes nothing out.
            if (removed >= 1 && removed <= kept.size())
                kept.removeAt(removed - 1);
            const QList<TWordRec> after = pairsOf(now, open);
            // The search goes forward through the new list and does not return to its start, which
            // is what checks the order. Old pairs a, b are found in a, neu, b, but not in b, a.
            auto at = after.cbegin();
            for (const TWordRec& p : kept) {
                at = std::find(at, after.cend(), p);
                QVERIFY2(at != after.cend(),
                         qPrintable(name + " lost the pair " + QString::fromLatin1(p.Sve)));
                // Steps past the match, so two equal old pairs need two places in the new list.
                ++at;
            }
        }
    }
}

// Queues an answer for each expected box ("kind: text"), Yes for confirmations.
void expect(ScriptedDialogs& d, const QStringList& boxes)
{
    // Must run before the press, since the boxes come up while the press is handled. Of "confirm:
    // Hier einschiessen" just the part before the first colon is used here; the wording is checked
    // afterwards, when the tests compare shown() with the same list.
    for (const QString& b : boxes) {
        const QString kind = b.section(u':', 0, 0);
        if (kind == QLatin1String("confirm"))
            d.answerConfirm(true);
        else
            d.expectBox(kind);
    }
}

// Puts the boxes back into the "kind: text" form of the data rows, so one comparison covers their
// number, order, kind and wording.
QStringList shown(const ScriptedDialogs& d)
{
    QStringList out;
    for (const Box& b : d.boxes)
        out << b.kind + QStringLiteral(": ") + b.text;
    return out;
}

Screen* screenOf(TestApp& app, int where)
{
    const ScreenSet& s = app.shell->set();
    // The order of the Where values. `where` is used as an index without a check and must be one
    // of them.
    const QList<Screen*> all = {s.get<MainMenu>(),      s.get<ListEditor>(),      s.get<ListLearning>(),
                                s.get<ListRehearsal>(), s.get<TenPairLearning>(), s.get<TenPairRehearsal>()};
    return all[where];
}

// Leaves the main menu as the user does.
void enter(TestApp& app, int where)
{
    // Needs a menu that has been shown with its files in order, because the buttons work on what
    // it has read. `where` may not be Menu, which would end up at the rehearsal button.
    MainMenu* m = app.screen<MainMenu>();
    if (where == TenLearning || where == TenRehearsal)
        control<QRadioButton>(m, "optRANDOM")->setChecked(true);
    // The list runs and the ten-pair runs share two buttons. What tells them apart is the random
    // choice, which therefore has to be set before the click.
    QPushButton* b = where == Editor                             ? control<QPushButton>(m, "bitbtnSAVE")
                     : where == Learning || where == TenLearning ? control<QPushButton>(m, "buttLEARN")
                                                                 : control<QPushButton>(m, "buttREHEARSE");
    // click() does nothing on a disabled button, and the test would then fail later on a screen
    // that was never entered. A failure here ends enter() alone, so a caller that must not go on
    // has to ask currentTestFailed().
    QVERIFY(b->isEnabled());
    b->click();
}

// The pairs the screen holds: the menu's list count, the editor's lines, the run's size.
int held(TestApp& app, int where)
{
    // Asks the screen and not the file, so a test can see the two differ: after the file is
    // emptied under a running rehearsal, the header says 0 and this still gives 12.
    const ScreenSet& s = app.shell->set();
    switch (where) {
        case Menu:
            return control<QLabel>(s.get<MainMenu>(), "lblNTALiKAP")->text().toInt();
        case Editor:
            return control<QListWidget>(s.get<ListEditor>(), "ListBox1")->count();
        case Learning:
            return s.get<ListLearning>()->runCount();
        case TenLearning:
            return s.get<TenPairLearning>()->runCount();
        case Rehearsal:
            return s.get<ListRehearsal>()->runCount();
        default:
            return s.get<TenPairRehearsal>()->runCount();
    }
}

// The sound starting point before a fault: normal title, no box, 12 pairs. Boxes seen later then
// come from the fault. It needs the settings of prepare(); with language 1 selected the menu would
// count 2 pairs and the last check would fail.
void showMenu(TestApp& app)
{
    app.shell->handOver(app.screen<MainMenu>());
    QCOMPARE(app.screen<MainMenu>()->caption(), kWindowTitle);
    QCOMPARE(shown(app.dialogs), QStringList());
    QCOMPARE(control<QLabel>(app.screen<MainMenu>(), "lblNTALiKAP")->text(), QString::number(kPairs));
}

// Keeps writes to a file from going past `bytes`, as a full medium would.
class MediumFull {
public:
    // The limit holds for any file this process writes and goes by the place a write reaches, not
    // by the space in use. A write that starts before it is cut short there, one that starts at it
    // fails. Just the soft limit is lowered, so the process may raise it again without special
    // rights.
    explicit MediumFull(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Runs at the end of the scope, also when a failed check returns early. Otherwise later rows
    // would start with the limit still on.
    ~MediumFull() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_;
};

// Whole entries in the form that shown() gives, so the rows can use them as they are.
const QString kNotFound = QStringLiteral("error: File not found.");
const QString kBeyond = QStringLiteral("error: Read beyond end of file.");
const QString kDenied = QStringLiteral("error: File access denied.");
const QString kDiskFull = QStringLiteral("error: Disk full.");
const QString kFull = QStringLiteral("message: Liste voll!");

}  // namespace

// The same faults at three moments: before a screen opens, between two presses on an open screen,
// and during a write. Each row prepares its files in a TestApp of its own, brings in the fault,
// takes a snapshot, makes one step as the user would, and compares boxes, screen and files with
// what the row expects. The snapshot comes after the fault, so what the fault itself destroyed
// does not count as lost by the program.
class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedFileAtShow_data();
    void damagedFileAtShow();
    void changedBetweenHandlings_data();
    void changedBetweenHandlings();
    void mediumFull_data();
    void mediumFull();
};

void TestFaults::initTestCase()
{
    // As the program itself does: a write past the size limit fails, it does not kill.
    std::signal(SIGXFSZ, SIG_IGN);
}

void TestFaults::damagedFileAtShow_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("boxes");
    // The menu reports an unreadable file in its caption and opens no box; the other screens open
    // a box and leave the caption alone.
    QTest::addColumn<bool>("failureCaption");
    QTest::addColumn<int>("pairs");  // what the screen holds after its show; -1: not looked at

    const QString re = QStringLiteral("message: the file bu%1.dat re-created");
    QTest::newRow("menu, settings missing")
        << int(Menu) << int(SettingsMissing) << QStringList{"message: The file agen.dat is re-created"}
        << false << -1;
    QTest::newRow("menu, settings short") << int(Menu) << int(SettingsShort) << QStringList() << true << -1;
    QTest::newRow("menu, settings a folder")
        << int(Menu) << int(SettingsFolder) << QStringList() << true << -1;
    // No list has the number 250, so the menu is expected to count 0 pairs and not to fail.
    QTest::newRow("menu, settings out of range")
        << int(Menu) << int(SettingsOutOfRange) << QStringList() << false << 0;
    // At its show the menu makes a missing word file again and says so. The screens below report
    // the same loss as an error.
    QTest::newRow("menu, words missing")
        << int(Menu) << int(WordsMissing) << QStringList{re.arg(2)} << false << 0;
    QTest::newRow("menu, words short") << int(Menu) << int(WordsShort) << QStringList() << true << -1;
    QTest::newRow("menu, words a folder") << int(Menu) << int(WordsFolder) << QStringList() << true << -1;
    QTest::newRow("menu, words cut") << int(Menu) << int(WordsCut) << QStringList() << true << -1;
    // The count of 5000 is brought down to the highest one allowed, and neither a box nor the
    // failure caption appears.
    QTest::newRow("menu, words out of range")
        << int(Menu) << int(WordsOutOfRange) << QStringList() << false << word_list::kMaxCount;

    const std::pair<int, const char*> screens[] = {
        {Editor, "editor"}, {Learning, "learning"}, {Rehearsal, "rehearsal"}};
    for (auto [where, name] : screens) {
        const QString n = QString::fromLatin1(name);
        QTest::addRow("%s, words missing", name)
            << where << int(WordsMissing) << QStringList{kNotFound} << false << -1;
        QTest::addRow("%s, words short", name)
            << where << int(WordsShort) << QStringList{kBeyond} << false << -1;
        QTest::addRow("%s, words a folder", name)
            << where << int(WordsFolder) << QStringList{kDenied} << false << -1;
        QTest::addRow("%s, words out of range", name)
            << where << int(WordsOutOfRange) << QStringList() << false << word_list::kMaxCount;
    }
    // There is no such row for learning, which meets the cut file at a press in
    // changedBetweenHandlings_data().
    QTest::newRow("editor, words cut") << int(Editor) << int(WordsCut) << QStringList{kBeyond} << false << -1;
    QTest::newRow("rehearsal, words cut")
        << int(Rehearsal) << int(WordsCut) << QStringList{kBeyond} << false << -1;
    // The ten-random screens start from the menu's total, which the file no longer holds.
    QTest::newRow("ten learning, list emptied")
        << int(TenLearning) << int(ListEmptied) << QStringList() << false << 0;
    QTest::newRow("ten rehearsal, list emptied")
        << int(TenRehearsal) << int(ListEmptied) << QStringList() << false << 0;
    QTest::newRow("ten learning, words missing")
        << int(TenLearning) << int(WordsMissing) << QStringList{kNotFound} << false << -1;
    QTest::newRow("ten rehearsal, words cut")
        << int(TenRehearsal) << int(WordsCut) << QStringList{kBeyond} << false << -1;
}

void TestFaults::damagedFileAtShow()
{
    QFETCH(int, where);
    QFETCH(int, change);
    QFETCH(QStringList, boxes);
    QFETCH(bool, failureCaption);
    QFETCH(int, pairs);

    TestApp app;
    ScriptedRandom random;
    prepare();
    // The other screens are entered from a menu that read the files while they were whole, so the
    // fault first shows in the screen itself. For the menu the fault must come first, as its own
    // show is what is tested.
    if (where != Menu)
        showMenu(app);
    apply(Change(change));
    // A check that fails inside apply() returns from apply() alone. Going on would test files that
    // are not in the state the row names.
    if (QTest::currentTestFailed())
        return;
    const auto before = snapshot();
    app.dialogs.clear();
    expect(app.dialogs, boxes);

    if (where == Menu)
        app.shell->handOver(app.screen<MainMenu>());
    else
        enter(app, where);

    QCOMPARE(shown(app.dialogs), boxes);
    VERIFY_DIALOGS(app.dialogs);
    // Compares two truth values, so the failure caption is also an error where the row does not
    // expect it. The window's title has to agree with the menu's caption.
    QCOMPARE(app.screen<MainMenu>()->caption() == MainMenu::kFailureCaption, failureCaption);
    QCOMPARE(app.shell->windowTitle() == MainMenu::kFailureCaption, failureCaption);
    if (pairs >= 0)
        QCOMPARE(held(app, where), pairs);
    // The screen is shown all the same, and a file it found missing is there now.
    QCOMPARE(app.shell->current(), screenOf(app, where));
    // No list is left open to change: showing a screen may not alter a single record of a word
    // file that was there.
    verifyKept(before);
    // Lengths beyond a text's 30 bytes read as 30.
    if (change == WordsOutOfRange && where == Menu)
        QCOMPARE(control<QComboBox>(app.screen<MainMenu>(), "ComboBox1")->itemText(kList + 1).size(), 30);
    // The settings had 255 in this name's length byte; the name has to come out at the 30 bytes
    // its field holds.
    if (change == SettingsOutOfRange)
        QCOMPARE(app.selection().nameOf(2).size(), 30);
    if (change == WordsMissing && where == Menu)
        QCOMPARE(fileBytes(kWords).size(), word_list::kRecords * kRec);
}

void TestFaults::changedBetweenHandlings_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("boxes");
    // A value of -2 means that the file is there but its count is not looked at.
    QTest::addColumn<int>("count");  // list 7's count in the file afterwards; -1: no file
    QTest::addColumn<int>("pairs");  // what the screen holds afterwards; -1: not looked at
    QTest::addColumn<bool>("told");  // the editor's message line says the list was changed elsewhere

    const QString confirm = QStringLiteral("confirm: ");
    // An append needs no line to refer to, so it goes ahead on the emptied list: the file then has
    // one pair, the editor shows that one in place of its 12, and the message line tells why.
    QTest::newRow("editor save, emptied")
        << int(Editor) << int(Save) << int(ListEmptied) << QStringList() << 1 << 1 << true;
    // The screen showed 12 pairs and had room. The refusal has to come from the count in the file.
    QTest::newRow("editor save, filled")
        << int(Editor) << int(Save) << int(ListFull) << QStringList{kFull} << 98 << -1 << false;
    QTest::newRow("editor save, deleted")
        << int(Editor) << int(Save) << int(WordsMissing) << QStringList{kNotFound} << -1 << -1 << false;
    // An insert or a remove at a line the file no longer has writes nothing:
    // the list is shown as the file has it, and the message line says why.
    QTest::newRow("editor insert, emptied") << int(Editor) << int(Insert) << int(ListEmptied)
                                            << QStringList{confirm + "Hier einschiessen"} << 0 << 0 << true;
    QTest::newRow("editor insert, filled") << int(Editor) << int(Insert) << int(ListFull)
                                           << QStringList{confirm + "Hier einschiessen"} << 98 << 98 << true;
    QTest::newRow("editor insert, deleted")
        << int(Editor) << int(Insert) << int(WordsMissing)
        << QStringList{confirm + "Hier einschiessen", kNotFound} << -1 << -1 << false;
    QTest::newRow("editor remove, emptied") << int(Editor) << int(Remove) << int(ListEmptied)
                                            << QStringList{confirm + "Posten entfernen"} << 0 << 0 << true;
    QTest::newRow("editor remove, filled") << int(Editor) << int(Remove) << int(ListFull)
                                           << QStringList{confirm + "Posten entfernen"} << 98 << 98 << true;
    QTest::newRow("editor remove, cut")
        << int(Editor) << int(Remove) << int(WordsCut) << QStringList{confirm + "Posten entfernen", kBeyond}
        << -2 << -1 << false;
    // The run keeps its 12 pairs after the error: its size was settled on entering and does not
    // follow the file.
    QTest::newRow("learning press, deleted") << int(Learning) << int(Press) << int(WordsMissing)
                                             << QStringList{kNotFound} << -1 << kPairs << false;
    QTest::newRow("learning press, cut")
        << int(Learning) << int(Press) << int(WordsCut) << QStringList{kBeyond} << -2 << kPairs << false;
    QTest::newRow("learning press, emptied")
        << int(Learning) << int(Press) << int(ListEmptied) << QStringList() << 0 << kPairs << false;
    QTest::newRow("rehearsal press, deleted") << int(Rehearsal) << int(Press) << int(WordsMissing)
                                              << QStringList{kNotFound} << -1 << kPairs << false;
    QTest::newRow("rehearsal press, cut")
        << int(Rehearsal) << int(Press) << int(WordsCut) << QStringList{kBeyond} << -2 << kPairs << false;
    // Ten and not 12, since the run was drawn from the list on entering.
    QTest::newRow("ten rehearsal press, deleted") << int(TenRehearsal) << int(Press) << int(WordsMissing)
                                                  << QStringList{kNotFound} << -1 << 10 << false;
    QTest::newRow("menu list, deleted")
        << int(Menu) << int(SelectList) << int(WordsMissing) << QStringList{kNotFound} << -1 << -1 << false;
    QTest::newRow("menu list, filled")
        << int(Menu) << int(SelectList) << int(ListFull) << QStringList() << 98 << 98 << false;
    // The word file is untouched and keeps its 12 pairs; the error is about storing the choice of
    // list.
    QTest::newRow("menu list, settings deleted") << int(Menu) << int(SelectList) << int(SettingsMissing)
                                                 << QStringList{kNotFound} << kPairs << -1 << false;
    QTest::newRow("menu list, settings a folder") << int(Menu) << int(SelectList) << int(SettingsFolder)
                                                  << QStringList{kDenied} << kPairs << -1 << false;
    QTest::newRow("menu list, short")
        << int(Menu) << int(SelectList) << int(WordsShort) << QStringList{kBeyond} << -2 << -1 << false;
}

void TestFaults::changedBetweenHandlings()
{
    QFETCH(int, where);
    QFETCH(int, act);
    QFETCH(int, change);
    QFETCH(QStringList, boxes);
    QFETCH(int, count);
    QFETCH(int, pairs);
    QFETCH(bool, told);

    TestApp app;
    ScriptedRandom random;
    prepare();
    showMenu(app);
    if (where != Menu) {
        enter(app, where);
        QCOMPARE(shown(app.dialogs), QStringList());
    }
    ListEditor* e = app.screen<ListEditor>();
    if (act == Save || act == Insert) {
        control<QLineEdit>(e, "edtSVE")->setText(QStringLiteral("neu"));
        control<QLineEdit>(e, "edtFOR")->setText(QStringLiteral("new"));
    }
    // Row 2 is the third pair, as rows count from 0. It is the position 3 that verifyKept() is
    // told of below.
    if (act == Insert || act == Remove)
        control<QListWidget>(e, "ListBox1")->setCurrentRow(2);

    // The second copy writes between two handlings of this one.
    apply(Change(change));
    if (QTest::currentTestFailed())
        return;
    // Taken after the other copy's change and before the press, so the comparison shows what this
    // program's press did to the files.
    const auto before = snapshot();
    expect(app.dialogs, boxes);

    switch (act) {
        case Save:
            control<QPushButton>(e, "buttSPARA")->click();
            break;
        case Insert:
            control<QPushButton>(e, "buttINSERT")->click();
            break;
        case Remove:
            control<QPushButton>(e, "buttTABORT")->click();
            break;
        case Press:
            screenOf(app, where)->findChild<QPushButton*>(QStringLiteral("buttNEXT"))->click();
            break;
        case SelectList:
            // Qt sends this signal when the user picks an entry, not when code sets the index, so
            // it is sent by hand. Index 6 is list 7.
            emit control<QComboBox>(app.screen<MainMenu>(), "ComboBox1")->activated(kList - 1);
            break;
    }

    QCOMPARE(shown(app.dialogs), boxes);
    VERIFY_DIALOGS(app.dialogs);
    if (count == -1)
        QVERIFY(!QFile::exists(kWords));  // never made again behind the user's back
    else if (count >= 0)
        QCOMPARE(headerCount(fileBytes(kWords), kList), count);
    if (pairs >= 0)
        QCOMPARE(held(app, where), pairs);
    // The message line must have a text exactly when the row says the user is told; an unexpected
    // text fails as well.
    if (where == Editor)
        QCOMPARE(!control<QLabel>(e, "lblMELDUNG")->text().isEmpty(), told);
    // A refused insert or remove leaves every file byte for byte as it was. Save is excepted
    // because it appends to the changed list and still tells the user.
    if (told && act != Save)
        QCOMPARE(snapshot(), before);
    // Pair 3 may be missing just where a remove was not refused. In the refused rows it has to be
    // there like the others.
    verifyKept(before, kList, act == Remove && !told ? 3 : 0);

    if (act == Save || (act == Insert && !told)) {
        if (count >= 1 && !boxes.contains(kFull)) {
            // The new pair went in where the file now has room: behind what the other copy left.
            const int k = count;
            // For the save on the emptied list this is slot 1 with a count of 1. Had the editor
            // gone by the 12 pairs it showed, the pair would be in slot 13 with a count of 13.
            QCOMPARE(recordOf(kWords, word_list::slotRecord(kList, k)), (TWordRec{count, "neu", "new"}));
        }
    }
    if (act == SelectList && change == WordsMissing) {
        // The choice of list was written before the failing open.
        bool created = true;
        QCOMPARE(settingsHere(&created).Kap2, kList);
    }
}

void TestFaults::mediumFull_data()
{
    QTest::addColumn<int>("act");
    QTest::addColumn<qlonglong>("limit");  // bytes a file may grow to

    // Offsets in bytes: `header` is where list 7 begins, `next` where pair 13 would go. A limit
    // equal to an offset lets nothing of that record through; 30 bytes more lets its beginning
    // through.
    const qlonglong header = word_list::headerRecord(kList) * kRec;
    const qlonglong next = word_list::slotRecord(kList, kPairs + 1) * kRec;
    QTest::newRow("append, not even the header") << int(Save) << header;
    QTest::newRow("append, the header but no pair") << int(Save) << header + kRec;
    QTest::newRow("append, half the pair") << int(Save) << next + 30;
    QTest::newRow("insert, the header but no pair") << int(Insert) << header + kRec;
    // An insert before the fourth pair puts the new one in slot 4. The limit lies right before
    // that slot.
    QTest::newRow("insert, up to the selected pair")
        << int(Insert) << word_list::slotRecord(kList, 4) * qlonglong(kRec);
    QTest::newRow("insert, half the last pair") << int(Insert) << next + 30;
    // Removing the fourth pair moves the later ones up by a slot. The limit falls among the slots
    // that have to be rewritten, so a plain write from front to back would stop with some moved
    // and some not.
    QTest::newRow("remove, up to a later pair")
        << int(Remove) << word_list::slotRecord(kList, 6) * qlonglong(kRec);
    QTest::newRow("remove, half a later pair")
        << int(Remove) << word_list::slotRecord(kList, 9) * qlonglong(kRec) + 30;
    // Here the file does not exist yet, and the limit stops it before it has its full length.
    QTest::newRow("new language file, selected") << int(SelectLanguage) << 100000LL;
    QTest::newRow("new language file, half a record") << int(SelectLanguage) << 100000LL + 7;
    QTest::newRow("new language file, at the menu's show") << int(ShowMenu) << 3000LL;
}

void TestFaults::mediumFull()
{
    QFETCH(int, act);
    QFETCH(qlonglong, limit);

    TestApp app;
    MainMenu* m = app.screen<MainMenu>();
    ListEditor* e = app.screen<ListEditor>();
    const bool creating = act == SelectLanguage || act == ShowMenu;
    // The two acts that make a file start without bu2.dat, the others with the 12 pairs in it.
    prepare(!creating);
    if (act == SelectLanguage) {
        // Language 1 shown; language 2 has no file yet.
        writeBytes(kSettings, settingsBytes(1, 3, kList));
        // Not showMenu(), which expects the 12 pairs of language 2. Here the menu opens on
        // language 1, and bu2.dat is first needed when that language is chosen.
        app.shell->handOver(m);
        QCOMPARE(shown(app.dialogs), QStringList());
    } else if (!creating) {
        showMenu(app);
        enter(app, Editor);
        if (QTest::currentTestFailed())
            return;
        control<QLineEdit>(e, "edtSVE")->setText(QStringLiteral("neu"));
        control<QLineEdit>(e, "edtFOR")->setText(QStringLiteral("new"));
        // The fourth pair. The limits of the insert and remove rows, and the positions 4 further
        // down, go by this row.
        control<QListWidget>(e, "ListBox1")->setCurrentRow(3);
        if (act == Insert || act == Remove)
            app.dialogs.answerConfirm(true);
    }
    const auto before = snapshot();
    // The menu's own show reports the failure in its caption, so no box is queued for it. For an
    // insert or a remove the confirmation queued above comes before this error.
    if (act != ShowMenu)
        app.dialogs.expectBox(QStringLiteral("error"));

    {
        // The block holds just the press. The limit has to be gone before the files are read and
        // the press is tried again, and it would hit other output of the process too.
        MediumFull full(limit);
        if (act == Save)
            control<QPushButton>(e, "buttSPARA")->click();
        else if (act == Insert)
            control<QPushButton>(e, "buttINSERT")->click();
        else if (act == Remove)
            control<QPushButton>(e, "buttTABORT")->click();
        else if (act == SelectLanguage)
            control<QRadioButton>(m, "opt2")->click();
        else
            app.shell->handOver(m);
    }

    QStringList boxes = shown(app.dialogs);
    // The confirmations come before the write and say nothing about it. Without them one expected
    // list does for the three editor acts.
    boxes.removeAll(QStringLiteral("confirm: Hier einschiessen"));
    boxes.removeAll(QStringLiteral("confirm: Posten entfernen"));
    QCOMPARE(boxes, act == ShowMenu ? QStringList() : QStringList{kDiskFull});
    VERIFY_DIALOGS(app.dialogs);
    QCOMPARE(m->caption() == MainMenu::kFailureCaption, act == ShowMenu);

    if (creating) {
        // A file left half made would fail every later load; the next one makes it whole.
        QVERIFY(!QFile::exists(kWords));
        verifyKept(before);
        // Going to another screen first makes the next step a new show of the menu, which is where
        // a missing word file is made.
        app.shell->handOver(app.screen<InfoScreen>());
        app.dialogs.clear();
        app.dialogs.expectBox(QStringLiteral("message"));
        app.shell->handOver(m);
        QCOMPARE(shown(app.dialogs), QStringList{"message: the file bu2.dat re-created"});
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(fileBytes(kWords).size(), word_list::kRecords * kRec);
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->count(), word_list::kLastList);
        return;
    }

    // The count is the one before: it takes in no pair that never arrived,
    // and a remove cut short hides none (one pair may show twice).
    verifyKept(before, kList, act == Remove ? 4 : 0);
    // File, editor and list box must agree on 12. An editor that had counted the failed pair would
    // work with a wrong position at the next press.
    QCOMPARE(headerCount(fileBytes(kWords), kList), kPairs);
    QCOMPARE(e->pairCount(), kPairs);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), kPairs);
    if (act == Remove)
        return;

    // With room again, the same press goes through.
    app.dialogs.clear();
    // Clearing the dialogs also calls for a new answer to the question. The two fields and the
    // selected row are not set again: the failed press has to have left them for the user to try
    // once more.
    if (act == Insert)
        app.dialogs.answerConfirm(true);
    (act == Save ? control<QPushButton>(e, "buttSPARA") : control<QPushButton>(e, "buttINSERT"))->click();
    VERIFY_DIALOGS(app.dialogs);
    QCOMPARE(headerCount(fileBytes(kWords), kList), kPairs + 1);
    // Append puts the pair in slot 13, insert in slot 4 before the selected pair. Both times the
    // record carries the new total of 13 and not its own position.
    const int k = act == Save ? kPairs + 1 : 4;
    QCOMPARE(recordOf(kWords, word_list::slotRecord(kList, k)), (TWordRec{kPairs + 1, "neu", "new"}));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), kPairs + 1);
}

// The screens are widgets and need a full QApplication, which this macro sets up before it runs
// the tests.
QTEST_MAIN(TestFaults)
#include "test_faults.moc"
