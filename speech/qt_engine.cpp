// The speech module: Qt TextToSpeech over speech-dispatcher, on a thread of
// its own, so that the first connection (which may start the daemon and take
// seconds) never holds up the window.

#include "common/speech_engine.h"

#include <QLocale>
#include <QMetaObject>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>
#include <QVoice>
#include <optional>

namespace {

// A word that has not begun to sound by then, or is still sounding long after
// any word of 30 letters would have ended, means the daemon is gone.
constexpr int kStartLimitMs = 5000;
constexpr int kWordLimitMs = 10000;
// A word asked while another sounds waits for the daemon to say that one
// stopped: sent at once behind the stop, the daemon may cancel it too.
constexpr int kStopWaitMs = 300;

class Worker : public QObject {
public:
    explicit Worker(const SpeechEngine::Reports& reports) : reports_(reports) {}

    void start()
    {
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
            fail(SpeechEngine::Failure::NoPlugin, QStringLiteral("no speechd engine"));
            return;
        }
        tts_ = new QTextToSpeech(QStringLiteral("speechd"), this);
        // Its first state says little (under C.UTF-8 it starts in Error and
        // still speaks): the locales say whether there is anyone to speak.
        const QList<QLocale> locales = tts_->availableLocales();
        if (locales.isEmpty()) {
            fail(tts_->errorReason() == QTextToSpeech::ErrorReason::Initialization
                     ? SpeechEngine::Failure::NoService
                     : SpeechEngine::Failure::NoVoices,
                 tts_->errorString());
            return;
        }
        QList<SpeechEngine::Voice> voices;
        for (const QLocale& locale : locales) {
            tts_->setLocale(locale);
            for (const QVoice& v : tts_->availableVoices())
                voices.append({v.name(), locale.bcp47Name()});
        }
        watchdog_ = new QTimer(this);
        watchdog_->setSingleShot(true);
        connect(watchdog_, &QTimer::timeout, this,
                [this] { fail(SpeechEngine::Failure::Lost, QStringLiteral("no answer")); });
        stopWait_ = new QTimer(this);
        stopWait_->setSingleShot(true);
        connect(stopWait_, &QTimer::timeout, this, [this] { sayNext(); });
        connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Speaking) {
                watchdog_->start(kWordLimitMs);
                if (reports_.speaking)
                    reports_.speaking(spoken_);
            } else {
                watchdog_->stop();
                if (next_)
                    sayNext();
            }
        });
        connect(tts_, &QTextToSpeech::errorOccurred, this,
                [this](QTextToSpeech::ErrorReason, const QString& text) {
                    if (!spoken_.isEmpty())
                        fail(SpeechEngine::Failure::Lost, text);
                });
        reports_.ready(voices);
    }

    void say(const QString& text, const QString& locale, const QString& voice, double rate)
    {
        if (!tts_ || failed_)
            return;
        next_ = Word{text, locale, voice, rate};
        if (tts_->state() == QTextToSpeech::Speaking) {
            watchdog_->stop();
            tts_->stop();
            stopWait_->start(kStopWaitMs);
            return;
        }
        sayNext();
    }

    void stop()
    {
        if (!tts_ || failed_)
            return;
        next_.reset();
        watchdog_->stop();
        if (tts_->state() == QTextToSpeech::Speaking)
            tts_->stop();
    }

private:
    struct Word {
        QString text, locale, voice;
        double rate;
    };

    void sayNext()
    {
        stopWait_->stop();
        if (!next_ || failed_)
            return;
        const auto [text, locale, voice, rate] = *next_;
        next_.reset();
        const QLocale wanted(locale);
        if (tts_->locale() != wanted)
            tts_->setLocale(wanted);
        if (!voice.isEmpty() && tts_->voice().name() != voice) {
            for (const QVoice& v : tts_->availableVoices()) {
                if (v.name() == voice) {
                    tts_->setVoice(v);
                    break;
                }
            }
        }
        if (tts_->rate() != rate)
            tts_->setRate(rate);
        spoken_ = text;
        tts_->say(text);
        watchdog_->start(kStartLimitMs);
    }

    void fail(SpeechEngine::Failure failure, const QString& detail)
    {
        if (failed_)
            return;
        failed_ = true;
        if (watchdog_)
            watchdog_->stop();
        reports_.failed(failure, detail);
    }

    SpeechEngine::Reports reports_;
    QTextToSpeech* tts_ = nullptr;
    QTimer* watchdog_ = nullptr;
    QTimer* stopWait_ = nullptr;
    std::optional<Word> next_;  // to be said once the word sounding has stopped
    QString spoken_;
    bool failed_ = false;
};

class QtSpeechEngine : public SpeechEngine {
public:
    ~QtSpeechEngine() override
    {
        if (worker_)
            QMetaObject::invokeMethod(
                worker_, [w = worker_] { delete w; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    void start(const Reports& reports) override
    {
        worker_ = new Worker(reports);
        worker_->moveToThread(&thread_);
        thread_.setObjectName(QStringLiteral("speech"));
        thread_.start();
        QMetaObject::invokeMethod(
            worker_, [w = worker_] { w->start(); }, Qt::QueuedConnection);
    }

    void say(const QString& text, const QString& locale, const QString& voice, double rate) override
    {
        QMetaObject::invokeMethod(
            worker_, [w = worker_, text, locale, voice, rate] { w->say(text, locale, voice, rate); },
            Qt::QueuedConnection);
    }

    void stop() override
    {
        QMetaObject::invokeMethod(
            worker_, [w = worker_] { w->stop(); }, Qt::QueuedConnection);
    }

private:
    QThread thread_;
    Worker* worker_ = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT SpeechEngine* wortquell_make_speech_engine()
{
    return new QtSpeechEngine;
}
