// The info screen: paging, enabling rules and the page kept across visits.

#include "screens/info.h"
#include "screens/main_menu.h"
#include "store/settings_file.h"
#include "support/test_app.h"
#include "support/controls.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

namespace {

// Help page 1..5, the label "Image1".."Image5".
QLabel* pageLabel(const QObject* f, int page)
{
    // The temporary byte array lives until the call returns, so the pointer from constData() stays
    // valid for the lookup.
    return control<QLabel>(f, ("Image" + QByteArray::number(page)).constData());
}

// Returns 0 if no page is visible and -1 if several are: with pages 2 and 4 visible, shown goes
// from 2 to -1, and a further page leaves it at -1. isVisibleTo() asks about visibility within
// Panel2, so the answer holds even when the screen itself was never shown.
int visiblePage(const InfoScreen* f)
{
    int shown = 0;
    for (int i = 0; i < InfoScreen::kPages; ++i)
        if (pageLabel(f, i + 1)->isVisibleTo(control<QFrame>(f, "Panel2")))
            shown = shown ? -1 : i + 1;
    return shown;
}

// The page shown, "&Rückwärts" enabled, "&Vorwärts" enabled, and the page
// number held by the screen must agree.
void checkPage(const InfoScreen* f, int page)
{
    // A failing QCOMPARE returns from this helper only. The test is marked as failed, but the
    // calling function runs on.
    QCOMPARE(visiblePage(f), page);
    QCOMPARE(f->page(), page);
    QCOMPARE(control<QToolButton>(f, "SpeedButton2")->isEnabled(), page > 1);
    QCOMPARE(control<QToolButton>(f, "SpeedButton1")->isEnabled(), page < InfoScreen::kPages);
}

// Lets Qt lay out the HTML and hand back its text, so the checks see resolved entities and line
// breaks instead of markup.
QString plain(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

}  // namespace

// The test functions share no state: each builds its own screen or app, so they can run alone or
// in any order.
class TestInfo : public QObject {
    Q_OBJECT

private slots:
    void pagesHoldTheirTexts()
    {
        InfoScreen f;
        // One entry for each page, found at page - 1. A further page needs a further entry, or the
        // loop reads past the end of the list.
        const QStringList firstLines = {"Über Wortquell", "Vorgeschlagen Anwendung",
                                        "5. “Abhören” gibt die Seite", "Spezielle Zeichen", "Dateien"};
        for (int page = 1; page <= InfoScreen::kPages; ++page) {
            const QString text = plain(InfoScreen::pageText(page));
            QVERIFY2(text.startsWith(firstLines[page - 1]), qPrintable(text));
            QLabel* image = pageLabel(&f, page);
            QCOMPARE(image->objectName(), QStringLiteral("Image%1").arg(page));
            QCOMPARE(image->geometry(), QRect(20, 20, 680, 320));
            QCOMPARE(image->parentWidget(), control<QFrame>(&f, "Panel2"));
            // The whole text fits the picture.
            QVERIFY2(image->heightForWidth(680) <= 320,
                     qPrintable(QString::number(image->heightForWidth(680))));
        }
        const QString p2 = plain(InfoScreen::pageText(2));
        QVERIFY(p2.contains("Mit “Ändern...” kann man der Name der Sprache angeben"));
        QVERIFY(p2.contains("“Fortsetzen” drücken"));
        // The texts use typographic quotation marks throughout, so one straight mark in the plain
        // text is an error.
        QVERIFY(!p2.contains('"'));
        QVERIFY(plain(InfoScreen::pageText(3)).contains("Dann soll man “10 zufällige” wählen."));
        // Compared as one string with its line breaks, which also fixes the order of the four
        // lines.
        QVERIFY(plain(InfoScreen::pageText(4)).contains("{ -> ç\n[ -> Ç\n] -> ¿\n} -> ¡"));
        const QString p5 = plain(InfoScreen::pageText(5));
        QVERIFY(p5.contains("bu1.dat\nbu2.dat\nbu3.dat\nagen.dat"));
        QCOMPARE(p5.count("Viel Glück!"), 2);
        // Headings are underlined; the second "Viel Glück!" is not.
        QCOMPARE(InfoScreen::pageText(5).count("<u>"), 2);
        // Page 3 opens with point 5 of a numbered list and has no heading of its own.
        QCOMPARE(InfoScreen::pageText(3).count("<u>"), 0);

        // Black text on white.
        pageLabel(&f, 1)->show();
        // grab() renders the label without its window being on the screen. The image is 680 by 320
        // pixels only at a device pixel ratio of 1.
        const QImage shot = pageLabel(&f, 1)->grab().toImage();
        QCOMPARE(shot.size(), QSize(680, 320));
        // The bottom right corner, the last pixel of the picture, stands for the background.
        QCOMPARE(QColor(shot.pixel(679, 319)), QColor(Qt::white));
        // One pure black pixel is enough. Both loop conditions test the flag, so the search ends
        // at the first one found.
        bool black = false;
        for (int y = 0; y < shot.height() && !black; ++y)
            for (int x = 0; x < shot.width() && !black; ++x)
                black = QColor(shot.pixel(x, y)) == QColor(Qt::black);
        QVERIFY(black);
    }

    void pagingAndEnablingRules()
    {
        InfoScreen f;
        checkPage(&f, 1);
        // Paging buttons must not take the focus when clicked; it stays on the buttons below,
        // which pageKeptAcrossVisits() relies on.
        QCOMPARE(control<QToolButton>(&f, "SpeedButton1")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(control<QToolButton>(&f, "SpeedButton2")->focusPolicy(), Qt::NoFocus);
        QVERIFY(control<QToolButton>(&f, "SpeedButton1")->autoRaise());
        // Back on page 1 does nothing.
        f.back();
        checkPage(&f, 1);
        // Four clicks lead from page 1 to page 5, and the buttons' enabled state is checked after
        // each one.
        for (int page = 2; page <= 5; ++page) {
            QTest::mouseClick(control<QToolButton>(&f, "SpeedButton1"), Qt::LeftButton);
            checkPage(&f, page);
        }
        // Called directly because the button is disabled on the last page and a click would not
        // reach the method.
        f.forward();
        checkPage(&f, 5);
        for (int page = 4; page >= 1; --page) {
            QTest::mouseClick(control<QToolButton>(&f, "SpeedButton2"), Qt::LeftButton);
            checkPage(&f, page);
        }
        // A page number no button leads to changes nothing.
        f.setPageNumber(9);
        f.forward();
        f.back();
        // The number is kept as set, while the picture stays at page 1, where the loop above
        // ended. checkPage() cannot be used here, as it wants both to agree.
        QCOMPARE(f.page(), 9);
        QCOMPARE(visiblePage(&f), 1);
    }

    void pageKeptAcrossVisits()
    {
        TestApp app;
        // An empty list and default settings are written before the menu is handed the shell, so
        // that it starts from known files.
        putPairs(1, 1, {});
        writeBytes(settings_file::kFileName, settings_file::encode(TSettingsRec()));
        MainMenu* menu = app.screen<MainMenu>();
        InfoScreen* info = app.screen<InfoScreen>();
        app.shell->handOver(menu);
        QTest::mouseClick(control<QPushButton>(menu, "bitbutINFO"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), info);
        checkPage(info, 1);
        // The focus cycles between "&Beenden" and "&Menü", starting at "&Menü".
        QCOMPARE(info->focusWidget(), control<QPushButton>(info, "buttINFO"));
        // Together with the check above this fixes the tab order: the focus starts at buttINFO,
        // and one step on from buttEXIT leads back to it.
        QCOMPARE(control<QPushButton>(info, "buttEXIT")->nextInFocusChain(),
                 control<QPushButton>(info, "buttINFO"));

        // The accelerators page without taking the focus.
        QTest::keyClick(app.shell.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(info->page(), 2);
        QTest::keyClick(app.shell.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(info->page(), 3);
        QCOMPARE(info->focusWidget(), control<QPushButton>(info, "buttINFO"));

        QTest::mouseClick(control<QPushButton>(info, "buttINFO"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), menu);
        QTest::mouseClick(control<QPushButton>(menu, "bitbutINFO"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), info);
        // The menu leads back to the same screen object, which still holds page 3 from before.
        checkPage(info, 3);
        QTest::keyClick(app.shell.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(info->page(), 2);
        checkPage(info, 2);

        // Each visit starts there again: Enter, Enter only goes to the menu and back.
        control<QPushButton>(info, "buttEXIT")->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(control<QPushButton>(info, "buttINFO"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(menu, "bitbutINFO"), Qt::LeftButton);
        // Focus, unlike the page number, is not kept: it was put on buttEXIT before leaving and is
        // expected on buttINFO again.
        QCOMPARE(info->focusWidget(), control<QPushButton>(info, "buttINFO"));
        QTest::keyClick(info->focusWidget(), Qt::Key_Return);
        QCOMPARE(app.shell->current(), menu);
        // Return goes to whatever has the focus in the menu, so this passes only if that is the
        // button leading to the info screen.
        QTest::keyClick(menu->focusWidget(), Qt::Key_Return);
        QCOMPARE(app.shell->current(), info);

        // The refusal is queued before the click that asks for it. After a "no" the info screen
        // has to stay current.
        app.dialogs.answerConfirm(false);
        QTest::mouseClick(control<QPushButton>(info, "buttEXIT"), Qt::LeftButton);
        QCOMPARE(app.dialogs.boxes.last().text, "Programm beenden");
        QCOMPARE(app.shell->current(), info);
        VERIFY_DIALOGS(app.dialogs);
    }
};

// Creates the application object before any test runs, which the labels, the fonts and
// QTextDocument depend on.
QTEST_MAIN(TestInfo)
#include "test_info.moc"
