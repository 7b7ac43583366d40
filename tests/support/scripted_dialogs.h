#pragma once
// A Dialogs double: records every box and answers from a queue. A box that no
// answer was queued for fails the test (it would have been a surprise to the user).

#include "common/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Box {
    QString kind;  // message, information, confirm, input, error
    QString title;
    QString text;  // for input: the prompt
    QString prefill;
};

class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs() { Dialogs::install(this); }
    ~ScriptedDialogs() override { Dialogs::install(nullptr); }

    // Queue answers: for confirm a bool, for input a text or nullopt (Cancel);
    // message, information and error boxes need expectBox().
    void answerConfirm(bool yes) { answers_.append(Answer{"confirm", yes, {}}); }
    void answerInput(std::optional<QString> text) { answers_.append(Answer{"input", true, text}); }
    void expectBox(const QString& kind) { answers_.append(Answer{kind, true, {}}); }

    void message(const QString& text) override { take("message", "Wortquell", text); }
    void information(const QString& text) override { take("information", "Information", text); }
    void error(const QString& text) override { take("error", "Wortquell", text); }
    bool confirm(const QString& text) override { return take("confirm", "Confirm", text).yes; }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& text) override
    {
        return take("input", title, prompt, text).text;
    }

    QList<Box> boxes;        // every box shown, in order
    QStringList unexpected;  // boxes shown with no matching answer queued
    int pending() const { return int(answers_.size()); }
    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    struct Answer {
        QString kind;
        bool yes;
        std::optional<QString> text;
    };
    Answer take(const QString& kind, const QString& title, const QString& text, const QString& prefill = {});
    QList<Answer> answers_;
};

// Fails the calling test function when boxes came that nobody expected, or an
// expected one never came.
#define VERIFY_DIALOGS(d)                                                                                  \
    do {                                                                                                   \
        QVERIFY2((d).unexpected.isEmpty(), qPrintable("unexpected boxes: " + (d).unexpected.join(" | "))); \
        QCOMPARE((d).pending(), 0);                                                                        \
    } while (0)
