/*
 * Lets the user choose a language's locale, voice, pace and automatic speaking, and stores the
 * choice on OK. The shared Speech object supplies the state and the voices: its changed signal
 * runs fillLocales, which ends in fillVoices, while a new pick in the locale box runs fillVoices
 * alone. Both refill their box from nothing, so they read the current selection first. The boxes
 * carry the values as item data, an empty string meaning that nothing definite was picked, and
 * choice reads them back from there.
 */
#include "common/voice_dialog.h"

#include "model/cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Line i of the pace box is entry i here; the constructor's search for the nearest pace counts on
// that.
const VoiceDialog::Pace VoiceDialog::kPaces[4] = {
    {"Normal", 0.0}, {"Etwas langsamer", -0.25}, {"Langsam", -0.5}, {"Sehr langsam", -0.75}};

VoiceDialog::VoiceDialog(const speech::Language& language, QWidget* parent)
    : QDialog(parent), language_(language), initial_(speech::choiceOf(language))
{
    setObjectName(QStringLiteral("VoiceDialog"));
    const QString name = cp1252::decode(language.name).trimmed();
    setWindowTitle(QStringLiteral("Stimme für %1").arg(name));

    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("lblZUSTAND"));
    state_->setWordWrap(true);
    locales_ = new QComboBox(this);
    locales_->setObjectName(QStringLiteral("cmbSPRACHE"));
    voices_ = new QComboBox(this);
    voices_->setObjectName(QStringLiteral("cmbSTIMME"));
    pace_ = new QComboBox(this);
    pace_->setObjectName(QStringLiteral("cmbTEMPO"));
    for (const Pace& p : kPaces)
        pace_->addItem(QString::fromUtf8(p.name), p.rate);
    // The pace kept, or the nearest offered.
    int nearest = 0;
    for (int i = 1; i < pace_->count(); ++i)
        if (std::abs(kPaces[i].rate - initial_.rate) < std::abs(kPaces[nearest].rate - initial_.rate))
            nearest = i;
    pace_->setCurrentIndex(nearest);
    byItself_ = new QCheckBox(QStringLiteral("Beim &Zeigen jedes fremde Wort von selbst sprechen"), this);
    byItself_->setObjectName(QStringLiteral("chkVONSELBST"));
    byItself_->setChecked(initial_.byItself);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Sprache:"), locales_);
    form->addRow(QStringLiteral("S&timme:"), voices_);
    form->addRow(QStringLiteral("T&empo:"), pace_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(state_);
    layout->addLayout(form);
    layout->addWidget(byItself_);
    layout->addWidget(buttons);

    connect(locales_, &QComboBox::currentIndexChanged, this, [this] { fillVoices(); });
    Speech& s = Speech::get();
    // With this as the context, the connection ends with the dialog, while Speech may live on.
    connect(&s, &Speech::changed, this, [this] { fillLocales(); });
    // Speech may have been ready before the dialog opened, and then no signal need come, so the
    // boxes are first filled by hand.
    fillLocales();
    resize(520, sizeHint().height());
}

void VoiceDialog::fillLocales()
{
    const Speech& s = Speech::get();
    switch (s.state()) {
        case Speech::State::Preparing:
            state_->setText(speech::kPreparing);
            break;
        case Speech::State::Unavailable:
            state_->setText(s.whyNot(language_));
            break;
        case Speech::State::Ready:
            state_->setText(QString());
            break;
    }
    state_->setVisible(!state_->text().isEmpty());

    // The first line follows the language's name; then every language the engine has.
    const QString wanted = locales_->count() ? locales_->currentData().toString() : initial_.locale;
    const QString guess = speech::guessFromName(cp1252::decode(language_.name));
    QList<std::pair<QString, QString>> offered;  // German name, locale
    // Several voices can share a locale: two for "es" give one line.
    for (const SpeechEngine::Voice& v : s.voices()) {
        const std::pair<QString, QString> entry{speech::germanName(v.locale), v.locale};
        if (!offered.contains(entry))
            offered.append(entry);
    }
    std::sort(offered.begin(), offered.end(),
              [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    // Without this, clearing and selecting would signal and run fillVoices on a half-filled box.
    // The call at the end runs it once, on the finished one.
    const QSignalBlocker quiet(locales_);
    locales_->clear();
    locales_->addItem(guess.isEmpty()
                          ? QStringLiteral("Nach dem Namen der Sprache (keine erkannt)")
                          : QStringLiteral("Nach dem Namen der Sprache: %1").arg(speech::germanName(guess)),
                      QString());
    for (const auto& [name, locale] : offered)
        locales_->addItem(name, locale);
    // A kept locale the engine does not have (another machine's) stays choosable.
    if (!wanted.isEmpty() && locales_->findData(wanted) < 0)
        locales_->addItem(speech::germanName(wanted), wanted);
    locales_->setCurrentIndex(std::max(0, locales_->findData(wanted)));
    fillVoices();
}

void VoiceDialog::fillVoices()
{
    const Speech& s = Speech::get();
    // The first line carries no locale of its own, so Speech is asked which one applies.
    const QString locale = locales_->currentData().toString().isEmpty() ? s.localeFor(language_)
                                                                        : locales_->currentData().toString();
    const QString wanted = voices_->count() ? voices_->currentData().toString() : initial_.voice;
    voicesLocale_ = locale;
    const QSignalBlocker quiet(voices_);
    voices_->clear();
    voices_->addItem(QStringLiteral("Die erste dieser Sprache"), QString());
    // The match is exact: under "en" a voice of "en-GB" is not listed.
    for (const SpeechEngine::Voice& v : s.voices())
        if (v.locale == locale)
            voices_->addItem(v.name, v.name);
    if (!wanted.isEmpty() && voices_->findData(wanted) < 0 && locale == initial_.locale)
        voices_->addItem(wanted, wanted);
    voices_->setCurrentIndex(std::max(0, voices_->findData(wanted)));
}

// Empty fields mean the default. On the first line with no voice picked, locale and voice both
// stay empty; with "Paulina" picked from the voices of "es", the result is "es" and "Paulina".
speech::VoiceChoice VoiceDialog::choice() const
{
    speech::VoiceChoice c;
    c.locale = locales_->currentData().toString();
    c.voice = voices_->currentData().toString();
    // A voice chosen under the name's guess keeps the guess with it.
    if (c.locale.isEmpty() && !c.voice.isEmpty())
        c.locale = voicesLocale_;
    c.rate = pace_->currentData().toDouble();
    c.byItself = byItself_->isChecked();
    return c;
}

// Blocks until the dialog closes. Cancel writes nothing; an error from keepChoice passes to the
// caller.
void VoiceDialog::choose(const speech::Language& language, QWidget* parent)
{
    VoiceDialog d(language, parent);
    if (d.exec() == QDialog::Accepted)
        speech::keepChoice(language, d.choice());
}
