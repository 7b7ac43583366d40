// "&Hören" on the screens, offscreen in the whole program, against an engine of
// the test's own in the speech seam: which word, in which locale, when, what
// is stopped, the disabled states and the messages told once.

#include "common/hear_button.h"
#include "common/speech.h"
#include "common/voice_dialog.h"
#include "fixture.h"
#include "model/selection.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"
#include "scripted_random.h"
#include "support/controls.h"
#include "test_app.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>

namespace {

// One record per say() call, in the order the engine received them.
struct Said {
    QString text, locale, voice;
    double rate;
};

// What the engine was asked, and its reports for the test to give.
struct EngineLog {
    // Counts constructed engines, so a test can prove that none is made before the first word is
    // asked for and that later words share the one.
    int made = 0;
    int stops = 0;
    QList<Said> said;
    // Set by start(), so a test may call ready or failed only once the code under test has started
    // the engine.
    SpeechEngine::Reports reports;
};

// Records what it is asked and never reports anything by itself. The moment of ready or failed is
// thus the test's choice, which lets a test look at the state in between.
class FakeEngine : public SpeechEngine {
public:
    explicit FakeEngine(EngineLog* log) : log_(log) { ++log_->made; }
    void start(const Reports& reports) override { log_->reports = reports; }
    void say(const QString& text, const QString& locale, const QString& voice, double rate) override
    {
        log_->said.append({text, locale, voice, rate});
    }
    void stop() override { ++log_->stops; }

private:
    // Not owned. It points into the Run, so the engine has to be gone before the Run's log is.
    EngineLog* log_;
};

// The order matters to the tests: Jorge comes before Paulina, and en-GB before en-US, so a bare
// "en" is expected to end at en-GB.
const QList<SpeechEngine::Voice> kVoices{
    {"Jorge", "es"}, {"Paulina", "es"}, {"Amelie", "fr"}, {"Daniel", "en-GB"}, {"Alex", "en-US"}};

// One program with its own engine log, built afresh in each test that needs screens. Speech is
// reached through static functions and outlives a Run, so the constructor and destructor both
// clear it.
struct Run {
    EngineLog log;
    TestApp app;
    ScriptedRandom random;

    explicit Run(const QByteArray& language = "Spanisch")
    {
        Speech::reset();
        // The maker captures this, so a Run must stay where it was built, and the maker must not
        // outlast it.
        Speech::setEngineMaker([this] { return std::make_unique<FakeEngine>(&log); });
        app.selection().names[0] = language;
    }
    ~Run()
    {
        // This runs before the members are destroyed, so the log is still there for whatever the
        // reset does to the engine. Taking the maker away afterwards leaves no pointer to this Run
        // behind.
        Speech::reset();
        Speech::setEngineMaker(nullptr);
    }

    // Writes the pairs as list 1 of language 1, selects that list, fixes the order of asking and
    // shows the screen. The files, the selection and the order are all in place before the screen
    // is handed over.
    template <class T>
    T* open(const QVector<Pair>& pairs, const QList<int32_t>& order)
    {
        putPairs(1, 1, pairs);
        settingsHere();  // the main menu, when gone back to, finds its settings
        Selection& s = app.selection();
        s.language = 1;
        s.listOf(1) = 1;
        // With a single list, the language's total is the list's own count.
        s.listPairs = s.languageTotal = int(pairs.size());
        random.forceOrder(order);
        T* screen = app.screen<T>();
        app.shell->handOver(screen);
        return screen;
    }

    // Gives the engine's ready report and runs the event loop until Speech has taken it in. A word
    // must have been asked for, or the voice dialog opened, beforehand, since the reports are
    // empty until start().
    void ready(const QList<SpeechEngine::Voice>& voices = kVoices)
    {
        log.reports.ready(voices);
        QTRY_COMPARE(Speech::get().state(), Speech::State::Ready);
    }

    // The selected language, as the screens name it.
    speech::Language language() const { return {&folder, 1, app.selection().names[0]}; }
    // language() hands out a pointer to this member, so a speech::Language from it is good only
    // while the Run lives.
    const DataFolder folder = here();
};

// The learning, rehearsal and editor screens all give the button this same object name, so one
// helper serves them.
HearButton* hear(QWidget* screen)
{
    return control<HearButton>(screen, "buttHOEREN");
}

// Sends press and release by simulateEvent because it takes the auto-repeat flag, which keyClick
// does not offer. With repeat set, the pair stands for a key being held down.
void altH(QWidget* screen, bool repeat = false)
{
    QTest::simulateEvent(screen, true, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"), repeat);
    QTest::simulateEvent(screen, false, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"), repeat);
}

// Shortens each record to word and locale, such as "perro/es". Voice and rate are left out, so
// tests of those look at the record itself.
QStringList texts(const QList<Said>& said)
{
    QStringList out;
    for (const Said& s : said)
        out << s.text + "/" + s.locale;
    return out;
}

// The mnemonic letters of a screen's buttons, each once.
void uniqueMnemonics(QWidget* screen, QChar own = 'h')
{
    QSet<QChar> seen;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        // The letter after the ampersand is the mnemonic: "&Hören" gives h. A button without one,
        // or with the ampersand as its last character, is passed over.
        const int amp = b->text().indexOf('&');
        if (amp < 0 || amp + 1 >= b->text().size())
            continue;
        // Lower case makes "&H" and "&h" count as the same letter, as they are the same key with
        // Alt.
        const QChar letter = b->text().at(amp + 1).toLower();
        QVERIFY2(!seen.contains(letter), qPrintable(screen->objectName() + ": " + b->text()));
        seen.insert(letter);
    }
    // Without this check a screen that had lost its mnemonics altogether would pass, since an
    // empty set holds no duplicates.
    QVERIFY(seen.contains(own));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one of the same name. No test relies on another's outcome, because each makes its own Run or
// calls only plain functions.
class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        // An empty code means that the name is not recognised as a language. The row with spaces
        // and a small initial checks that neither hinders recognition.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        for (const auto& [name, code] : QList<std::pair<QString, QString>>{{"Spanisch", "es"},
                                                                           {"Französisch", "fr"},
                                                                           {"Englisch", "en"},
                                                                           {"Italienisch", "it"},
                                                                           {"Portugiesisch", "pt"},
                                                                           {"Niederländisch", "nl"},
                                                                           {"Schwedisch", "sv"},
                                                                           {"Norwegisch", "nb"},
                                                                           {"Dänisch", "da"},
                                                                           {"Polnisch", "pl"},
                                                                           {"Tschechisch", "cs"},
                                                                           {"Russisch", "ru"},
                                                                           {"Türkisch", "tr"},
                                                                           {"Griechisch", "el"},
                                                                           {"Latein", "la"},
                                                                           {" spanisch ", "es"},
                                                                           {"Sprache A", ""},
                                                                           {"Spr\u00e5k ett", ""}})
            QTest::newRow(qPrintable(name)) << name << code;
    }
    void rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(speech::guessFromName(name), code);
        // The way back from code to name must give the tidy spelling: " spanisch " becomes "es",
        // and "es" becomes "Spanisch". Rows without a code have no way back.
        if (!code.isEmpty())
            QCOMPARE(speech::germanName(code), name.trimmed().left(1).toUpper() + name.trimmed().mid(1));
    }

    void whatARehearsalLetsBeHeard()
    {
        using speech::hearable;
        // German → foreign: never while asking; at the review, the right answer.
        QCOMPARE(hearable(Direction::ToForeign, false, "Hund", "perro"), QByteArray());
        QCOMPARE(hearable(Direction::ToForeign, true, "Hund", "perro"), QByteArray("perro"));
        // Foreign → German: the question itself.
        QCOMPARE(hearable(Direction::ToNative, false, "perro", "Hund"), QByteArray("perro"));
        // Question and answer have changed places against the first two calls, as the foreign word
        // is now the question. The review makes no difference in this direction.
        QCOMPARE(hearable(Direction::ToNative, true, "perro", "Hund"), QByteArray("perro"));
        // A code with a region gets the country in brackets, which keeps two kinds of English
        // apart in a list.
        QCOMPARE(speech::germanName("en-GB"), QStringLiteral("Englisch (Großbritannien)"));
    }

    void learningSpeaksThePairOnceReady()
    {
        Run t;
        auto* s = t.open<ListLearning>({{"Hund", "perro"}, {"Kind", "ni\xF1o"}}, {1, 2});
        HearButton* b = hear(s);
        uniqueMnemonics(s);
        // Only the German word shows: nothing to hear, and nothing of speech made.
        QVERIFY(!b->isEnabled());
        // The shortcut must do nothing while the button is disabled; the two checks below would
        // catch an engine made by it.
        altH(s);
        QCOMPARE(t.log.made, 0);
        QVERIFY(!Speech::existing());

        QTest::keyClick(s, Qt::Key_Return);
        QVERIFY(b->isEnabled());
        // Enabling the button is not enough to make an engine; only asking for a word is.
        QCOMPARE(t.log.made, 0);
        altH(s);
        // The first word waits for the engine; the control says so.
        QCOMPARE(t.log.made, 1);
        // The fake has started but not reported, so Speech stays in this state until t.ready()
        // below.
        QCOMPARE(Speech::get().state(), Speech::State::Preparing);
        QVERIFY(t.log.said.isEmpty());
        QCOMPARE(b->text(), QStringLiteral("&Hören …"));
        QCOMPARE(b->toolTip(), speech::kPreparing);
        QCOMPARE(b->accessibleDescription(), speech::kPreparing);
        t.ready();
        QCOMPARE(texts(t.log.said), QStringList{"perro/es"});
        QCOMPARE(b->text(), QStringLiteral("&Hören"));

        // A new word stops the one still sounding; the word as stored, decoded.
        const int stops = t.log.stops;
        // In learning, Return alternates: one press shows the foreign word, the next moves on to a
        // new German one. This press moves on, so the button is disabled again.
        QTest::keyClick(s, Qt::Key_Return);
        QVERIFY(!b->isEnabled());
        QCOMPARE(t.log.stops, stops + 1);
        QTest::keyClick(s, Qt::Key_Return);
        b->click();
        // The pair was written with the single byte F1, and the engine must receive it as the
        // character U+00F1.
        QCOMPARE(texts(t.log.said), (QStringList{"perro/es", "ni\u00f1o/es"}));
        QCOMPARE(t.log.made, 1);

        // A held key speaks once.
        altH(s);
        altH(s, true);
        altH(s, true);
        // Two words had been spoken before; the first press adds one and the two repeats add none.
        QCOMPARE(t.log.said.size(), 3);

        // Leaving the screen stops speech.
        const int before = t.log.stops;
        control<QPushButton>(s, "buttMENU")->click();
        QCOMPARE(t.app.shell->current(), t.app.screen<MainMenu>());
        // Only an increase is required, so leaving may stop the engine more than once.
        QVERIFY(t.log.stops > before);
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void wordsAskedWhilePreparingLastOneWins()
    {
        // Here the engine becomes ready only after both words were asked for. Of "dog" and "cat"
        // only the later is spoken, as the earlier is no longer on the screen.
        Run t("Englisch");
        auto* s = t.open<ListLearning>({{"Hund", "dog"}, {"Katze", "cat"}}, {1, 2});
        QTest::keyClick(s, Qt::Key_Return);
        altH(s);
        QTest::keyClick(s, Qt::Key_Return);
        QTest::keyClick(s, Qt::Key_Return);
        altH(s);
        t.ready();
        // The first region the engine lists for the language.
        QCOMPARE(texts(t.log.said), QStringList{"cat/en-GB"});
    }

    void norwegianUnderItsOlderCode()
    {
        // The name is guessed as "nb", but this engine lists only "no". The word must still be
        // spoken, under the code the engine knows.
        Run t("Norwegisch");
        auto* s = t.open<ListLearning>({{"Hund", "hund"}}, {1});
        QTest::keyClick(s, Qt::Key_Return);
        altH(s);
        t.ready({{"Nora", "no"}});
        QCOMPARE(texts(t.log.said), QStringList{"hund/no"});
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void aChosenVoiceAndRate()
    {
        Run t;
        auto* s = t.open<ListLearning>({{"Hund", "perro"}, {"Katze", "gato"}}, {1, 2});
        // The fields are locale, voice, rate and whether words are spoken by themselves. The rate
        // reaches the engine unchanged, as the check of -0.4 below shows.
        speech::keepChoice(t.language(), {"es", "Paulina", -0.4, false});
        QTest::keyClick(s, Qt::Key_Return);
        altH(s);
        t.ready();
        QCOMPARE(t.log.said.size(), 1);
        QCOMPARE(t.log.said[0].voice, QStringLiteral("Paulina"));
        QCOMPARE(t.log.said[0].rate, -0.4);

        // Spoken by itself: each pair's foreign word as it is shown, only then.
        speech::keepChoice(t.language(), {"fr", "Amelie", 0, true});
        QTest::keyClick(s, Qt::Key_Return);
        // The second German word is showing now. The short wait gives speech that might come
        // through the event loop time to appear before the count is checked.
        QTest::qWait(20);
        QCOMPARE(t.log.said.size(), 1);
        QTest::keyClick(s, Qt::Key_Return);
        // No key or click asked for "gato"; showing it was enough. It also uses the French voice
        // kept between the two words, so a choice takes effect without the screen being opened
        // again.
        QTRY_COMPARE(texts(t.log.said), (QStringList{"perro/es", "gato/fr"}));
        QCOMPARE(t.log.said[1].voice, QStringLiteral("Amelie"));
    }

    void rehearsalOnlyAtTheReview()
    {
        Run t;
        auto* s = t.open<ListRehearsal>({{"Hund", "perro"}, {"Katze", "gato"}}, {1, 2});
        HearButton* b = hear(s);
        uniqueMnemonics(s);
        auto* edit = control<QLineEdit>(s, "edtFOR");
        // Asking German → foreign: hearing the word would give it away.
        QVERIFY(!b->isEnabled());
        QTest::keyClicks(edit, "perro");
        // Typing the right answer must not enable the button, as that would tell the user that it
        // is right.
        QVERIFY(!b->isEnabled());
        altH(s);
        QCOMPARE(t.log.made, 0);
        QTest::keyClick(edit, Qt::Key_Return);
        // Wrong on purpose. The review then has a wrong pair to show, and speaking "gato" proves
        // that the stored answer is used and not the typed one.
        QTest::keyClicks(edit, "gatto");
        QTest::keyClick(edit, Qt::Key_Return);
        // The review shows the last wrong pair's right answer.
        QVERIFY(b->isEnabled());
        altH(s);
        t.ready();
        QCOMPARE(texts(t.log.said), QStringList{"gato/es"});
        // A line chosen at the review: its right answer.
        control<QListWidget>(s, "ListBox1")->setCurrentRow(0);
        // Row 0 is the pair answered correctly, so the review list also lets right answers be
        // heard.
        QCOMPARE(b->word(), QByteArray("perro"));
        b->click();
        QCOMPARE(texts(t.log.said), (QStringList{"gato/es", "perro/es"}));

        // The re-ask asks again: nothing to hear until its review.
        t.app.dialogs.answerConfirm(true);
        QTest::keyClick(control<QPushButton>(s, "buttNEXT"), Qt::Key_Space);
        QVERIFY(!b->isEnabled());
        // Only "gato" was wrong, so one answer finishes the second round.
        QTest::keyClicks(edit, "gato");
        QTest::keyClick(edit, Qt::Key_Return);
        // All right: the fields are empty, nothing to hear.
        QVERIFY(!b->isEnabled());
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void editorSpeaksTheTypedWord()
    {
        Run t;
        putPairs(1, 1, {{"Hund", "perro"}});
        t.app.selection().listPairs = 1;
        auto* s = t.app.screen<ListEditor>();
        t.app.shell->handOver(s);
        uniqueMnemonics(s);
        HearButton* b = hear(s);
        auto* edit = control<QLineEdit>(s, "edtFOR");
        edit->clear();
        QVERIFY(!b->isEnabled());
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("se"));
        // Names no list order, since the word spoken here comes from the field: clearing it
        // disables the button, and any typed text enables it again.
        edit->insert(QStringLiteral("\u00f1or"));
        QVERIFY(b->isEnabled());
        // The keys go to the edit field, so this also proves that the shortcut works from within
        // it and that no "h" ends up in the word.
        altH(edit);
        t.ready();
        QCOMPARE(texts(t.log.said), QStringList{"se\u00f1or/es"});
        // The typing goes on where it was.
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void noSpeechToldOnceAndTheRunGoesOn_data()
    {
        // Each row pairs a failure with text its message must contain, here the package that
        // helps.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("install");
        QTest::newRow("no speech-dispatcher")
            << int(SpeechEngine::Failure::NoService) << "sudo apt install speech-dispatcher-espeak-ng";
        QTest::newRow("no voices") << int(SpeechEngine::Failure::NoVoices)
                                   << "sudo apt install speech-dispatcher-espeak-ng";
        QTest::newRow("no Qt engine") << int(SpeechEngine::Failure::NoPlugin) << "qt6-speech-speechd-plugin";
        QTest::newRow("lost while speaking") << int(SpeechEngine::Failure::Lost) << "speech-dispatcher";
    }
    void noSpeechToldOnceAndTheRunGoesOn()
    {
        QFETCH(int, failure);
        QFETCH(QString, install);
        Run t;
        auto* s = t.open<ListLearning>({{"Hund", "perro"}, {"Katze", "gato"}}, {1, 2});
        HearButton* b = hear(s);
        QTest::keyClick(s, Qt::Key_Return);
        altH(s);
        // Losing the engine presupposes that it worked, so this row becomes ready first. The other
        // failures arrive while the engine is still being prepared.
        if (SpeechEngine::Failure(failure) == SpeechEngine::Failure::Lost)
            t.ready();
        // The box is announced before the failure is reported, so that the dialog double is ready
        // for it when it opens.
        t.app.dialogs.expectBox("information");
        t.log.reports.failed(SpeechEngine::Failure(failure), "test");
        QTRY_COMPARE(t.app.dialogs.boxes.size(), 1);
        const QString reason = t.app.dialogs.boxes[0].text;
        QVERIFY2(reason.contains(install), qPrintable(reason));
        // The message depends on the kind of failure alone; the detail "test" passed with the
        // report does not appear in it.
        QCOMPARE(reason, speech::missingText(SpeechEngine::Failure(failure)));
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->toolTip(), reason);
        QCOMPARE(b->accessibleDescription(), reason);
        // Told once; the run goes on, and the next word stays disabled.
        b->speak();
        // Neither a direct call to speak() nor the shortcut may bring a second box; the count is
        // checked again at the end.
        altH(s);
        QTest::keyClick(s, Qt::Key_Return);
        QTest::keyClick(s, Qt::Key_Return);
        QCOMPARE(control<QLabel>(s, "lblFOR")->text(), QStringLiteral("gato"));
        QVERIFY(!b->isEnabled());
        QCOMPARE(t.app.dialogs.boxes.size(), 1);
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void noModule()
    {
        Run t;
        // Replaces the maker that Run installed. This has to come before the first word is asked
        // for, because that is when the maker is called.
        Speech::setEngineMaker([] { return std::unique_ptr<SpeechEngine>(); });
        auto* s = t.open<ListLearning>({{"Hund", "perro"}}, {1});
        QTest::keyClick(s, Qt::Key_Return);
        t.app.dialogs.expectBox("information");
        altH(s);
        // Checked without waiting: with no engine there is no report to wait for, and the message
        // comes while the key is being handled.
        QCOMPARE(t.app.dialogs.boxes.size(), 1);
        QCOMPARE(t.app.dialogs.boxes[0].text, speech::missingText(SpeechEngine::Failure::NoPlugin));
        QVERIFY(!hear(s)->isEnabled());
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void noVoiceForTheLanguage()
    {
        Run t;
        auto* s = t.open<ListLearning>({{"Hund", "perro"}, {"Katze", "gato"}}, {1, 2});
        QTest::keyClick(s, Qt::Key_Return);
        altH(s);
        t.app.dialogs.expectBox("information");
        // The engine works but has no Spanish voice. The waiting word must end in a message and
        // must not be read by the French one.
        t.ready({{"Amelie", "fr"}});
        QCOMPARE(t.app.dialogs.boxes.size(), 1);
        QCOMPARE(t.app.dialogs.boxes[0].text, speech::noVoiceText("Spanisch"));
        QVERIFY(t.log.said.isEmpty());
        QVERIFY(!hear(s)->isEnabled());
        QCOMPARE(hear(s)->toolTip(), speech::noVoiceText("Spanisch"));
        // A voice chosen for it makes the control usable again.
        speech::keepChoice(t.language(), {"fr", "", 0, false});
        // Checked straight after keepChoice, with no new word shown, so the button has to follow
        // the kept choice by itself.
        QVERIFY(hear(s)->isEnabled());
        altH(s);
        // The chosen locale overrides the guess from the name: a word of "Spanisch" is sent as
        // "fr".
        QCOMPARE(texts(t.log.said), QStringList{"perro/fr"});
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void theChoiceLivesInTheFolder()
    {
        Run t;
        // Language 1 has an unreadable rate and lacks two keys, language 2 has no locale or voice,
        // and the rest is foreign to speech. Together they test the defaults and that other lines
        // survive a save.
        writeBytes("wortquell.ini",
                   "# mine\n[Sprache1]\nRichtung=F\nTempo=schnell\nStimmsprache=fr\n[Sprache2]\n"
                   "Tempo=-0.5\nVonSelbst=1\n[Anderes]\nX=1\n");
        const speech::Language one = t.language();
        const speech::Language two{&t.folder, 2, "Englisch"};
        // A value it cannot read is the default.
        QCOMPARE(speech::choiceOf(one), (speech::VoiceChoice{"fr", "", 0, false}));
        QCOMPARE(speech::choiceOf(two), (speech::VoiceChoice{"", "", -0.5, true}));
        // Every field differs from what the file holds. The keys already there keep their places,
        // the two new ones go to the end of the section, and Richtung stays untouched.
        speech::keepChoice(one, {"es", "Jorge", -0.25, true});
        QCOMPARE(speech::choiceOf(one), (speech::VoiceChoice{"es", "Jorge", -0.25, true}));
        QCOMPARE(speech::choiceOf(two).rate, -0.5);
        // Every other line stays as it was; the keys are changed in place.
        QCOMPARE(fileBytes("wortquell.ini"),
                 QByteArray("# mine\n[Sprache1]\nRichtung=F\nTempo=-0.25\nStimmsprache=es\nStimme=Jorge\n"
                            "VonSelbst=1\n[Sprache2]\nTempo=-0.5\nVonSelbst=1\n[Anderes]\nX=1\n"));
        // Another window's change is read at the next word.
        QTest::qWait(5);
        // Written past the speech functions, as another program would do it. The pause before it
        // gives this write a later time than the save above.
        writeBytes("wortquell.ini", "[Sprache1]\nStimmsprache=fr\n");
        QCOMPARE(speech::choiceOf(one).locale, QStringLiteral("fr"));
    }

    void theVoiceDialogFromTheMainMenu()
    {
        Run t;
        settingsHere();
        putPairs(1, 1, {{"Hund", "perro"}});
        auto* menu = t.app.screen<MainMenu>();
        t.app.shell->handOver(menu);
        t.app.selection().names[0] = "Spanisch";
        // On the main menu t is the letter that must be present, in place of h.
        uniqueMnemonics(menu, 't');
        QCOMPARE(t.log.made, 0);

        // While the engine is being prepared the dialog says so; then it lists
        // the engine's languages by their German names.
        QStringList shown;
        // The click below does not return until the dialog is closed, so its handling is queued
        // first and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<VoiceDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(control<QLabel>(d, "lblZUSTAND")->text(), speech::kPreparing);
            // Opening the dialog was enough to start the engine; no word has been asked for in
            // this test.
            t.log.reports.ready(kVoices);
            QTRY_COMPARE(Speech::get().state(), Speech::State::Ready);
            auto* locales = control<QComboBox>(d, "cmbSPRACHE");
            for (int i = 0; i < locales->count(); ++i)
                shown << locales->itemText(i);
            // Choosing the language fills the list of voices, so it must come before the voice is
            // picked.
            locales->setCurrentIndex(locales->findData(QStringLiteral("es")));
            auto* voices = control<QComboBox>(d, "cmbSTIMME");
            QCOMPARE(voices->count(), 3);  // the first of the language, Jorge, Paulina
            voices->setCurrentIndex(voices->findText(QStringLiteral("Paulina")));
            // Entry 2 stands for the rate -0.5, as the kept choice below shows.
            control<QComboBox>(d, "cmbTEMPO")->setCurrentIndex(2);
            control<QCheckBox>(d, "chkVONSELBST")->setChecked(true);
            d->accept();
        });
        control<QPushButton>(menu, "buttSTIMME")->click();
        // The first entry leaves the language to the guess from its name. The others are sorted by
        // German name and not in the engine's order, and Spanish appears once although it has two
        // voices.
        QCOMPARE(shown, (QStringList{"Nach dem Namen der Sprache: Spanisch", "Englisch (Großbritannien)",
                                     "Englisch (USA)", "Französisch", "Spanisch"}));
        QCOMPARE(speech::choiceOf(t.language()), (speech::VoiceChoice{"es", "Paulina", -0.5, true}));

        // Cancel keeps what was kept.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<VoiceDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // The reopened dialog starts from the kept choice, and needs no second ready report as
            // the engine is still there.
            QCOMPARE(control<QComboBox>(d, "cmbSTIMME")->currentText(), QStringLiteral("Paulina"));
            // A change that differs from the kept rate, so that the check after reject() would
            // notice if it had been saved.
            control<QComboBox>(d, "cmbTEMPO")->setCurrentIndex(0);
            d->reject();
        });
        control<QPushButton>(menu, "buttSTIMME")->click();
        QCOMPARE(speech::choiceOf(t.language()).rate, -0.5);
        VERIFY_DIALOGS(t.app.dialogs);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSpeech)
#include "test_speech.moc"
