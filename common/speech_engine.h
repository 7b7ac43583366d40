#pragma once
// What the speech module offers the program. The module (speech/) links Qt
// TextToSpeech and is loaded at the first word; only this header is shared,
// so nothing of it is linked into the program.

#include <QList>
#include <QString>
#include <functional>

class SpeechEngine {
public:
    // A voice as the engine names it, with its locale (BCP 47, "es" or "en-GB").
    struct Voice {
        QString name;
        QString locale;
    };
    // Why speech cannot be had.
    enum class Failure {
        NoPlugin,   // Qt's speech-dispatcher engine is not installed
        NoService,  // speech-dispatcher did not answer: not installed or not started
        NoVoices,   // it answered, but has no voice (only its dummy module)
        Lost,       // it stopped answering while speaking
    };
    // Reports from the engine; they may arrive on any thread.
    struct Reports {
        std::function<void(const QList<Voice>& voices)> ready;
        std::function<void(Failure failure, const QString& detail)> failed;
        // A word began to sound.
        std::function<void(const QString& text)> speaking;
    };

    virtual ~SpeechEngine() = default;
    // Connects in the background; the first connection may take seconds.
    virtual void start(const Reports& reports) = 0;
    // Stops any word still sounding, then speaks text.
    virtual void say(const QString& text, const QString& locale, const QString& voice, double rate) = 0;
    virtual void stop() = 0;
};

// The module's one entry point.
extern "C" {
using MakeSpeechEngine = SpeechEngine* (*)();
}
inline constexpr const char* kMakeSpeechEngine = "wortquell_make_speech_engine";
