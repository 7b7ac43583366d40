#pragma once
// Every box the program shows goes through this seam: the program uses real
// Qt boxes, tests install a scripted double.

#include "common/import_choice.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

// What an exam sheet asks: the order and which word is given.
struct SheetOptions {
    bool shuffle = false;
    bool reverse = false;
};

// A pair's two words as its fields show them.
struct PairWords {
    QString native;
    QString foreign;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& text) = 0;      // plain, "Wortquell", OK
    virtual void information(const QString& text) = 0;  // "Information", OK
    virtual bool confirm(const QString& text) = 0;      // "Confirm", &Yes (default) / &No
    // OK returns the text (at most 255 characters), Cancel returns nothing.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& text) = 0;
    virtual void error(const QString& text) = 0;  // error icon, "Wortquell", OK
    // A file to read, chosen in `folder`; nothing when cancelled. `filters`
    // as QFileDialog takes them ("Name (*.a *.b);;…").
    virtual std::optional<QString> openFile(const QString& title, const QString& folder,
                                            const QString& filters) = 0;
    // Where to write, `suggested` (a path) offered; nothing when cancelled. A
    // name typed without an extension takes the chosen filter's first one;
    // `chosenFilter`, when given, receives the filter chosen.
    virtual std::optional<QString> saveFile(const QString& title, const QString& suggested,
                                            const QString& filters, QString* chosenFilter = nullptr) = 0;
    // The import dialog on a picked file: how it is read and where its words
    // go; nothing when cancelled.
    virtual std::optional<ImportChoice> importChoice(const ImportOffer& offer) = 0;
    // An exam sheet's options; nothing when cancelled.
    virtual std::optional<SheetOptions> sheetOptions(const QString& title) = 0;
    // The two words of a pair, prefilled, to correct them: each field takes at
    // most 30 characters and the bracket keys, as the editor's fields do; OK
    // only with both words. `foreignLabel` names the foreign word's language.
    // Nothing when cancelled.
    virtual std::optional<PairWords> pairWords(const QString& title, const QString& foreignLabel,
                                               const PairWords& words) = 0;
    // An outcome and its lines of detail in a scrolling field (an import's
    // report), information or error icon, title `title`, OK.
    virtual void report(const QString& title, const QString& text, const QStringList& details,
                        bool failed) = 0;

    static Dialogs& get();
    // Installs d (not owned); nullptr goes back to the real boxes.
    static void install(Dialogs* d);
    // The window the real boxes are centred on.
    static void setParentWindow(QWidget* w);
};

// The text of a failure as the error box shows it: a full stop added when
// it has none.
QString errorText(const std::exception& e);

// Runs a handler and turns any failure into the error box, so that no
// exception crosses the event loop.
void runGuarded(const std::function<void()>& handler);

template <class F>
auto guarded(F handler)
{
    return [handler]() { runGuarded(handler); };
}
