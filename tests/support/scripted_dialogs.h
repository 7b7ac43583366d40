#pragma once
// A Dialogs double: records every box and answers from a queue. A box that no
// answer was queued for fails the test (it would have been a surprise to the user).

#include "common/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Box {
    QString kind;  // message, information, confirm, input, error, openFile, saveFile, report,
                   // importChoice, sheetOptions, pairWords
    QString title;
    QString text;         // for input: the prompt; for a file dialog: the folder or the offered path
    QString prefill;      // for a file dialog: the filters
    QStringList details;  // for report: the lines
    bool failed = false;  // for report: the error icon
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
    // A file dialog's choice: a path, or nullopt (Cancel).
    void answerOpenFile(std::optional<QString> path) { answers_.append(Answer{"openFile", true, path}); }
    // `filter`: the file type chosen in it (empty: none said, the extension decides).
    void answerSaveFile(std::optional<QString> path, const QString& filter = {})
    {
        answers_.append(Answer{"saveFile", true, path, {}, {}, filter});
    }
    // The import dialog's answer: a choice, or nullopt (Cancel).
    void answerImportChoice(std::optional<ImportChoice> choice)
    {
        answers_.append(Answer{"importChoice", true, {}, choice, {}, {}});
    }
    void answerSheetOptions(std::optional<SheetOptions> options)
    {
        answers_.append(Answer{"sheetOptions", true, {}, {}, options, {}});
    }
    // The words a pair is corrected to, or nullopt (Cancel).
    void answerPairWords(std::optional<PairWords> words)
    {
        answers_.append(Answer{"pairWords", true, {}, {}, {}, {}, words});
    }

    void message(const QString& text) override { take("message", "Wortquell", text); }
    void information(const QString& text) override { take("information", "Information", text); }
    void error(const QString& text) override { take("error", "Wortquell", text); }
    bool confirm(const QString& text) override { return take("confirm", "Confirm", text).yes; }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& text) override
    {
        return take("input", title, prompt, text).text;
    }
    std::optional<QString> openFile(const QString& title, const QString& folder,
                                    const QString& filters) override
    {
        return take("openFile", title, folder, filters).text;
    }
    std::optional<QString> saveFile(const QString& title, const QString& suggested, const QString& filters,
                                    QString* chosenFilter = nullptr) override
    {
        const Answer a = take("saveFile", title, suggested, filters);
        if (chosenFilter)
            *chosenFilter = a.filter;
        return a.text;
    }
    std::optional<ImportChoice> importChoice(const ImportOffer& offer) override
    {
        importOffers.append(offer);
        return take("importChoice", QStringLiteral("Importieren"), offer.path).choice;
    }
    std::optional<SheetOptions> sheetOptions(const QString& title) override
    {
        return take("sheetOptions", title, {}).options;
    }
    // Recorded with the words offered as its text ("native | foreign") and the language as its prefill.
    std::optional<PairWords> pairWords(const QString& title, const QString& foreignLabel,
                                       const PairWords& words) override
    {
        return take("pairWords", title, words.native + QStringLiteral(" | ") + words.foreign, foreignLabel)
            .words;
    }
    void report(const QString& title, const QString& text, const QStringList& details, bool failed) override
    {
        take("report", title, text);
        boxes.last().details = details;
        boxes.last().failed = failed;
    }

    QList<Box> boxes;                 // every box shown, in order
    QList<ImportOffer> importOffers;  // what each import dialog was shown
    QStringList unexpected;           // boxes shown with no matching answer queued
    int pending() const { return int(answers_.size()); }
    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    struct Answer {
        QString kind;
        bool yes;
        std::optional<QString> text;
        std::optional<ImportChoice> choice = {};
        std::optional<SheetOptions> options = {};
        QString filter = {};
        std::optional<PairWords> words = {};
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
