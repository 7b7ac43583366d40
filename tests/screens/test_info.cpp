// The info screen: paging, enabling rules and the page kept across visits.

#include "screens/info.h"
#include "screens/main_menu.h"
#include "store/settings_file.h"
#include "support/test_app.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

namespace {

int visiblePage(const TForm8* f)
{
    int shown = 0;
    for (int i = 0; i < TForm8::kPages; ++i)
        if (f->Image[i]->isVisibleTo(f->Panel2))
            shown = shown ? -1 : i + 1;
    return shown;
}

// The page shown, "&Rückwärts" enabled, "&Vorwärts" enabled, and the page
// number held by the screen must agree.
void checkPage(const TForm8* f, int page)
{
    QCOMPARE(visiblePage(f), page);
    QCOMPARE(f->lblSIDA, page);
    QCOMPARE(f->SpeedButton2->isEnabled(), page > 1);
    QCOMPARE(f->SpeedButton1->isEnabled(), page < TForm8::kPages);
}

QString plain(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

}  // namespace

class TestInfo : public QObject {
    Q_OBJECT

private slots:
    void pagesHoldTheirTexts()
    {
        TForm8 f;
        const QStringList firstLines = {"Über Wortquell", "Vorgeschlagen Anwendung",
                                        "5. “Abhören” gibt die Seite", "Spezielle Zeichen", "Dateien"};
        for (int page = 1; page <= TForm8::kPages; ++page) {
            const QString text = plain(TForm8::pageText(page));
            QVERIFY2(text.startsWith(firstLines[page - 1]), qPrintable(text));
            QLabel* image = f.Image[page - 1];
            QCOMPARE(image->objectName(), QStringLiteral("Image%1").arg(page));
            QCOMPARE(image->geometry(), QRect(20, 20, 680, 320));
            QCOMPARE(image->parentWidget(), f.Panel2);
            // The whole text fits the picture.
            QVERIFY2(image->heightForWidth(680) <= 320,
                     qPrintable(QString::number(image->heightForWidth(680))));
        }
        const QString p2 = plain(TForm8::pageText(2));
        QVERIFY(p2.contains("Mit “Ändern...” kann man der Name der Sprache angeben"));
        QVERIFY(p2.contains("“Fortsetzen” drücken"));
        QVERIFY(!p2.contains('"'));
        QVERIFY(plain(TForm8::pageText(3)).contains("Dann soll man “10 zufällige” wählen."));
        QVERIFY(plain(TForm8::pageText(4)).contains("{ -> ç\n[ -> Ç\n] -> ¿\n} -> ¡"));
        const QString p5 = plain(TForm8::pageText(5));
        QVERIFY(p5.contains("bu1.dat\nbu2.dat\nbu3.dat\nagen.dat"));
        QCOMPARE(p5.count("Viel Glück!"), 2);
        // Headings are underlined; the second "Viel Glück!" is not.
        QCOMPARE(TForm8::pageText(5).count("<u>"), 2);
        QCOMPARE(TForm8::pageText(3).count("<u>"), 0);

        // Black text on white.
        f.Image[0]->show();
        const QImage shot = f.Image[0]->grab().toImage();
        QCOMPARE(shot.size(), QSize(680, 320));
        QCOMPARE(QColor(shot.pixel(679, 319)), QColor(Qt::white));
        bool black = false;
        for (int y = 0; y < shot.height() && !black; ++y)
            for (int x = 0; x < shot.width() && !black; ++x)
                black = QColor(shot.pixel(x, y)) == QColor(Qt::black);
        QVERIFY(black);
    }

    void pagingAndEnablingRules()
    {
        TForm8 f;
        checkPage(&f, 1);
        QCOMPARE(f.SpeedButton1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(f.SpeedButton2->focusPolicy(), Qt::NoFocus);
        QVERIFY(f.SpeedButton1->autoRaise());
        // Back on page 1 does nothing.
        f.SpeedButton2Click();
        checkPage(&f, 1);
        for (int page = 2; page <= 5; ++page) {
            QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
            checkPage(&f, page);
        }
        f.SpeedButton1Click();
        checkPage(&f, 5);
        for (int page = 4; page >= 1; --page) {
            QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
            checkPage(&f, page);
        }
        // A page number no button leads to changes nothing.
        f.lblSIDA = 9;
        f.SpeedButton1Click();
        f.SpeedButton2Click();
        QCOMPARE(f.lblSIDA, 9);
        QCOMPARE(visiblePage(&f), 1);
    }

    void pageKeptAcrossVisits()
    {
        TestApp app;
        putPairs(1, 1, {});
        writeBytes(settings_file::kFileName, settings_file::encode(TSettingsRec()));
        TForm2* menu = app.screen<TForm2>();
        TForm8* info = app.screen<TForm8>();
        app.shell->handOver(menu);
        QTest::mouseClick(menu->bitbutINFO, Qt::LeftButton);
        QCOMPARE(app.shell->current(), info);
        checkPage(info, 1);
        // The focus cycles between "&Beenden" and "&Menü", starting at "&Menü".
        QCOMPARE(info->focusWidget(), info->buttINFO);
        QCOMPARE(info->buttEXIT->nextInFocusChain(), info->buttINFO);

        // The accelerators page without taking the focus.
        QTest::keyClick(app.shell.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(info->lblSIDA, 2);
        QTest::keyClick(app.shell.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(info->lblSIDA, 3);
        QCOMPARE(info->focusWidget(), info->buttINFO);

        QTest::mouseClick(info->buttINFO, Qt::LeftButton);
        QCOMPARE(app.shell->current(), menu);
        QTest::mouseClick(menu->bitbutINFO, Qt::LeftButton);
        QCOMPARE(app.shell->current(), info);
        checkPage(info, 3);
        QTest::keyClick(app.shell.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(info->lblSIDA, 2);
        checkPage(info, 2);

        // Each visit starts there again: Enter, Enter only goes to the menu and back.
        info->buttEXIT->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(info->buttINFO, Qt::LeftButton);
        QTest::mouseClick(menu->bitbutINFO, Qt::LeftButton);
        QCOMPARE(info->focusWidget(), info->buttINFO);
        QTest::keyClick(info->focusWidget(), Qt::Key_Return);
        QCOMPARE(app.shell->current(), menu);
        QTest::keyClick(menu->focusWidget(), Qt::Key_Return);
        QCOMPARE(app.shell->current(), info);

        app.dialogs.answerConfirm(false);
        QTest::mouseClick(info->buttEXIT, Qt::LeftButton);
        QCOMPARE(app.dialogs.boxes.last().text, "Programm beenden");
        QCOMPARE(app.shell->current(), info);
        VERIFY_DIALOGS(app.dialogs);
    }
};

QTEST_MAIN(TestInfo)
#include "test_info.moc"
