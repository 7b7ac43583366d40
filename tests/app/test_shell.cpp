// The one window: start screen, hand-over, exit confirmation, failures in a show.

#include "app/warm_up.h"
#include "app/start_screen.h"
#include "common/style.h"
#include "store/folder_files.h"
#include "store/settings_file.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "test_app.h"
#include "support/controls.h"

#include <cerrno>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <future>
#include <thread>
#include <tuple>

namespace {

// A screen whose show handling fails half-way, as a missing file would make it.
class FailingScreen : public Screen {
public:
    FailingScreen() : Screen(Qt::white) {}
    // Notes that it was entered before it throws, so the test can tell a failure in here from a
    // handler that was not called.
    void aboutToShow() override
    {
        reached = 1;
        throw InOutError(ENOENT, QStringLiteral("bu1.dat"));
    }
    int reached = 0;
};

// Pixels of the focus mark's colour in the control as it paints itself.
int markPixels(QWidget* w)
{
    // grab() renders the control itself, so other windows on the screen do not affect the count.
    // Only exact matches count; a pixel blended with its neighbours does not.
    const QImage shot = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            n += shot.pixelColor(x, y) == Style::kMarkColour;
    return n;
}

}  // namespace

// Tests that need the window build their own TestApp and begin on the start screen. Those that
// hand over to the main menu first put settings and a word list in place. QTRY checks are used
// where the result arrives through the event loop, plain checks where it must hold as soon as the
// call returns.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void startScreen()
    {
        TestApp app;
        Shell& shell = *app.shell;
        QCOMPARE(shell.windowTitle(), QStringLiteral("Wortquell - ein Programm von wortquell.example.org"));
        QCOMPARE(shell.size(), QSize(792, 573));
        QVERIFY(!shell.windowIcon().isNull());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Wortquell"));
        StartScreen* start = shell.set().get<StartScreen>();
        QCOMPARE(shell.current(), start);
        QVERIFY(app.find<QLabel>(start, "Label3")->isHidden());
        QCOMPARE(app.find<QLabel>(start, "Label2")->text(),
                 QStringLiteral("Ein gratis wortquell.example.org Programm"));
        // This is the size at a scale of 1. At a scale of 2 the same picture has 128 x 128 pixels.
        QCOMPARE(app.find<QLabel>(start, "Image1")->pixmap().size(), QSize(64, 64));
        // The line ends inside its panel, clear of the border, whatever font stands in.
        const auto* line = app.find<QLabel>(start, "Label2");
        // The right edge of the text in the panel's coordinates: the label's left edge plus the
        // width of the text in the font actually in use.
        const int end = line->x() + QFontMetrics(line->font()).horizontalAdvance(line->text());
        // The label's x is on both sides, so this asks whether the text is wider than its label
        // and would be cut off.
        QVERIFY2(end <= line->width() + line->x(), qPrintable(QString::number(end)));
        QVERIFY2(end + 8 <= line->parentWidget()->contentsRect().right(), qPrintable(QString::number(end)));
        // The focus arrives only once the window is active, which takes a few turns of the event
        // loop.
        QTRY_VERIFY(control<QPushButton>(start, "BitBtn1")->hasFocus());
        QVERIFY(!control<QPushButton>(start, "BitBtn1")->icon().isNull());
    }

    void focusMarkFromTheFirstMoment()
    {
        TestApp app;
        settingsHere(nullptr);
        word_list::create(word_list::fileName(1));
        StartScreen* start = app.screen<StartScreen>();
        MainMenu* menu = app.screen<MainMenu>();
        ListEditor* editor = app.screen<ListEditor>();
        // Wait for the start screen's own focus first; arriving later, it could take the focus
        // away from a control under test.
        QTRY_VERIFY(control<QPushButton>(start, "BitBtn1")->hasFocus());
        // Each kind of control: a button, a field, a radio button, a drop-down list.
        const struct {
            Screen* screen;
            QWidget* control;
            QWidget* elsewhere;
        } controls[] = {
            {start, control<QPushButton>(start, "BitBtn1"), control<QPushButton>(start, "Button2")},
            {editor, control<QLineEdit>(editor, "edtSVE"), control<QLineEdit>(editor, "edtFOR")},
            {menu, control<QRadioButton>(menu, "opt1"), control<QPushButton>(menu, "bitbtnSAVE")},
            {menu, control<QComboBox>(menu, "ComboBox1"), control<QPushButton>(menu, "bitbtnSAVE")}};
        for (const auto& c : controls) {
            // A control on a hidden page cannot hold the focus, so its screen must be the current
            // one first.
            app.shell->handOver(c.screen);
            c.elsewhere->setFocus(Qt::OtherFocusReason);
            const int without = markPixels(c.control);
            // The reason is neither Tab nor a shortcut, so a mark drawn only for keyboard focus
            // would not show here.
            c.control->setFocus(Qt::OtherFocusReason);
            QVERIFY(c.control->hasFocus());
            const int with = markPixels(c.control);
            // Counting the difference leaves out pixels that have the mark's colour anyway. With
            // 20 before and 130 after, the mark accounts for 110, which is enough.
            QVERIFY2(with - without >= 100,
                     qPrintable(c.control->objectName() + ": " + QString::number(with) + " with the focus, " +
                                QString::number(without) + " without"));
        }
        // No key has moved the focus: the mark does not wait for one.
        QVERIFY(!app.shell->testAttribute(Qt::WA_KeyboardFocusChange));
    }

    void firstShowingsPreparedOnceTheStartScreenShows()
    {
        TestApp app;
        // The warm-up is a child of the start screen and is found by its type; a null result means
        // that it was not set up.
        auto* warmUp = app.screen<StartScreen>()->findChild<WarmUp*>();
        QVERIFY(warmUp);
        QTRY_VERIFY(warmUp->finished());
    }

    void mainMenuControlsPreparedOnceSomeoneIsAtTheMouse()
    {
        TestApp app;
        auto* start = app.screen<StartScreen>();
        auto* warmUp = start->findChild<WarmUp*>();
        QVERIFY(warmUp);
        QTRY_VERIFY(warmUp->finished());
        // The count once the work that needs no mouse is done, the base for the two comparisons
        // below.
        const int glyphsOnly = warmUp->stepsDone();
        // Gives a step that starts by itself time to run. Without the wait the comparison would
        // pass before the event loop had a chance to do it.
        QTest::qWait(50);
        QCOMPARE(warmUp->stepsDone(), glyphsOnly);
        // A child widget usually has no native window of its own, so the handle is null and the
        // event goes to the shell's window instead.
        QTest::mouseMove(start->windowHandle() ? start->windowHandle() : app.shell->windowHandle(),
                         QPoint(100, 100));
        QTRY_COMPARE(warmUp->stepsDone(), glyphsOnly + 1);
        // Once is enough.
        QTest::mouseMove(app.shell->windowHandle(), QPoint(120, 120));
        // Again time for an unwanted step: a second movement must leave the count where the first
        // one put it.
        QTest::qWait(50);
        QCOMPARE(warmUp->stepsDone(), glyphsOnly + 1);
    }

    // The style's own read of its group box frame finds the one read by the
    // PNG reader alone, the same picture, and so loads no image-format plugin.
    void groupBoxFramePreparedAsTheStyleReadsIt()
    {
        // Start with an empty cache, so that the entry found below can only come from the
        // preparation.
        QPixmapCache::clear();
        WarmUp::prepareGroupBoxFrame();
        QPixmap prepared;
        QVERIFY(QPixmapCache::find(WarmUp::groupBoxFrameKey(), &prepared));
        // QPixmap looks in the cache before it reads a file. An equal cacheKey therefore shows
        // that this is the prepared picture itself and not a second one decoded from the same
        // file.
        const QPixmap asTheStyleReadsIt(QString::fromLatin1(WarmUp::kGroupBoxFrame));
        QCOMPARE(asTheStyleReadsIt.cacheKey(), prepared.cacheKey());
        // Emptied once more to make Qt decode the file itself. The prepared picture outlives this
        // because the local QPixmap keeps its own reference to the data.
        QPixmapCache::clear();
        const QPixmap readByQt(QString::fromLatin1(WarmUp::kGroupBoxFrame));
        QVERIFY(!readByQt.isNull());
        // The two were decoded separately and have different cache keys, so here the pixels are
        // compared.
        QCOMPARE(prepared.toImage(), readByQt.toImage());
    }

    void otherScreensPreparedOnceTheStartScreenIsLeft()
    {
        TestApp app;
        settingsHere(nullptr);
        word_list::create(word_list::fileName(1));
        auto* warmUp = app.screen<StartScreen>()->findChild<WarmUp*>();
        QVERIFY(warmUp);
        QTRY_VERIFY(warmUp->finished());
        // The steps finished before the main menu is entered; the total must grow beyond this
        // after the hand-over.
        const int forTheMainMenu = warmUp->stepsDone();
        QVERIFY(forTheMainMenu > 0);
        // The other screens' fonts and controls wait for the main menu.
        app.shell->handOver(ScreenId::MainMenu);
        // Checked before the event loop runs again: the hand-over itself must have queued new
        // work, or the wait below would succeed at once on the old state.
        QVERIFY(!warmUp->finished());
        QTRY_VERIFY(warmUp->finished());
        QVERIFY(warmUp->stepsDone() > forTheMainMenu);
    }

    void enterHandsOverToTheMainMenu()
    {
        TestApp app;
        // Data files in place, so the main menu has nothing to create.
        settingsHere(nullptr);
        word_list::create(word_list::fileName(1));
        QTRY_VERIFY(control<QPushButton>(app.screen<StartScreen>(), "BitBtn1")->hasFocus());
        QTest::keyClick(control<QPushButton>(app.screen<StartScreen>(), "BitBtn1"), Qt::Key_Return);
        // No waiting here: the hand-over is complete by the time the key event returns.
        QCOMPARE(app.shell->current(), app.screen<MainMenu>());
        QVERIFY(app.screen<MainMenu>()->isVisible());
        QVERIFY(!app.screen<StartScreen>()->isVisible());
        QCOMPARE(app.shell->size(), QSize(792, 573));
    }

    void exitConfirmation()
    {
        TestApp app;
        // A confirmed exit reaches the test as a signal, so it can be counted while the test goes
        // on running.
        QSignalSpy exits(app.shell.get(), &Shell::exitRequested);
        // The answer must be set before the key is pressed, since the box asks for it while the
        // click is being handled.
        app.dialogs.answerConfirm(false);
        QTest::keyClick(app.shell.get(), Qt::Key_B,
                        Qt::AltModifier);  // the accelerator clicks a moment later
        QTRY_COMPARE(app.dialogs.boxes.size(), 1);
        QCOMPARE(app.dialogs.boxes[0].kind, QStringLiteral("confirm"));
        QCOMPARE(app.dialogs.boxes[0].title, QStringLiteral("Confirm"));
        QCOMPARE(app.dialogs.boxes[0].text, QStringLiteral("Programm beenden"));
        // A refusal sends no signal and leaves the start screen current.
        QCOMPARE(exits.count(), 0);
        QCOMPARE(app.shell->current(), app.screen<StartScreen>());

        app.dialogs.answerConfirm(true);
        // click() runs the handler directly, so unlike the accelerator above it needs no waiting
        // before the count.
        control<QPushButton>(app.screen<StartScreen>(), "Button2")->click();
        QCOMPARE(exits.count(), 1);
        VERIFY_DIALOGS(app.dialogs);
    }

    void failingShowIsReportedAndTheHandOverGoesOn()
    {
        TestApp app;
        auto* failing = new FailingScreen;
        // The screen is not one of the set's own, so it is put into the stack by hand. The stack
        // becomes its parent and deletes it.
        app.shell->findChild<QStackedWidget*>()->addWidget(failing);
        app.dialogs.expectBox("error");
        app.shell->handOver(failing);
        // Shows that the error came from the show handling, after it had begun.
        QCOMPARE(failing->reached, 1);
        QCOMPARE(app.dialogs.boxes.size(), 1);
        QCOMPARE(app.dialogs.boxes[0].title, QStringLiteral("Wortquell"));
        // ENOENT turns into this fixed sentence; the name bu1.dat, carried by the exception, does
        // not appear in it.
        QCOMPARE(app.dialogs.boxes[0].text, QStringLiteral("File not found."));
        // The exception must not stop the switch half-way: the failing screen is current and
        // visible once its box has been shown.
        QCOMPARE(app.shell->current(), failing);
        QVERIFY(failing->isVisible());
        VERIFY_DIALOGS(app.dialogs);
    }

    void screensAreMadeAtTheirFirstNeed()
    {
        TestApp app;
        const ScreenSet& set = app.shell->set();
        QCOMPARE(app.shell->current(), set.screen(ScreenId::Start));
        // Begins at 1 because 0 is the start screen, which already exists.
        for (int i = 1; i < kScreenCount; ++i)
            QVERIFY(!set.made(ScreenId(i)));
        // Asking for a screen is what makes it. Use made() to look without creating one.
        Screen* editor = set.screen(ScreenId::ListEditor);
        QVERIFY(set.made(ScreenId::ListEditor));
        QVERIFY(!set.made(ScreenId::MainMenu));
        // A second request returns the same object.
        QCOMPARE(set.screen(ScreenId::ListEditor), editor);
        // The start screen and the editor. A screen joins the stack when it is made, and asking
        // again adds nothing.
        QCOMPARE(app.shell->findChild<QStackedWidget*>()->count(), 2);
    }

    void eachIdentityMakesItsOwnClass()
    {
        TestApp app;
        const ScreenSet& set = app.shell->set();
        const std::pair<ScreenId, const char*> screens[] = {
            {ScreenId::Start, "StartScreen"},
            {ScreenId::MainMenu, "MainMenu"},
            {ScreenId::ListEditor, "ListEditor"},
            {ScreenId::ListLearning, "ListLearning"},
            {ScreenId::ListRehearsal, "ListRehearsal"},
            {ScreenId::TenPairLearning, "TenPairLearning"},
            {ScreenId::TenPairRehearsal, "TenPairRehearsal"},
            {ScreenId::Info, "InfoScreen"},
        };
        // className() gives the class of the object itself, not the Screen type of the pointer, so
        // two mixed-up identities would show here.
        for (auto [id, name] : screens)
            QCOMPARE(set.screen(id)->metaObject()->className(), name);
        // The access by type and the access by identity must lead to the same object. The cast
        // gives both sides one pointer type for the comparison.
        QCOMPARE(static_cast<Screen*>(set.get<TenPairLearning>()), set.screen(ScreenId::TenPairLearning));
    }

    void anUnknownScreenIsAnError()
    {
        TestApp app;
        const ScreenSet& set = app.shell->set();
        // kScreenCount is the first value past the valid ones, and -1 lies just below them.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set.screen(ScreenId(kScreenCount)));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set.screen(ScreenId(-1)));
        // The refused requests have left no page behind; only the start screen is in the stack.
        QCOMPARE(app.shell->findChild<QStackedWidget*>()->count(), 1);
        // A factory that mixes up the classes is caught by the typed accessor.
        const ScreenSet wrong([&](ScreenId) { return set.screen(ScreenId::Start); });
        // This factory hands back the start screen whatever it is asked for, so get() must throw
        // instead of returning a pointer of the wrong class.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, wrong.get<MainMenu>());
    }

    void sizeOnAScreenTooSmall()
    {
        const QSize full(792, 573);
        // A fixed thickness instead of the style's, so the expected sizes below are the same on
        // any platform.
        const int bar = 16;
        // A side that is too short brings a bar, which takes 16 from the other side. At 1280 x 500
        // the height is short, so the width grows to 792 + 16 = 808. At 780 x 580 the width is
        // short and the height would need 573 + 16 = 589; that is more than 580, so both sides
        // scroll and the window takes all the room.
        const std::tuple<QSize, QSize, const char*> cases[] = {
            {{1280, 1000}, full, "room enough"},
            {{792, 573}, full, "room exactly"},
            {{1280, 500}, {808, 500}, "too low: a vertical bar beside"},
            {{700, 1000}, {700, 589}, "too narrow: a horizontal bar below"},
            {{780, 580}, {780, 580}, "too narrow, and the horizontal bar makes it too low"},
            {{640, 512}, {640, 512}, "both"},
            {{800, 560}, {800, 560}, "too low, and the vertical bar makes it too wide"},
        };
        for (const auto& [room, expected, what] : cases)
            QVERIFY2(fittedSize(full, room, bar) == expected,
                     qPrintable(QStringLiteral("%1: %2x%3")
                                    .arg(what)
                                    .arg(fittedSize(full, room, bar).width())
                                    .arg(fittedSize(full, room, bar).height())));
    }

    void aWindowTooLargeScrollsToTheFocus()
    {
        TestApp app;
        Shell& shell = *app.shell;
        auto* go = control<QPushButton>(app.screen<StartScreen>(), "BitBtn1");
        auto* quit = control<QPushButton>(app.screen<StartScreen>(), "Button2");
        QTRY_VERIFY(go->hasFocus());
        // The keys first, so both pictures show the mark a key leaves.
        QTest::keyClick(go, Qt::Key_Tab);
        // Brings the focus back to the first button, so it is where it was, but now moved there by
        // a key.
        QTest::keyClick(quit, Qt::Key_Backtab);
        // The reference for both comparisons below. It has to be taken after the keys and before
        // the first fitting.
        const QPixmap before = shell.grab();
        // Room enough: nothing moves, not a pixel changes.
        shell.fitInto(QRect(0, 0, 1280, 1024));
        QCOMPARE(shell.size(), QSize(792, 573));
        QCOMPARE(shell.grab().toImage(), before.toImage());

        // The frame, title bar included, fills the area.
        shell.fitInto(QRect(100, 50, 640, 480));
        QCOMPARE(shell.frameGeometry(), QRect(100, 50, 640, 480));
        // The frame takes its share of the area in both directions, so the window inside it must
        // be smaller than the area itself.
        QVERIFY(shell.width() < 640 && shell.height() < 480);
        auto* scroll = shell.findChild<QScrollArea*>();
        // The bars appear only when the layout has dealt with the new size.
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
        // Positions are mapped to the viewport, so they include the current scrolling. The whole
        // control must lie inside; a part is not enough.
        const auto inView = [scroll](QWidget* w) {
            const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
            return scroll->viewport()->rect().contains(r);
        };
        // "Fortsetzen" lies below the view's bottom at first; the focus brings it up.
        QVERIFY(go->hasFocus());
        QTRY_VERIFY(inView(go));
        QTest::keyClick(go, Qt::Key_Tab);
        QVERIFY(quit->hasFocus());
        // Checked without waiting: the view must have followed by the time the Tab key has been
        // handled.
        QVERIFY(inView(quit));
        QTest::keyClick(quit, Qt::Key_Backtab);
        QVERIFY(go->hasFocus());
        QVERIFY(inView(go));

        // A screen with room again: the full window, as it was.
        shell.fitInto(QRect(0, 0, 1280, 1024));
        QCOMPARE(shell.size(), QSize(792, 573));
        QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
        // An offset left from the scrolling would shift the whole content, so the stack must be
        // back at the origin before the pictures are compared.
        QTRY_COMPARE(shell.findChild<QStackedWidget*>()->pos(), QPoint(0, 0));
        QCOMPARE(shell.grab().toImage(), before.toImage());
    }

    // At twice the scale on a 1280 x 1024 screen the window scrolls: the word
    // asked and the answer field, the editor's two fields, the learning
    // screen's two words come into view with the focus, each at least from its
    // start on, the asked word whole.
    void theWordsComeIntoViewTogether_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QStringList>("words");
        // The order of the names matters: the test wants the first one visible in full and the
        // second only from its start.
        QTest::newRow("rehearsal") << int(ScreenId::ListRehearsal) << QStringList{"lblSVE", "edtFOR"};
        QTest::newRow("editor") << int(ScreenId::ListEditor) << QStringList{"edtSVE", "edtFOR"};
        QTest::newRow("learning") << int(ScreenId::ListLearning) << QStringList{"lblSVE", "lblFOR"};
    }
    void theWordsComeIntoViewTogether()
    {
        QFETCH(int, screen);
        QFETCH(QStringList, words);
        TestApp app;
        settingsHere();
        putPairs(1, 1, {{"Fisch", "pez"}, {"Hund", "perro"}});
        Shell& shell = *app.shell;
        // 1280 x 1024 at twice the scale leaves 640 x 512 logical pixels.
        shell.fitInto(QRect(0, 0, 640, 512));
        auto* scroll = shell.findChild<QScrollArea*>();
        QVERIFY(scroll);
        app.shell->handOver(ScreenId(screen));
        // The view scrolls with the focus, so first wait until the focus has reached a control of
        // the new screen.
        QTRY_VERIFY(shell.current()->isAncestorOf(QApplication::focusWidget()));
        const QRect view = scroll->viewport()->rect();
        // The width is passed in, so the check can be limited to the left part of a control that
        // is wider than the view.
        const auto shown = [scroll, view](QWidget* w, int width) {
            const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), QSize(width, w->height()));
            return view.contains(r);
        };
        for (const QString& name : words) {
            QWidget* w = control<QWidget>(shell.current(), qPrintable(name));
            // The first word needs its full width. For the second, its first 120 pixels at full
            // height are enough.
            QTRY_VERIFY2(shown(w, name == words[0] ? w->width() : 120), qPrintable(name));
        }
        QWidget* focus = QApplication::focusWidget();
        // The focused control need only be partly visible; demanding all of it could conflict with
        // keeping both words in view.
        QVERIFY(QRect(focus->mapTo(scroll->viewport(), QPoint(0, 0)), focus->size()).intersects(view));
    }

    void errorTextGetsOneFullStop()
    {
        // The full stop is added only where it is missing, so the second text does not end in two.
        QCOMPARE(errorText(std::runtime_error("Disk full")), QStringLiteral("Disk full."));
        QCOMPARE(errorText(std::runtime_error("Done.")), QStringLiteral("Done."));
    }

    // A box for a data file keeps its designed text (above); one for any
    // other file names it.
    void aFailingLockNamesItselfInTheBox()
    {
        TestApp app;
        settingsHere();
        putPairs(1, 1, {{"Hund", "dog"}});
        auto* menu = app.screen<MainMenu>();
        app.shell->handOver(menu);
        // A folder under the lock's name: it cannot be opened as a file for writing, so taking the
        // lock fails at once.
        QVERIFY(QDir().mkdir("wortquell.lock"));
        app.dialogs.expectBox("error");
        auto* second = control<QRadioButton>(menu, "opt2");
        // The click goes near the left edge at half height, where the round mark is, because a
        // radio button does not react over its whole rectangle.
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(8, second->height() / 2));
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.boxes.last().text, QStringLiteral("wortquell.lock: File access denied."));
        // Without the lock nothing may be written, so the file still names the first language
        // although the second was clicked.
        QCOMPARE(settings_file::read("agen.dat").Sprak, 1);
    }

    // A change that waits more than a second for another program's lock
    // says so in the window while it waits, and the notice goes with the wait.
    void aLongWaitForTheLockIsSaid()
    {
        TestApp app;
        settingsHere();
        putPairs(1, 1, {{"Hund", "dog"}});
        auto* menu = app.screen<MainMenu>();
        app.shell->handOver(menu);
        std::promise<void> taken;
        // The path is made absolute here, before the thread starts, so it does not depend on the
        // current folder later.
        std::thread other([&taken, path = QDir::current().filePath("wortquell.lock")] {
            folder_files::Lock held(path, std::chrono::milliseconds(0), {});
            taken.set_value();
            // Longer than the one second after which the notice appears, so the wait is sure to
            // reach that point.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        });
        // Click only once the other thread holds the lock; otherwise the change could go through
        // without any wait.
        taken.get_future().wait();
        QElapsedTimer waited;
        waited.start();
        auto* second = control<QRadioButton>(menu, "opt2");
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(8, second->height() / 2));
        // The thread must end before this function does: it uses the promise by reference, and
        // destroying a running std::thread ends the program.
        other.join();
        QVERIFY(waited.elapsed() >= 1000);
        auto* notice = app.shell->findChild<QLabel*>("lblWARTEN");
        QVERIFY(notice);
        QCOMPARE(notice->text(), QStringLiteral("Ein anderes Programm ändert gerade den Datenordner; "
                                                "es wird gewartet, bis es fertig ist."));
        // The notice is still up here, and goes once the event loop runs again.
        QVERIFY(notice->isVisible());
        QTRY_VERIFY(!notice->isVisible());
        // The change was only delayed: after the wait the second language is in the file.
        QCOMPARE(settings_file::read("agen.dat").Sprak, 2);
    }
};

// These tests show widgets, so they need the QApplication that this macro sets up.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
