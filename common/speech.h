#pragma once
// Speaking the foreign words, the seam every screen uses. The engine behind it
// (speech/: Qt TextToSpeech over speech-dispatcher) is a module loaded at the
// first word, never at start; tests put an engine of their own in its place.

#include "common/speech_engine.h"
#include "model/direction.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DataFolder;

namespace speech {

// How a language is spoken, chosen in the voice dialog.
struct VoiceChoice {
    QString locale;         // BCP 47 ("es", "en-GB"); empty: guessed from the language's name
    QString voice;          // the engine's name of a voice; empty: the locale's first
    double rate = 0;        // -1..1, 0 the engine's own pace
    bool byItself = false;  // learning speaks each pair's foreign word as it is shown
    bool operator==(const VoiceChoice&) const = default;
};

// The language a word belongs to: its number 1..3 and its name as the
// settings file keeps it (Windows-1252), in the data folder of the window.
struct Language {
    const DataFolder* folder = nullptr;
    int number = 1;
    QByteArray name;
};

// The choice kept for a language in the data folder's wortquell.ini, in the
// language's section, so that it travels with the words:
//   [Sprache1]
//   Stimmsprache=es     the locale (BCP 47); empty or missing: guessed from the name
//   Stimme=Paulina      the engine's voice; empty or missing: the locale's first
//   Tempo=-0.25         -1..1, 0 (the default) the engine's own pace
//   VonSelbst=1         learning speaks each foreign word by itself; default 0
// Defaults while none was made. Keeping it writes the file whole under the
// folder's lock (InOutError when it cannot be written).
VoiceChoice choiceOf(const Language& language);
void keepChoice(const Language& language, const VoiceChoice& choice);

// The language (ISO 639-1) a language's German name stands for: "Spanisch"
// gives "es"; empty for a name it does not know.
QString guessFromName(const QString& name);
// A locale by its German name: "Spanisch", "Englisch (GB)".
QString germanName(const QString& locale);

// The foreign word a practice screen lets the user hear, by what it shows: in
// a rehearsal asking German → foreign only the right answer at the review,
// since hearing it before would give the answer away; asking foreign →
// German, the question itself.
QByteArray hearable(Direction asked, bool reviewing, const QByteArray& question,
                    const QByteArray& rightAnswer);

// The texts the user is told.
extern const QString kPreparing;  // while the first connection is made
QString missingText(SpeechEngine::Failure failure);
QString noVoiceText(const QString& languageName);

}  // namespace speech

class Speech : public QObject {
    Q_OBJECT
public:
    enum class State { Preparing, Ready, Unavailable };

    // Made at the first call: only a word to speak or the voice dialog asks.
    static Speech& get();
    // The one already made, or none.
    static Speech* existing();
    // Tests: the engine each new Speech gets (nullptr: the module), and a
    // fresh Speech for the next get().
    using EngineMaker = std::function<std::unique_ptr<SpeechEngine>()>;
    static void setEngineMaker(EngineMaker maker);
    static void reset();

    State state() const { return state_; }
    // Why language cannot be heard, in German; empty while it can, or while
    // that is not yet known.
    QString whyNot(const speech::Language& language) const;
    // The engine's voices, once ready.
    const QList<SpeechEngine::Voice>& voices() const { return voices_; }
    // The locale a word of language is spoken in; empty for none.
    QString localeFor(const speech::Language& language) const;

    // Stops what is still sounding, then speaks word (Windows-1252) in
    // language's voice; while the engine is being prepared, the last word
    // asked is spoken once it is ready.
    void say(const QByteArray& word, const speech::Language& language);
    void stop();
    // A new choice for a language: its earlier failure is forgotten.
    void choiceChanged(const speech::Language& language);

signals:
    // The state, or what can be heard, changed.
    void changed();
    // A word began to sound.
    void speaking(const QString& text);

private:
    explicit Speech(std::unique_ptr<SpeechEngine> engine, const QString& loadFailure);
    void ready(const QList<SpeechEngine::Voice>& voices);
    void failed(SpeechEngine::Failure failure);
    void sayNow(const QString& text, const speech::Language& language);
    // Each reason is told only once in a run of the program.
    void tell(const QString& reason);
    static QString key(const speech::Language& language);

    std::unique_ptr<SpeechEngine> engine_;
    State state_ = State::Preparing;
    QString reason_;  // why nothing can be heard at all
    QList<SpeechEngine::Voice> voices_;
    QHash<QString, QString> noVoice_;  // language → why it cannot be heard
    std::optional<std::pair<QString, speech::Language>> pending_;
    QSet<QString> told_;
};
