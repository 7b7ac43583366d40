// "Open with Wortquell": which arguments name a file for the window, and the
// file imported after "Fortsetzen" through the import dialog, or refused with
// a box that names it; a file dropped on the window goes the same way.

#include "app/command_line.h"
#include "app/start_screen.h"
#include "model/cp1252.h"
#include "screens/info.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "support/controls.h"
#include "test_app.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <unistd.h>

namespace {

// Three pairs in a known order, so the imported list must count 3 and hold "Maus" in its third
// slot. Deutsch is id 0 and supplies the Sve side.
const QByteArray kKvtml = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
  <identifiers>
    <identifier id="0"><name>Deutsch</name><locale>de</locale></identifier>
    <identifier id="1"><name>Englisch</name><locale>en</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>Hund</text></translation><translation id="1"><text>dog</text></translation></entry>
    <entry id="1"><translation id="0"><text>Katze</text></translation><translation id="1"><text>cat</text></translation></entry>
    <entry id="2"><translation id="0"><text>Maus</text></translation><translation id="1"><text>mouse</text></translation></entry>
  </entries>
</kvtml>
)";

// What main() would decide for these arguments: "cli", or "window" and the file it opens.
QString decided(const QStringList& args)
{
    // Owns the characters that argv points to, so it must live until both calls below are done.
    // The first entry stands for the program's name, as in a real argv.
    QList<QByteArray> bytes{"wortquell"};
    for (const QString& a : args)
        bytes << a.toLocal8Bit();
    QList<char*> argv;
    for (QByteArray& b : bytes)
        argv << b.data();
    const int argc = int(argv.size());
    // Asked first: a file is looked for only when the command line has not claimed the arguments.
    if (command_line::wanted(argc, argv.data()))
        return QStringLiteral("cli");
    const QString file = command_line::fileToOpen(argc, argv.data());
    return file.isEmpty() ? QStringLiteral("window") : QStringLiteral("window ") + file;
}

// Language 2 selected, with its list 1 full of a pair; the other languages untouched.
void dataFolderOnLanguageTwo()
{
    // Kap2 keeps its default 1, so the menu starts on the list that gets the pair. The file names
    // are relative and land in the current folder, which is why the tests make their TestApp
    // before calling this.
    TSettingsRec s;
    s.Sprak = 2;
    writeBytes(settings_file::kFileName, settings_file::encode(s));
    putPairs(2, 1, {{"Baum", "tree"}});
    word_list::create(word_list::fileName(1));
}

// A drag from a file manager onto `target`, dropped when it is taken; whether it was.
bool dropOn(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

void pressContinue(TestApp& app)
{
    control<QPushButton>(app.screen<StartScreen>(), "BitBtn1")->click();
}

}  // namespace

class TestOpenWith : public QObject {
    Q_OBJECT
private slots:
    void argumentsThatOpenTheWindow()
    {
        WorkDir dir;
        // Files named like commands and options really exist here, so the cases below show that
        // the words win because of what they are and not because no such file is there.
        for (const char* name : {"words.csv", "-reverse.kvtml", "--liste.kvtml", "export", "--help", "-h"})
            writeBytes(QString::fromUtf8(name), "x");
        QDir().mkdir(QStringLiteral("folder"));
        const QString here = QDir::currentPath() + QLatin1Char('/');
        const QString abs = here + QStringLiteral("words.csv");
        // The expected paths are absolute, also where the argument was a bare name. A missing
        // file, a folder or more than one name goes to the command line, while Qt's own "-style
        // fusion" still opens the window.
        const std::pair<QStringList, QString> cases[] = {
            {{}, "window"},
            {{"-style", "fusion"}, "window"},
            {{"words.csv"}, "window " + abs},
            {{abs}, "window " + abs},
            // A name is a file, whatever its first character.
            {{"-reverse.kvtml"}, "window " + here + "-reverse.kvtml"},
            {{"--liste.kvtml"}, "window " + here + "--liste.kvtml"},
            // The command line's own words stay commands, even where a file has their name.
            {{"export"}, "cli"},
            {{"--help"}, "cli"},
            {{"-h"}, "cli"},
            {{"missing.kvtml"}, "cli"},
            {{"folder"}, "cli"},
            {{"words.csv", "words.csv"}, "cli"},
            {{"import", "words.csv"}, "cli"},
        };
        // The message shows the arguments and what was decided, since the loop has no row names to
        // tell the cases apart.
        for (const auto& [args, expected] : cases)
            QVERIFY2(decided(args) == expected, qPrintable(args.join(' ') + " → " + decided(args)));
    }

    void continueImportsTheFileIntoTheSelectedLanguage()
    {
        TestApp app;
        dataFolderOnLanguageTwo();
        const QString path = app.dir.path() + QStringLiteral("/Tiere.kvtml");
        writeBytes(path, kKvtml);
        app.shell->openWithFile(path);
        ImportChoice choice;
        // List 1 already holds a pair, so the file goes into list 2.
        choice.firstList = 2;
        // The answer and the expected box are set before the click, because the import runs to its
        // end within it; the checks follow without waiting.
        app.dialogs.answerImportChoice(choice);
        app.dialogs.expectBox("report");
        pressContinue(app);

        QCOMPARE(app.dialogs.importOffers.size(), 1);
        const ImportOffer& offer = app.dialogs.importOffers[0];
        QCOMPARE(offer.path, path);
        QCOMPARE(offer.bytes, kKvtml);
        QCOMPARE(offer.language, 2);
        // One header for each of lists 1 to 98, so index 0 is list 1 with its single pair.
        QCOMPARE(offer.headers.size(), 98);
        QCOMPARE(offer.headers[0].count, 1);
        QVERIFY(offer.newListsFirst);
        // List 2 has its header at record 2 * 100 = 200 and its third pair at 203.
        QCOMPARE(recordOf(word_list::fileName(2), 200).Ntal, 3);
        QCOMPARE(recordOf(word_list::fileName(2), 203).Sve, QByteArray("Maus"));
        QCOMPARE(app.dialogs.boxes.last().kind, QStringLiteral("report"));
        QVERIFY(!app.dialogs.boxes.last().failed);

        // The menu shows the new list, counted, and keeps it selected.
        auto* menu = app.screen<MainMenu>();
        QCOMPARE(app.shell->current(), menu);
        auto* lists = control<QComboBox>(menu, "ComboBox1");
        // The box counts from 0, so index 1 is list 2.
        QCOMPARE(lists->currentIndex(), 1);
        QCOMPARE(lists->currentText(), QStringLiteral("Tiere"));
        QCOMPARE(control<QLabel>(menu, "lblNTALiKAP")->text(), QStringLiteral("3"));
        // The pair already in list 1 and the three imported ones: 1 + 3 = 4.
        QCOMPARE(control<QLabel>(menu, "lblTOTALANTAL")->text(), QStringLiteral("4"));
        // Read back from the settings file, so the selection has been saved and not merely shown.
        QCOMPARE(settingsHere().Kap2, 2);

        // Once only: the menu shown again asks nothing.
        app.shell->handOver(ScreenId::Info);
        app.shell->handOver(ScreenId::MainMenu);
        QCOMPARE(app.dialogs.importOffers.size(), 1);
        VERIFY_DIALOGS(app.dialogs);
    }

    void cancelChangesNothing()
    {
        TestApp app;
        dataFolderOnLanguageTwo();
        const QString path = app.dir.path() + QStringLiteral("/Tiere.kvtml");
        writeBytes(path, kKvtml);
        // Taken after the file to import is written, so the later comparison covers everything the
        // test put there.
        const auto before = folderBytes();
        app.shell->openWithFile(path);
        // No choice stands for a cancelled dialog. The offer is still made once, but nothing may
        // be written.
        app.dialogs.answerImportChoice(std::nullopt);
        pressContinue(app);
        QCOMPARE(app.dialogs.importOffers.size(), 1);
        QCOMPARE(folderBytes(), before);
        QCOMPARE(app.shell->current(), app.screen<MainMenu>());
        QCOMPARE(control<QLabel>(app.screen<MainMenu>(), "lblTOTALANTAL")->text(), QStringLiteral("1"));
        VERIFY_DIALOGS(app.dialogs);
    }

    // "fault" tells the test how to spoil the file; "reason" is the piece of German text the box
    // must contain.
    void aFileThatCannotBeReadSaysWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("gone") << "gone"
                              << "gibt es nicht mehr";
        QTest::newRow("not allowed") << "mode"
                                     << "Zugriff verweigert";
        QTest::newRow("broken XML") << "content"
                                    << "endet mitten im XML";
        QTest::newRow("empty") << "empty"
                               << "lässt sich nicht importieren";
    }

    void aFileThatCannotBeReadSaysWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        if (fault == "mode" && geteuid() == 0)
            QSKIP("root reads every file");
        TestApp app;
        dataFolderOnLanguageTwo();
        const QString path = app.dir.path() + QStringLiteral("/Wörter.kvtml");
        writeBytes(path, fault == "content" ? QByteArray("<kvtml><entries>")
                         : fault == "empty" ? QByteArray()
                                            : kKvtml);
        if (fault == "gone")
            QFile::remove(path);
        if (fault == "mode")
            QFile::setPermissions(path, {});
        const auto before = folderBytes();
        app.shell->openWithFile(path);
        app.dialogs.expectBox("error");
        pressContinue(app);

        QCOMPARE(app.dialogs.boxes.size(), 1);
        const QString text = app.dialogs.boxes[0].text;
        QVERIFY2(text.contains(path) && text.contains(reason), qPrintable(text));
        QVERIFY(app.dialogs.importOffers.isEmpty());
        QCOMPARE(folderBytes(), before);
        // The window goes on as if it had been started without a file.
        QCOMPARE(app.shell->current(), app.screen<MainMenu>());
        QCOMPARE(control<QLabel>(app.screen<MainMenu>(), "lblTOTALANTAL")->text(), QStringLiteral("1"));
        VERIFY_DIALOGS(app.dialogs);
    }
    // A word file dropped on the window opens the import dialog, as "open with" does.
    void droppedFileIsImported()
    {
        TestApp app;
        dataFolderOnLanguageTwo();
        const QString path = app.dir.path() + QStringLiteral("/Tiere.kvtml");
        writeBytes(path, kKvtml);
        QDir().mkdir(QStringLiteral("Ordner"));
        const QUrl file = QUrl::fromLocalFile(path);
        const auto before = folderBytes();

        // On the start screen the file waits for the main menu, which comes at once.
        ImportChoice choice;
        choice.firstList = 2;
        app.dialogs.answerImportChoice(choice);
        app.dialogs.expectBox("report");
        QVERIFY(dropOn(control<QPushButton>(app.screen<StartScreen>(), "BitBtn1"), {file}));
        QTRY_COMPARE(app.dialogs.importOffers.size(), 1);
        QCOMPARE(app.shell->current(), app.screen<MainMenu>());
        QCOMPARE(app.dialogs.importOffers[0].path, path);
        QCOMPARE(app.dialogs.importOffers[0].language, 2);
        QVERIFY(app.dialogs.importOffers[0].newListsFirst);
        QCOMPARE(recordOf(word_list::fileName(2), 200).Ntal, 3);
        QCOMPARE(control<QLabel>(app.screen<MainMenu>(), "lblTOTALANTAL")->text(), QStringLiteral("4"));

        // On the main menu, over any of its controls; cancelled, nothing changes.
        const auto imported = folderBytes();
        app.dialogs.answerImportChoice(std::nullopt);
        QVERIFY(dropOn(control<QComboBox>(app.screen<MainMenu>(), "ComboBox1"), {file}));
        QTRY_COMPARE(app.dialogs.importOffers.size(), 2);
        QCOMPARE(folderBytes(), imported);
        QVERIFY(imported != before);

        // What is no single word file is not taken.
        QWidget* menu = app.screen<MainMenu>();
        QVERIFY(!dropOn(menu, {QUrl::fromLocalFile(app.dir.path() + QStringLiteral("/Ordner"))}));
        QVERIFY(!dropOn(menu, {file, file}));
        QVERIFY(!dropOn(menu, {QUrl(QStringLiteral("https://example.org/tiere.kvtml"))}));

        // In the editor the open list is offered first, and the list shows what came in.
        auto* editor = app.screen<ListEditor>();
        app.shell->handOver(editor);
        app.dialogs.answerImportChoice(ImportChoice{true, 1, {}, {}, false});
        app.dialogs.expectBox("report");
        QVERIFY(dropOn(control<QListWidget>(editor, "ListBox1"), {file}));
        QTRY_COMPARE(app.dialogs.importOffers.size(), 3);
        QVERIFY(!app.dialogs.importOffers[2].newListsFirst);
        QCOMPARE(app.dialogs.importOffers[2].openList, 2);
        QCOMPARE(editor->pairCount(), 6);
        QCOMPARE(control<QListWidget>(editor, "ListBox1")->count(), 6);

        // Not during a run, nor on the other screens.
        app.shell->handOver(ScreenId::Info);
        QVERIFY(!dropOn(app.screen<InfoScreen>(), {file}));
        QCOMPARE(app.dialogs.importOffers.size(), 3);
        VERIFY_DIALOGS(app.dialogs);
    }
};

// The screens are widgets, so this test needs the full GUI application.
QTEST_MAIN(TestOpenWith)
#include "test_open_with.moc"
