#pragma once
// "Stimme": how a language's words are spoken. The engine's languages and
// voices by their German names, a slower pace for learners, and whether
// learning speaks each foreign word by itself. Opening it prepares speech,
// since only the engine knows its voices.

#include "common/speech.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

class VoiceDialog : public QDialog {
    Q_OBJECT
public:
    VoiceDialog(const speech::Language& language, QWidget* parent = nullptr);

    // What the dialog shows chosen.
    speech::VoiceChoice choice() const;

    // Opens the dialog for language; OK keeps the choice.
    static void choose(const speech::Language& language, QWidget* parent);

    // The paces offered: the engine's own, then slower ones for learners.
    struct Pace {
        const char* name;
        double rate;
    };
    static const Pace kPaces[4];

private:
    void fillLocales();
    void fillVoices();

    speech::Language language_;
    speech::VoiceChoice initial_;
    QLabel* state_ = nullptr;
    QComboBox* locales_ = nullptr;
    QComboBox* voices_ = nullptr;
    QComboBox* pace_ = nullptr;
    QCheckBox* byItself_ = nullptr;
    QString voicesLocale_;  // the locale whose voices are listed
};
