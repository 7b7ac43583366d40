// The main menu, offscreen, on real files in a temporary folder.

#include "app/start_screen.h"
#include "screens/info.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"
#include "model/cp1252.h"
#include "store/record_file.h"
#include "store/settings_file.h"
#include "support/list_choice_cases.h"
#include "support/test_app.h"
#include "support/whole_text.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

QVector<Pair> pairs(int n, const QByteArray& tag = "w")
{
    QVector<Pair> out;
    for (int i = 1; i <= n; ++i)
        out.append({tag + QByteArray::number(i), "f" + QByteArray::number(i)});
    return out;
}

void putSettings(const TSettingsRec& rec)
{
    writeBytes(settings_file::kFileName, settings_file::encode(rec));
}

TSettingsRec storedSettings()
{
    return settings_file::decode(fileBytes(settings_file::kFileName));
}

QByteArray bytes(const QString& text)
{
    return cp1252::encode(text);
}

// A pick by the user: the line before i is current, Down moves onto i.
void pick(QComboBox* combo, int i)
{
    QVERIFY(i > 0);
    combo->setCurrentIndex(i - 1);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), i);
}

// A click on a radio button's label, as the user makes it.
void choose(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

struct ChoiceState {
    bool practice, kapEnabled, kapSelected, randomEnabled, randomSelected;
    bool operator==(const ChoiceState&) const = default;
};

ChoiceState choiceOf(const TForm2* m)
{
    // "&Zeigen" and "&Abhören" always go together.
    if (m->buttLEARN->isEnabled() != m->buttREHEARSE->isEnabled())
        return {false, true, true, true, true};
    return {m->buttLEARN->isEnabled(), m->optKAP->isEnabled(), m->optKAP->isChecked(),
            m->optRANDOM->isEnabled(), m->optRANDOM->isChecked()};
}

}  // namespace

class TestMainMenu : public QObject {
    Q_OBJECT

private:
    static TForm2* menu(TestApp& app) { return app.screen<TForm2>(); }
    static void showMenu(TestApp& app) { app.shell->handOver(menu(app)); }
    // Leaves the menu for the info screen and comes back: a new show.
    static void showAgain(TestApp& app)
    {
        app.shell->handOver(app.screen<TForm8>());
        app.shell->handOver(menu(app));
    }
    // A language with one pair in list 1, the menu shown on it.
    static void showOnOnePair(TestApp& app)
    {
        putPairs(1, 1, pairs(1));
        putSettings(TSettingsRec());
        showMenu(app);
    }
    static void restart(TestApp& app)
    {
        app.shell.reset();
        app.shell = std::make_unique<Shell>();
        app.shell->show();
    }

private slots:
    void firstStartCreatesBothFilesWithTheirMessages()
    {
        TestApp app;
        app.dialogs.expectBox("message");
        app.dialogs.expectBox("message");
        QTest::mouseClick(app.screen<TForm1>()->BitBtn1, Qt::LeftButton);
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.texts(),
                 QStringList({"The file agen.dat is re-created", "the file bu1.dat re-created"}));
        QCOMPARE(app.shell->current(), menu(app));

        TForm2* m = menu(app);
        QCOMPARE(fileBytes("agen.dat"), settings_file::encode(TSettingsRec()));
        QCOMPARE(fileBytes("bu1.dat").size(), 680000);
        QCOMPARE(m->opt1->text(), "Sprache A");
        QCOMPARE(m->opt2->text(), "Sprache B");
        QCOMPARE(m->opt3->text(), "Sprache C");
        QVERIFY(m->opt1->isChecked());
        QCOMPARE(m->ComboBox1->count(), 98);
        QCOMPARE(m->ComboBox1->itemText(0), "Liste: 1");
        QCOMPARE(m->ComboBox1->itemText(97), "Liste: 98");
        QCOMPARE(m->ComboBox1->currentIndex(), 0);
        QCOMPARE(m->lblNTALiKAP->text(), "0");
        QCOMPARE(m->lblTOTALANTAL->text(), "0");
        QCOMPARE(choiceOf(m), (ChoiceState{false, false, false, false, false}));
        QVERIFY(m->bitbtnSAVE->isEnabled());
        QCOMPARE(app.shell->windowTitle(), kWindowTitle);
        QCOMPARE(app.selection().languageName, QByteArray("Sprache A"));
        QCOMPARE(m->focusWidget(), m->bitbtnSAVE);
        const QList<QWidget*> tabOrder = {m->bitbtnSAVE, m->buttLEARN, m->buttREHEARSE, m->optRANDOM,
                                          m->optKAP,     m->ComboBox1, m->buttKAPITEL,  m->bitbutINFO,
                                          m->buttEXIT,   m->opt3,      m->opt2,         m->opt1,
                                          m->buttSPRAK};
        // The order of the chain; each group of radio buttons is one stop in it,
        // at its selected button (tabIntoAGroupLandsOnItsSelectedButton).
        QList<QWidget*> chain;
        for (QWidget* w = m->bitbtnSAVE; chain.size() < tabOrder.size(); w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus)
                chain << w;
        QCOMPARE(chain, tabOrder);

        // A second show creates nothing and says nothing.
        app.dialogs.clear();
        showAgain(app);
        QVERIFY(app.dialogs.boxes.isEmpty());
        QCOMPARE(m->ComboBox1->count(), 98);
    }

    void controlsAsDesigned()
    {
        TestApp app;
        TForm2* m = menu(app);
        const struct {
            const char* name;
            QRect geometry;
            QString text;
        } controls[] = {
            {"GroupBox1", {304, 55, 449, 145}, "Listen"},
            {"ComboBox1", {40, 40, 385, 29}, ""},
            {"Shape1", {41, 79, 59, 20}, ""},
            {"lblNTALiKAP", {42, 80, 57, 18}, "0"},
            {"Shape2", {41, 103, 59, 20}, ""},
            {"lblTOTALANTAL", {42, 104, 57, 18}, "0"},
            {"buttKAPITEL", {184, 88, 240, 40}, "Ä&ndern..."},
            {"Panel2", {40, 56, 233, 97}, ""},
            {"bitbtnSAVE", {24, 16, 180, 60}, "&Speichern"},
            {"Panel3", {40, 168, 233, 265}, ""},
            {"buttLEARN", {24, 16, 180, 60}, "&Zeigen"},
            {"buttREHEARSE", {24, 88, 180, 60}, "&Abhören"},
            {"optKAP", {24, 176, 145, 25}, "Liste"},
            {"optRANDOM", {24, 208, 153, 33}, "10 zufällige"},
            {"RadioGroup2", {304, 224, 449, 209}, "Sprachen"},
            {"opt1", {344, 256, 377, 41}, "Språk ett"},
            {"opt2", {344, 296, 385, 33}, "Språk två"},
            {"opt3", {344, 328, 377, 41}, "Språk tre"},
            {"buttSPRAK", {488, 376, 240, 40}, "Än&dern..."},
            {"Panel1", {40, 461, 721, 97}, ""},
            {"bitbutINFO", {24, 16, 320, 60}, "&Info"},
            {"buttEXIT", {376, 16, 320, 60}, "&Beenden"},
        };
        for (const auto& c : controls) {
            QWidget* w = app.find<QWidget>(m, c.name);
            QVERIFY2(w, c.name);
            QCOMPARE(w->geometry(), c.geometry);
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                text = g->title();
            QCOMPARE(text, c.text);
        }
        QCOMPARE(m->palette().color(QPalette::Window), QColor(0xCB, 0xFF, 0x97));
        QCOMPARE(app.find<QWidget>(m, "Panel3")->palette().color(QPalette::Window), QColor(0xE4, 0xFF, 0xCA));
        QCOMPARE(m->lblNTALiKAP->palette().color(QPalette::Window), QColor(0xDC, 0xFF, 0x97));
        QCOMPARE(m->lblTOTALANTAL->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
        QCOMPARE(m->lblTOTALANTAL->alignment(), Qt::AlignCenter);
        QVERIFY(m->ComboBox1->font().fixedPitch());
        QCOMPARE(m->ComboBox1->font().pixelSize(), 19);
        QCOMPARE(m->ComboBox1->maxVisibleItems(), 15);
        QVERIFY(!m->ComboBox1->isEditable());
        QCOMPARE(m->opt1->font().pixelSize(), 19);
        QCOMPARE(m->buttKAPITEL->font().pixelSize(), 16);
        // Each button that opens a screen carries a glyph in that screen's colour.
        const std::pair<QPushButton*, QColor> glyphs[] = {{m->bitbtnSAVE, QColor(0xFF, 0x80, 0x80)},
                                                          {m->buttLEARN, QColor(0xC4, 0xC4, 0xFF)},
                                                          {m->buttREHEARSE, QColor(0xFF, 0xFF, 0xB3)},
                                                          {m->bitbutINFO, QColor(0xCF, 0x9F, 0xFF)}};
        for (const auto& [button, colour] : glyphs) {
            const QImage glyph = button->icon().pixmap(16, 16).toImage();
            QCOMPARE(QColor(glyph.pixel(8, 8)), colour);
            QCOMPARE(QColor(glyph.pixel(1, 8)), QColor(Qt::black));
        }
        QVERIFY(m->optKAP->isChecked() && !m->optKAP->isEnabled());
        QVERIFY(!m->optRANDOM->isChecked() && !m->optRANDOM->isEnabled());
        QVERIFY(m->opt1->isChecked());
    }

    void listChoiceState_data() { addListChoiceCases(); }

    void listChoiceState()
    {
        QFETCH(int, inList);
        QFETCH(int, elsewhere);
        QFETCH(bool, practice);
        QFETCH(bool, kapEnabled);
        QFETCH(bool, kapSelected);
        QFETCH(bool, randomEnabled);
        QFETCH(bool, randomSelected);
        const ChoiceState want{practice, kapEnabled, kapSelected, randomEnabled, randomSelected};

        TestApp app;
        word_list::create(word_list::fileName(1));
        putPairs(1, 5, pairs(inList));
        // The other pairs spread over lists on both sides of the selected one.
        putPairs(1, 2, pairs(elsewhere / 2));
        putPairs(1, 98, pairs(elsewhere - elsewhere / 2));
        TSettingsRec rec;
        rec.Kap1 = 5;
        putSettings(rec);
        showMenu(app);
        VERIFY_DIALOGS(app.dialogs);
        TForm2* m = menu(app);
        QCOMPARE(m->lblNTALiKAP->text(), QString::number(inList));
        QCOMPARE(m->lblTOTALANTAL->text(), QString::number(inList + elsewhere));
        QCOMPARE(m->ComboBox1->currentIndex(), 4);
        QCOMPARE(choiceOf(m), want);

        // Going to another list and back by picks gives the same state.
        pick(m->ComboBox1, 5);
        QCOMPARE(storedSettings().Kap1, 6);
        QCOMPARE(m->lblNTALiKAP->text(), "0");
        pick(m->ComboBox1, 4);
        QCOMPARE(storedSettings().Kap1, 5);
        QCOMPARE(m->lblNTALiKAP->text(), QString::number(inList));
        QCOMPARE(choiceOf(m), want);
        VERIFY_DIALOGS(app.dialogs);
    }

    void listSelectionFollowsThePickedList()
    {
        TestApp app;
        putPairs(1, 1, pairs(2));
        putPairs(1, 3, pairs(4));
        putSettings(TSettingsRec());
        showMenu(app);
        TForm2* m = menu(app);
        QCOMPARE(choiceOf(m), (ChoiceState{true, true, true, false, false}));
        pick(m->ComboBox1, 1);
        QCOMPARE(app.selection().lists[0], 2);
        QCOMPARE(app.selection().list(), 2);
        QCOMPARE(m->lblNTALiKAP->text(), "0");
        QCOMPARE(choiceOf(m), (ChoiceState{false, false, false, false, false}));
        pick(m->ComboBox1, 2);
        QCOMPARE(m->lblNTALiKAP->text(), "4");
        QCOMPARE(choiceOf(m), (ChoiceState{true, true, true, false, false}));
        QCOMPARE(m->lblTOTALANTAL->text(), "6");

        // A line set by the program is not a pick: nothing is saved.
        const QByteArray before = fileBytes("agen.dat");
        m->ComboBox1->setCurrentIndex(40);
        QCOMPARE(fileBytes("agen.dat"), before);
        QCOMPARE(app.selection().lists[0], 3);

        // The list of each language is kept apart and comes back after a restart.
        restart(app);
        showMenu(app);
        QCOMPARE(menu(app)->ComboBox1->currentIndex(), 2);
        QCOMPARE(menu(app)->lblNTALiKAP->text(), "4");
        VERIFY_DIALOGS(app.dialogs);
    }

    void languageSelection()
    {
        TestApp app;
        putPairs(1, 1, pairs(1));
        putSettings(TSettingsRec());
        showMenu(app);
        TForm2* m = menu(app);
        QVERIFY(!QFile::exists("bu2.dat"));

        app.dialogs.expectBox("message");
        choose(m->opt2);
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.texts(), QStringList{"the file bu2.dat re-created"});
        QVERIFY(m->opt2->isChecked());
        QCOMPARE(fileBytes("bu2.dat").size(), 680000);
        QCOMPARE(app.selection().language, 2);
        QCOMPARE(app.selection().languageName, QByteArray("Sprache B"));
        QCOMPARE(storedSettings().Sprak, 2);
        QCOMPARE(m->ComboBox1->count(), 98);
        QCOMPARE(m->lblTOTALANTAL->text(), "0");
        QCOMPARE(choiceOf(m), (ChoiceState{false, false, false, false, false}));

        // Back to language 1, then 2 again: nothing is created a second time.
        choose(m->opt1);
        QVERIFY(m->opt1->isChecked());
        QVERIFY(!m->opt2->isChecked());
        QCOMPARE(m->lblTOTALANTAL->text(), "1");
        QCOMPARE(choiceOf(m), (ChoiceState{true, true, true, false, false}));
        choose(m->opt2);
        QCOMPARE(app.dialogs.boxes.size(), 1);

        // A click on the selected language runs nothing: the file keeps even
        // the bytes the program would write as zeros.
        QByteArray marked = settings_file::encode(storedSettings());
        marked[110] = 'x';
        marked[60] = 'y';
        writeBytes("agen.dat", marked);
        choose(m->opt2);
        QCOMPARE(fileBytes("agen.dat"), marked);
        QVERIFY(m->opt2->isChecked());
        VERIFY_DIALOGS(app.dialogs);

        // A start with language 2 stored selects it at the show.
        restart(app);
        showMenu(app);
        QVERIFY(menu(app)->opt2->isChecked());
        QVERIFY(!menu(app)->opt1->isChecked());
        QCOMPARE(app.selection().languageName, QByteArray("Sprache B"));
        QCOMPARE(menu(app)->lblTOTALANTAL->text(), "0");
        QCOMPARE(storedSettings().Sprak, 2);
        VERIFY_DIALOGS(app.dialogs);
    }

    void listSelectorOpensWithFifteenLines()
    {
        TestApp app;
        showOnOnePair(app);
        QComboBox* combo = menu(app)->ComboBox1;
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        int whole = 0;
        for (int row = 0; row < combo->count(); ++row)
            whole += view->viewport()->rect().contains(view->visualRect(combo->model()->index(row, 0)));
        QCOMPARE(whole, 15);
        QCOMPARE(view->visualRect(combo->model()->index(0, 0)).height(), 21);
        combo->hidePopup();
    }

    void tabIntoAGroupLandsOnItsSelectedButton_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("language 1, the last of its group") << 1;
        QTest::newRow("language 2, in the middle") << 2;
    }

    void tabIntoAGroupLandsOnItsSelectedButton()
    {
        QFETCH(int, language);
        TestApp app;
        putPairs(language, 1, pairs(10));
        TSettingsRec rec;
        rec.Sprak = language;
        putSettings(rec);
        showMenu(app);
        TForm2* m = menu(app);
        QRadioButton* selected = language == 1 ? m->opt1 : m->opt2;
        QVERIFY(m->optKAP->isChecked() && m->optRANDOM->isEnabled() && selected->isChecked());
        const QByteArray settings = fileBytes("agen.dat");

        // Each group from the control before it and back from the one after.
        const struct {
            QWidget* before;
            QRadioButton* checked;
            QWidget* after;
        } groups[] = {{m->buttREHEARSE, m->optKAP, m->ComboBox1}, {m->buttEXIT, selected, m->buttSPRAK}};
        for (const auto& g : groups) {
            g.before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(g.before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), g.checked);
            // Space there keeps the choice.
            QTest::keyClick(g.checked, Qt::Key_Space);
            QVERIFY(g.checked->isChecked());
            QTest::keyClick(g.checked, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), g.after);
            QTest::keyClick(g.after, Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), g.checked);
            QTest::keyClick(g.checked, Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), g.before);
        }
        QCOMPARE(fileBytes("agen.dat"), settings);
        VERIFY_DIALOGS(app.dialogs);
    }

    void strayAltLetterLeavesTheListSelector()
    {
        TestApp app;
        showOnOnePair(app);
        TForm2* m = menu(app);
        const QByteArray settings = fileBytes("agen.dat");
        m->ComboBox1->setFocus(Qt::OtherFocusReason);
        // No button has L: without its Alt it would look for the next "Liste: ...".
        QTest::keyClick(m->ComboBox1, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(m->ComboBox1->currentIndex(), 0);
        QCOMPARE(fileBytes("agen.dat"), settings);
        VERIFY_DIALOGS(app.dialogs);
    }

    void renameBoxShowsAWholeName()
    {
        TestApp app;
        showOnOnePair(app);
        // The real box, answered by Cancel once it is measured.
        Dialogs::install(nullptr);
        QString clipped = QStringLiteral("no box");
        QTimer::singleShot(0, [&clipped] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            clipped = clippedWord(box->findChild<QLineEdit*>(), widestWord());
            box->reject();
        });
        QTest::mouseClick(menu(app)->buttKAPITEL, Qt::LeftButton);
        Dialogs::install(&app.dialogs);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        QCOMPARE(recordOf("bu1.dat", 100).Sve, QByteArray("Liste: 1"));
    }

    void renameListRoundTrip()
    {
        TestApp app;
        putPairs(1, 2, pairs(3));
        TSettingsRec rec;
        rec.Kap1 = 2;
        putSettings(rec);
        showMenu(app);
        TForm2* m = menu(app);

        // Cancel changes nothing.
        const QByteArray before = fileBytes("bu1.dat");
        app.dialogs.answerInput(std::nullopt);
        QTest::mouseClick(m->buttKAPITEL, Qt::LeftButton);
        QCOMPARE(fileBytes("bu1.dat"), before);
        const Box asked = app.dialogs.boxes.last();
        QCOMPARE(asked.title, "Input Box");
        QCOMPARE(asked.text, "Neuer Name der Liste");
        QCOMPARE(asked.prefill, "Liste: 2");

        const QString longName = QStringLiteral("Präpositionen und Bindewörter für Fortgeschrittene");
        app.dialogs.answerInput(longName);
        QTest::mouseClick(m->buttKAPITEL, Qt::LeftButton);
        const TWordRec header = recordOf("bu1.dat", 200);
        QCOMPARE(header.Sve, bytes(longName).left(30));
        QCOMPARE(header.Ntal, 3);
        QCOMPARE(header.For, QByteArray(30, ' '));
        QCOMPARE(m->ComboBox1->itemText(1), longName.left(30));
        QCOMPARE(m->ComboBox1->currentIndex(), 1);
        QCOMPARE(m->lblNTALiKAP->text(), "3");
        // Only the header changed.
        QByteArray expected = before;
        expected.replace(200 * 68, 68, word_list::encode(header));
        QCOMPARE(fileBytes("bu1.dat"), expected);

        restart(app);
        showMenu(app);
        m = menu(app);
        QCOMPARE(m->ComboBox1->itemText(1), longName.left(30));
        app.dialogs.answerInput(QString());
        QTest::mouseClick(m->buttKAPITEL, Qt::LeftButton);
        QCOMPARE(recordOf("bu1.dat", 200).Sve, QByteArray());
        QCOMPARE(m->ComboBox1->itemText(1), QString());
        QCOMPARE(m->ComboBox1->currentIndex(), 1);
        QTest::mouseClick(m->bitbtnSAVE, Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TForm3>());
        QCOMPARE(app.screen<TForm3>()->lblKAPITEL->text(), " Sprache A: ");
        VERIFY_DIALOGS(app.dialogs);
    }

    void renameLanguage()
    {
        TestApp app;
        putPairs(1, 1, {});
        putPairs(3, 1, {});
        TSettingsRec rec;
        rec.Sprak = 3;
        putSettings(rec);
        showMenu(app);
        TForm2* m = menu(app);

        app.dialogs.answerInput(std::nullopt);
        QTest::mouseClick(m->buttSPRAK, Qt::LeftButton);
        QCOMPARE(app.dialogs.boxes.last().text, "Neuer Name der Sprache");
        QCOMPARE(app.dialogs.boxes.last().prefill, "Sprache C");
        QCOMPARE(storedSettings(), rec);

        const QString longName = QStringLiteral("Französisch & Spanisch für den Urlaub");
        app.dialogs.answerInput(longName);
        QTest::mouseClick(m->buttSPRAK, Qt::LeftButton);
        // The full text until the next show; the file holds its first 30 bytes.
        QCOMPARE(m->opt3->text(), QString(longName).replace("&", "&&"));
        QCOMPARE(app.selection().languageName, bytes(longName));
        QCOMPARE(storedSettings().Namn3, bytes(longName).left(30));
        QCOMPARE(storedSettings().Namn1, QByteArray("Sprache A"));
        QTest::mouseClick(m->bitbtnSAVE, Qt::LeftButton);
        QCOMPARE(app.screen<TForm3>()->lblSsprak->text(), " " + longName + " ");
        QCOMPARE(app.screen<TForm3>()->lblKAPITEL->text(), " " + longName + ": Liste: 1");

        app.shell->handOver(m);
        QCOMPARE(m->opt3->text(), longName.left(30).replace("&", "&&"));
        QCOMPARE(app.selection().languageName, bytes(longName).left(30));

        // An empty name is stored with length 0 and comes back empty.
        app.dialogs.answerInput(QString());
        QTest::mouseClick(m->buttSPRAK, Qt::LeftButton);
        restart(app);
        showMenu(app);
        QCOMPARE(menu(app)->opt3->text(), QString());
        QCOMPARE(fileBytes("agen.dat")[78], '\0');
        VERIFY_DIALOGS(app.dialogs);
    }

    void shortSettingsFileGivesTheFailureCaption()
    {
        TestApp app;
        putPairs(1, 1, {});
        writeBytes("agen.dat", settings_file::encode(TSettingsRec()).left(100));
        showMenu(app);
        TForm2* m = menu(app);
        QVERIFY(app.dialogs.boxes.isEmpty());
        QCOMPARE(app.shell->current(), m);
        QCOMPARE(m->caption(), "Files missing? something is wrong");
        QCOMPARE(app.shell->windowTitle(), "Files missing? something is wrong");
        QCOMPARE(m->ComboBox1->count(), 0);

        // A later show that succeeds fills the menu but keeps the caption.
        putSettings(TSettingsRec());
        showAgain(app);
        QCOMPARE(m->ComboBox1->count(), 98);
        QCOMPARE(app.shell->windowTitle(), "Files missing? something is wrong");
        VERIFY_DIALOGS(app.dialogs);
    }

    void brokenWordListFileStopsTheShowWithoutABox()
    {
        TestApp app;
        putPairs(1, 1, {});
        putSettings(TSettingsRec());
        // Cut short inside the header of list 40.
        writeBytes("bu1.dat", fileBytes("bu1.dat").left(4000 * 68 + 10));
        showMenu(app);
        TForm2* m = menu(app);
        QVERIFY(app.dialogs.boxes.isEmpty());
        QCOMPARE(m->caption(), "Files missing? something is wrong");
        QCOMPARE(m->ComboBox1->count(), 39);
    }

    void outOfRangeSettingsReadAsOne()
    {
        TestApp app;
        putPairs(1, 1, pairs(2));
        QByteArray raw = settings_file::encode(TSettingsRec());
        raw[0] = 7;          // language
        raw[4] = char(200);  // list of language 1
        writeBytes("agen.dat", raw);
        showMenu(app);
        TForm2* m = menu(app);
        QVERIFY(m->opt1->isChecked());
        QCOMPARE(m->ComboBox1->currentIndex(), 0);
        QCOMPARE(m->lblNTALiKAP->text(), "2");
        QCOMPARE(m->caption(), kWindowTitle);
        QCOMPARE(fileBytes("agen.dat"), settings_file::encode(TSettingsRec()));
        VERIFY_DIALOGS(app.dialogs);
    }

    void headingsWrittenBeforeEachHandOver()
    {
        TestApp app;
        putPairs(1, 4, pairs(12));
        TSettingsRec rec;
        rec.Kap1 = 4;
        rec.Namn1 = bytes(QStringLiteral("Français"));
        putSettings(rec);
        showMenu(app);
        TForm2* m = menu(app);
        const QString n = QStringLiteral(" Français");

        QTest::mouseClick(m->bitbtnSAVE, Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TForm3>());
        QCOMPARE(app.screen<TForm3>()->lblSsprak->text(), n + " ");
        QCOMPARE(app.screen<TForm3>()->lblKAPITEL->text(), n + ": Liste: 4");
        app.shell->handOver(m);

        QVERIFY(m->optKAP->isChecked());
        QTest::mouseClick(m->buttLEARN, Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TForm4>());
        QCOMPARE(app.screen<TForm4>()->lblKAPITEL->text(), n + ": Liste: 4");
        app.shell->handOver(m);
        QTest::mouseClick(m->buttREHEARSE, Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TForm5>());
        QCOMPARE(app.screen<TForm5>()->lblKAPITEL->text(), n + ": Liste: 4");
        app.shell->handOver(m);

        // "10 zufällige" whatever list is selected.
        pick(m->ComboBox1, 1);
        QVERIFY(m->optRANDOM->isChecked());
        QTest::mouseClick(m->buttLEARN, Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TForm6>());
        QCOMPARE(app.screen<TForm6>()->lblKAPITEL->text(), n + ": 10 zufällige.");
        app.shell->handOver(m);
        QTest::mouseClick(m->buttREHEARSE, Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TForm7>());
        QCOMPARE(app.screen<TForm7>()->lblKAPITEL->text(), n + ": 10 zufällige.");
        app.shell->handOver(m);
        // Coming back, the focus is where it was when the menu was left.
        QCOMPARE(m->focusWidget(), m->buttREHEARSE);

        QTest::mouseClick(m->bitbutINFO, Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TForm8>());
    }

    void countsExplainThemselves()
    {
        TestApp app;
        putPairs(1, 1, {});
        putSettings(TSettingsRec());
        showMenu(app);
        TForm2* m = menu(app);
        QCOMPARE(m->lblNTALiKAP->toolTip(), "Anzahl gespeicherte Posten in der gewählte Liste.");
        QCOMPARE(m->lblTOTALANTAL->toolTip(), "Anzahl gespeicherte Posten in der gewählte Sprache.");
        app.dialogs.expectBox("information");
        app.dialogs.expectBox("information");
        QTest::mouseClick(m->lblNTALiKAP, Qt::LeftButton);
        QTest::mouseClick(m->lblTOTALANTAL, Qt::LeftButton);
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.boxes[0].title, "Information");
        QCOMPARE(app.dialogs.texts(), QStringList({"Anzahl gespeicherte Posten in der gewählte Liste.",
                                                   "Anzahl gespeicherte Posten in der gewählte Sprache."}));
    }

    // A screen reader reads a count as its number, with what it counts as the
    // description; the list selector reads as its line, described the same way.
    void countsReadAsTheirNumbers()
    {
        TestApp app;
        putPairs(1, 1, {{"Hund", "perro"}, {"Katze", "gato"}});
        putPairs(1, 2, {{"Haus", "casa"}});
        putSettings(TSettingsRec());
        showMenu(app);
        TForm2* m = menu(app);
        const auto read = [](QWidget* w, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(w)->text(t);
        };
        QCOMPARE(read(m->lblNTALiKAP, QAccessible::Name), "2");
        QCOMPARE(read(m->lblNTALiKAP, QAccessible::Description), "Posten in der Liste");
        QCOMPARE(read(m->lblTOTALANTAL, QAccessible::Name), "3");
        QCOMPARE(read(m->lblTOTALANTAL, QAccessible::Description), "Posten in der Sprache");
        QCOMPARE(read(m->ComboBox1, QAccessible::Description), "Gewählte Liste");
    }

    void settingsGoneDuringRunReachesTheErrorBox()
    {
        TestApp app;
        putPairs(1, 1, pairs(1));
        putSettings(TSettingsRec());
        showMenu(app);
        TForm2* m = menu(app);
        QFile::remove("agen.dat");

        app.dialogs.expectBox("error");
        choose(m->opt2);
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.boxes.last().text, "File not found.");
        // Already changed, but neither saved nor reloaded.
        QCOMPARE(app.selection().language, 2);
        QCOMPARE(app.selection().languageName, QByteArray("Sprache B"));
        QVERIFY(!QFile::exists("agen.dat"));
        QVERIFY(!QFile::exists("bu2.dat"));
        QCOMPARE(m->lblTOTALANTAL->text(), "1");

        app.dialogs.expectBox("error");
        pick(m->ComboBox1, 3);
        VERIFY_DIALOGS(app.dialogs);

        // The next show creates the file again and works.
        app.dialogs.expectBox("message");
        showAgain(app);
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.texts().mid(2), QStringList{"The file agen.dat is re-created"});
        QVERIFY(m->opt1->isChecked());
        QCOMPARE(app.selection().language, 1);
        QCOMPARE(m->lblTOTALANTAL->text(), "1");
    }
};

QTEST_MAIN(TestMainMenu)
#include "test_main_menu.moc"
