#pragma once
// "&Hören": speaks the foreign word a screen shows. Enabled only while there is
// one and speech can be had; otherwise its tooltip says why not. It takes no
// focus, so it changes no screen's Tab chain and leaves the typing where it is.

#include "common/speech.h"

#include <QByteArray>
#include <QPushButton>
#include <functional>

class HearButton : public QPushButton {
    Q_OBJECT
public:
    HearButton(QWidget* parent, const QRect& geometry, std::function<speech::Language()> language);

    // The foreign word on show (Windows-1252); empty for none. A new word
    // stops the one still sounding.
    void setWord(const QByteArray& word);
    const QByteArray& word() const { return word_; }
    // What a press does: speaks the word, making the engine at the first.
    void speak();

protected:
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void refresh();
    void follow(Speech* s);

    std::function<speech::Language()> language_;
    QByteArray word_;
    bool asked_ = false;  // a word waits for the engine being prepared
    bool following_ = false;
};
