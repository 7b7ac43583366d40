#pragma once
// Every box the program shows goes through this seam: the program uses real
// Qt boxes, tests install a scripted double.

#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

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
