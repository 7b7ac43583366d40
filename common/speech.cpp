/*
 * Speaks words of the language being learned, remembers per data folder and language which voice
 * to use, and words the German messages shown when speech is not possible. A word enters through
 * say(), which speaks it at once, holds it until the engine reports its voices, or tells the
 * learner why it stays silent. The locale is worked out anew for each word from the stored choice,
 * the language's name and the engine's voices, so a changed choice counts from the next word on.
 * The engine reports from its own thread, and queued calls bring these reports to the Speech
 * object's thread, where its state is changed.
 */
#include "common/speech.h"

#include "common/dialogs.h"
#include "model/cp1252.h"
#include "model/data_folder.h"
#include "model/folder_settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>

namespace speech {

namespace {

// The languages a learner may name, by their German names (and a few of
// their other spellings), with the code the engines use.
struct Known {
    // Lower case and plain ASCII: germanName lowers the code it is given before comparing, so an
    // entry with a capital would never match.
    const char* code;
    const char* german;  // UTF-8
};
// Read in both directions: guessFromName goes from name to code, germanName from code to name.
// Keep each code here once, since germanName runs through the whole table and a later duplicate
// would win. Further spellings belong in kAlso, which only guessFromName reads.
constexpr Known kKnown[] = {
    {"af", "Afrikaans"},     {"ar", "Arabisch"},      {"bg", "Bulgarisch"},     {"bs", "Bosnisch"},
    {"ca", "Katalanisch"},   {"cs", "Tschechisch"},   {"cy", "Walisisch"},      {"da", "Dänisch"},
    {"de", "Deutsch"},       {"el", "Griechisch"},    {"en", "Englisch"},       {"eo", "Esperanto"},
    {"es", "Spanisch"},      {"et", "Estnisch"},      {"eu", "Baskisch"},       {"fa", "Persisch"},
    {"fi", "Finnisch"},      {"fr", "Französisch"},   {"ga", "Irisch"},         {"grc", "Altgriechisch"},
    {"he", "Hebräisch"},     {"hi", "Hindi"},         {"hr", "Kroatisch"},      {"hu", "Ungarisch"},
    {"hy", "Armenisch"},     {"id", "Indonesisch"},   {"is", "Isländisch"},     {"it", "Italienisch"},
    {"ja", "Japanisch"},     {"ka", "Georgisch"},     {"ko", "Koreanisch"},     {"la", "Latein"},
    {"lt", "Litauisch"},     {"lv", "Lettisch"},      {"mk", "Mazedonisch"},    {"ms", "Malaiisch"},
    {"mt", "Maltesisch"},    {"nb", "Norwegisch"},    {"nl", "Niederländisch"}, {"pl", "Polnisch"},
    {"pt", "Portugiesisch"}, {"ro", "Rumänisch"},     {"ru", "Russisch"},       {"sk", "Slowakisch"},
    {"sl", "Slowenisch"},    {"sq", "Albanisch"},     {"sr", "Serbisch"},       {"sv", "Schwedisch"},
    {"sw", "Suaheli"},       {"ta", "Tamil"},         {"th", "Thailändisch"},   {"tr", "Türkisch"},
    {"uk", "Ukrainisch"},    {"vi", "Vietnamesisch"}, {"zh", "Chinesisch"},
};
// Other names a learner may give a language.
constexpr Known kAlso[] = {
    {"nb", "Norwegisch (Bokmål)"},
    {"no", "Norwegisch"},
    {"nl", "Holländisch"},
    {"nl", "Flämisch"},
    {"fa", "Farsi"},
    {"la", "Lateinisch"},
    {"el", "Neugriechisch"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"it", "Italiano"},
};

// German names of the regions the engines' locales mostly name.
const QMap<QString, QString>& regions()
{
    // Keys are upper case because germanName raises the region before looking it up. A region not
    // listed is shown as its own code.
    static const QMap<QString, QString> names{
        {QStringLiteral("GB"), QStringLiteral("Großbritannien")},
        {QStringLiteral("US"), QStringLiteral("USA")},
        {QStringLiteral("ES"), QStringLiteral("Spanien")},
        {QStringLiteral("MX"), QStringLiteral("Mexiko")},
        {QStringLiteral("FR"), QStringLiteral("Frankreich")},
        {QStringLiteral("BE"), QStringLiteral("Belgien")},
        {QStringLiteral("CH"), QStringLiteral("Schweiz")},
        {QStringLiteral("PT"), QStringLiteral("Portugal")},
        {QStringLiteral("BR"), QStringLiteral("Brasilien")},
        {QStringLiteral("CA"), QStringLiteral("Kanada")},
        {QStringLiteral("AU"), QStringLiteral("Australien")},
        {QStringLiteral("IN"), QStringLiteral("Indien")},
        {QStringLiteral("NL"), QStringLiteral("Niederlande")},
        {QStringLiteral("AT"), QStringLiteral("Österreich")},
    };
    return names;
}

// Makes names comparable: " englisch " and "Englisch" give the same text. Spaces inside a name and
// accents still count.
QString folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// Keys of a language's section ("[Sprache1]") in wortquell.ini.
const QString kLocaleKey = QStringLiteral("Stimmsprache");
const QString kVoiceKey = QStringLiteral("Stimme");
// Stored as a number in text form. Reading brings it into -1 to 1, and a missing or unreadable
// value becomes 0.
const QString kRateKey = QStringLiteral("Tempo");
// Only the exact text "1" means on; a missing key or any other text means off.
const QString kByItselfKey = QStringLiteral("VonSelbst");

QString section(int language)
{
    return QStringLiteral("Sprache%1").arg(DataFolder::language(language));
}

// Never fails: each missing key falls back on its own, so an empty section gives no locale, no
// voice, rate 0 and not by itself. An empty locale later makes localeFor guess from the language's
// name.
VoiceChoice fromSettings(const FolderSettings& settings, int language)
{
    VoiceChoice c;
    const QString s = section(language);
    c.locale = settings.value(s, kLocaleKey).value_or(QString());
    c.voice = settings.value(s, kVoiceKey).value_or(QString());
    bool ok = false;
    const double rate = settings.value(s, kRateKey).value_or(QString()).toDouble(&ok);
    // The file can be edited by hand, so the range is enforced here: "2.5" becomes 1.0, "-3"
    // becomes -1.0, and "schnell" is no number and becomes 0.0.
    c.rate = ok ? std::clamp(rate, -1.0, 1.0) : 0.0;
    c.byItself = settings.value(s, kByItselfKey) == QStringLiteral("1");
    return c;
}

// The choices of a folder's file as last read: asked at every word shown, so
// the file is read again only when it changed (another window may write it).
struct Read {
    QDateTime modified;
    // -1 stands for a file that is absent or was not read yet; an existing empty file has size 0.
    qint64 size = -1;
    FolderSettings settings;
};

// Keyed by the settings file's absolute path, so several folders can be open side by side. No lock
// guards it, so its callers must stay on one thread.
QHash<QString, Read>& readFiles()
{
    static QHash<QString, Read> read;
    return read;
}

// The reference points into the hash: use it up before the next call, as another folder's entry
// may move it and keepChoice removes it. choiceOf copies what it needs straight away.
const FolderSettings& settingsOf(const DataFolder& folder)
{
    const QFileInfo info(folder.folderSettingsPath());
    Read& r = readFiles()[info.absoluteFilePath()];
    const qint64 size = info.exists() ? info.size() : -1;
    // Both size and time must match for the kept settings to be used. A missing file has size -1
    // and always takes this branch, so its old settings are replaced by empty ones.
    if (r.size != size || r.modified != info.lastModified() || size < 0) {
        r.settings = size < 0 ? FolderSettings() : FolderSettings::read(folder);
        r.size = size;
        r.modified = info.lastModified();
    }
    return r.settings;
}

}  // namespace

// A language without a folder has nowhere to keep a choice and gets the defaults.
VoiceChoice choiceOf(const Language& language)
{
    return language.folder ? fromSettings(settingsOf(*language.folder), language.number) : VoiceChoice();
}

// The order matters: write the file, drop the kept copy, then notify Speech. Whoever reacts to its
// changed() signal by asking for the voice again then reads the new choice. Speech is notified
// only if it already exists, so saving a choice does not start the engine.
void keepChoice(const Language& language, const VoiceChoice& choice)
{
    if (language.folder) {
        FolderSettings::change(*language.folder, [&](FolderSettings& settings) {
            const QString s = section(language.number);
            settings.setValue(s, kLocaleKey, choice.locale);
            settings.setValue(s, kVoiceKey, choice.voice);
            settings.setValue(s, kRateKey, QString::number(choice.rate));
            settings.setValue(s, kByItselfKey, choice.byItself ? QStringLiteral("1") : QStringLiteral("0"));
        });
        // Written within the same instant and at the same size, it would look unchanged.
        readFiles().remove(QFileInfo(language.folder->folderSettingsPath()).absoluteFilePath());
    }
    if (Speech* s = Speech::existing())
        s->choiceChanged(language);
}

// The whole name must match, apart from case and outer spaces: "holländisch" is found in the
// second table and gives "nl", while "Englisch 2" gives an empty string, which localeFor takes as
// no guess.
QString guessFromName(const QString& name)
{
    const QString wanted = folded(name);
    for (const Known& k : kKnown)
        if (folded(QString::fromUtf8(k.german)) == wanted)
            return QString::fromLatin1(k.code);
    for (const Known& k : kAlso)
        if (folded(QString::fromUtf8(k.german)) == wanted)
            return QString::fromLatin1(k.code);
    return {};
}

// "en-GB" splits into "en" and "GB" and becomes "Englisch (Großbritannien)". Everything after the
// first hyphen counts as the region, so "zh-Hans-CN" becomes "Chinesisch (Hans-CN)".
QString germanName(const QString& locale)
{
    const QStringList parts = locale.split(QLatin1Char('-'));
    const QString code = parts.value(0).toLower();
    QString name;
    for (const Known& k : kKnown)
        if (code == QLatin1String(k.code))
            name = QString::fromUtf8(k.german);
    if (name.isEmpty()) {
        // Named in English by Qt where the table has no German name.
        const QLocale l(code);
        // QLocale falls back to the C locale for a code it does not know; the bare code is then
        // shown instead of "C".
        name = l.language() == QLocale::C ? code : QLocale::languageToString(l.language());
    }
    if (parts.size() > 1) {
        const QString region = parts.mid(1).join(QLatin1Char('-'));
        name += QStringLiteral(" (%1)").arg(regions().value(region.toUpper(), region));
    }
    return name;
}

// Asked towards the native language, the question is itself the word to be heard. In the other
// direction the word is the answer, and hearing it early would give it away, so it is returned
// only when reviewing. An empty result is harmless, since say() ignores empty text.
QByteArray hearable(Direction asked, bool reviewing, const QByteArray& question,
                    const QByteArray& rightAnswer)
{
    if (asked == Direction::ToNative)
        return question;
    return reviewing ? rightAnswer : QByteArray();
}

const QString kPreparing = QStringLiteral("Die Sprachausgabe wird vorbereitet …");

// The text also serves as the key by which tell() shows a reason only once, so two failures with
// the same wording would count as one.
QString missingText(SpeechEngine::Failure failure)
{
    const QString install = QStringLiteral("Installieren Sie sie mit: sudo apt install %1");
    switch (failure) {
        case SpeechEngine::Failure::NoPlugin:
            return QStringLiteral(
                       "Die Sprachausgabe fehlt: Qt TextToSpeech mit seinem Modul für "
                       "speech-dispatcher ist nicht installiert. ") +
                   install.arg(QStringLiteral(
                       "libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher-espeak-ng"));
        case SpeechEngine::Failure::NoService:
            return QStringLiteral(
                       "Die Sprachausgabe fehlt: speech-dispatcher antwortet nicht, er ist "
                       "nicht installiert oder startet nicht. ") +
                   install.arg(QStringLiteral("speech-dispatcher-espeak-ng"));
        case SpeechEngine::Failure::NoVoices:
            return QStringLiteral(
                       "Die Sprachausgabe hat keine Stimmen: speech-dispatcher läuft, aber ohne "
                       "Sprachmodul. ") +
                   install.arg(QStringLiteral("speech-dispatcher-espeak-ng"));
        case SpeechEngine::Failure::Lost:
            return QStringLiteral(
                "Die Sprachausgabe ist ausgefallen: speech-dispatcher antwortet nicht "
                "mehr. Starten Sie Wortquell neu; fehlt sie dann noch: sudo apt install "
                "speech-dispatcher-espeak-ng");
    }
    return {};
}

// Contains the language's name, so that tell() reports each language without a voice separately.
QString noVoiceText(const QString& languageName)
{
    return QStringLiteral(
               "Für „%1“ hat die Sprachausgabe keine Stimme. Wählen Sie eine im Hauptmenü unter "
               "„Stimme…“, oder installieren Sie Stimmen mit: sudo apt install "
               "speech-dispatcher-espeak-ng")
        .arg(languageName);
}

}  // namespace speech

// --- Speech -----------------------------------------------------------------

namespace {

// Empty unless setEngineMaker was called; get() then loads the module.
Speech::EngineMaker& maker()
{
    static Speech::EngineMaker m;
    return m;
}

// A QPointer, because the application object owns Speech and may delete it: the pointer then turns
// null by itself instead of dangling.
QPointer<Speech>& instance()
{
    static QPointer<Speech> s;
    return s;
}

// The module lives beside the program, in the build folder as where it is installed.
std::unique_ptr<SpeechEngine> loadModule(QString* failure)
{
    // Never unloaded: its thread and Qt's plugin live until the end.
    QLibrary module(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libwortquell_speech.so")));
    // resolve() loads the library first if needed and returns null both when the file cannot be
    // loaded and when it lacks the function; errorString() is passed on as the reason.
    if (auto make = reinterpret_cast<MakeSpeechEngine>(module.resolve(kMakeSpeechEngine)))
        return std::unique_ptr<SpeechEngine>(make());
    *failure = module.errorString();
    return nullptr;
}

}  // namespace

// The first call creates the object and starts the engine. Speech is created even when no engine
// could be had: it then answers every request with the reason.
Speech& Speech::get()
{
    if (!instance()) {
        QString failure;
        std::unique_ptr<SpeechEngine> engine = maker() ? maker()() : loadModule(&failure);
        instance() = new Speech(std::move(engine), failure);
    }
    return *instance();
}

// Null until get() has been called, and again after reset(). For callers that must not start the
// engine.
Speech* Speech::existing()
{
    return instance();
}

// Takes effect when get() next creates the object; a Speech that already exists keeps its engine
// until reset().
void Speech::setEngineMaker(EngineMaker m)
{
    maker() = std::move(m);
}

// Deleting null does nothing, so this may be called at any time. It also forgets which reasons
// were already told.
void Speech::reset()
{
    delete instance();
}

Speech::Speech(std::unique_ptr<SpeechEngine> engine, const QString& loadFailure)
    : QObject(QCoreApplication::instance()), engine_(std::move(engine))
{
    if (!engine_) {
        // Without the module, Qt TextToSpeech itself is what is missing.
        qWarning("speech: %s", qPrintable(loadFailure));
        // No message is shown yet: the learner hears of it at the first word to be spoken, through
        // say().
        state_ = State::Unavailable;
        reason_ = speech::missingText(SpeechEngine::Failure::NoPlugin);
        return;
    }
    // The reports come from the engine's thread: each is handled here, in turn.
    const QPointer<Speech> self(this);
    SpeechEngine::Reports reports;
    // The voices are captured by value because the call runs later, after the engine's own list
    // may be gone. Calls still queued when Speech is deleted are dropped by Qt.
    reports.ready = [self](const QList<SpeechEngine::Voice>& voices) {
        QMetaObject::invokeMethod(
            self, [self, voices] { self->ready(voices); }, Qt::QueuedConnection);
    };
    reports.failed = [self](SpeechEngine::Failure failure, const QString& detail) {
        qWarning("speech: %s", qPrintable(detail));
        QMetaObject::invokeMethod(
            self, [self, failure] { self->failed(failure); }, Qt::QueuedConnection);
    };
    reports.speaking = [self](const QString& text) {
        QMetaObject::invokeMethod(
            self, [self, text] { emit self->speaking(text); }, Qt::QueuedConnection);
    };
    engine_->start(reports);
}

// Neither the number nor the hex text can hold a line break, so the parts stay apart: number 1 and
// name "En" end in "1", a line break and "456e". With the name included, a renamed language does
// not inherit the old one's reason.
QString Speech::key(const speech::Language& language)
{
    return (language.folder ? language.folder->path() : QString()) + QLatin1Char('\n') +
           QString::number(language.number) + QLatin1Char('\n') + QString::fromLatin1(language.name.toHex());
}

// An empty string means that nothing is known to stand in the way, which is also the answer while
// the engine is still preparing.
QString Speech::whyNot(const speech::Language& language) const
{
    if (state_ == State::Unavailable)
        return reason_;
    if (state_ == State::Ready && localeFor(language).isEmpty())
        return speech::noVoiceText(cp1252::decode(language.name).trimmed());
    return noVoice_.value(key(language));
}

// Tries in turn the stored locale, the code guessed from the name, a region of that code, and "no"
// for "nb"; empty means no voice. For "Englisch" with the voices "en-US" and "en-GB" and no stored
// choice, "en" itself is not offered and "en-US" wins as the first listed.
QString Speech::localeFor(const speech::Language& language) const
{
    const auto offered = [this](const QString& locale) {
        for (const SpeechEngine::Voice& v : voices_)
            if (v.locale.compare(locale, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    const speech::VoiceChoice choice = speech::choiceOf(language);
    // A stored locale the engine no longer offers is passed over, not reported, and the name
    // decides. It is returned as stored, not as the engine spells it, which lets sayNow recognise
    // it with a plain comparison.
    if (!choice.locale.isEmpty() && offered(choice.locale))
        return choice.locale;
    const QString code = speech::guessFromName(cp1252::decode(language.name));
    if (code.isEmpty())
        return {};
    if (offered(code))
        return code;
    // A region of the language ("en-GB" for English), the first the engine lists.
    for (const SpeechEngine::Voice& v : voices_)
        if (v.locale.startsWith(code + QLatin1Char('-'), Qt::CaseInsensitive))
            return v.locale;
    // Norwegian Bokmål goes by "no" in some engines.
    if (code == QLatin1String("nb") && offered(QStringLiteral("no")))
        return QStringLiteral("no");
    return {};
}

void Speech::say(const QByteArray& word, const speech::Language& language)
{
    const QString text = cp1252::decode(word).trimmed();
    if (text.isEmpty())
        return;
    switch (state_) {
        case State::Unavailable:
            tell(reason_);
            return;
        case State::Preparing:
            // Only one word waits: a newer one replaces it, so the learner hears the latest word
            // and not a backlog.
            pending_.emplace(text, language);
            return;
        case State::Ready:
            sayNow(text, language);
            return;
    }
}

// Call only in the Ready state: before that voices_ is not filled, and every language would be
// noted as having no voice.
void Speech::sayNow(const QString& text, const speech::Language& language)
{
    const QString locale = localeFor(language);
    if (locale.isEmpty()) {
        const QString why = speech::noVoiceText(cp1252::decode(language.name).trimmed());
        noVoice_.insert(key(language), why);
        emit changed();
        tell(why);
        return;
    }
    const speech::VoiceChoice choice = speech::choiceOf(language);
    // A stored voice belongs to its stored locale. If localeFor had to fall back on another one,
    // the voice name is left out, while the rate still applies.
    engine_->say(text, locale, choice.locale == locale ? choice.voice : QString(), choice.rate);
}

void Speech::stop()
{
    // Dropped in every state, so that a word asked for during preparation is not spoken after the
    // stop.
    pending_.reset();
    if (engine_ && state_ == State::Ready)
        engine_->stop();
}

void Speech::choiceChanged(const speech::Language& language)
{
    // The reason was found under the old choice. told_ is left alone, so if there is still no
    // voice, the same message does not pop up again.
    noVoice_.remove(key(language));
    emit changed();
}

void Speech::ready(const QList<SpeechEngine::Voice>& voices)
{
    // State and voices are set before changed() goes out, because listeners may call whyNot(),
    // which reads both.
    state_ = State::Ready;
    voices_ = voices;
    emit changed();
    if (pending_) {
        // A copy, not a reference: pending_ is emptied before speaking, so the word cannot be
        // spoken twice and the names stay valid through sayNow.
        const auto [text, language] = *pending_;
        pending_.reset();
        sayNow(text, language);
    }
}

void Speech::failed(SpeechEngine::Failure failure)
{
    // The first reason stays; later failures do not replace it or bring up another message.
    if (state_ == State::Unavailable)
        return;
    state_ = State::Unavailable;
    reason_ = speech::missingText(failure);
    pending_.reset();
    emit changed();
    tell(reason_);
}

void Speech::tell(const QString& reason)
{
    if (told_.contains(reason))
        return;
    // Noted before the dialog opens, so a request arriving while it is on screen does not open a
    // second one.
    told_.insert(reason);
    Dialogs::get().information(reason);
}
