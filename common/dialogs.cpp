/*
 * Builds the real Qt boxes behind the Dialogs interface and holds the pointer through which
 * callers reach whichever implementation is installed. The boxes are modal: a call runs a nested
 * event loop and returns only once the user has closed the box. Calls that return an optional give
 * an empty one on cancel, and confirm gives false. The boxes share one piece of state,
 * parentWindow, read anew at each call. runGuarded sits on top: it runs a handler and sends what
 * it throws through Dialogs::get() to the error box.
 */
#include "common/dialogs.h"

#include "common/bracket_keys.h"
#include "common/import_dialog.h"
#include "common/look.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kAppTitle = QStringLiteral("Wortquell");
// Null until setParentWindow is called, and null again by itself once the window is destroyed, so
// a later box opens without a parent instead of using a dangling pointer.
QPointer<QWidget> parentWindow;

// "OK" (the default, into *ok when given) and "Abbrechen" for a dialog of our own.
QDialogButtonBox* okAndCancel(QDialog& d, QPushButton** ok = nullptr)
{
    // The button box and its buttons become children of d: the caller places the result in a
    // layout and deletes nothing.
    auto* buttons = new QDialogButtonBox(&d);
    QPushButton* accept = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    accept->setDefault(true);
    if (ok)
        *ok = accept;
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // These two connections end exec() with Accepted or Rejected, the value the callers test
    // before they read any field.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    return buttons;
}

// Holds no data of its own. Its dialogs live on the stack, so the widgets they own are gone on
// return and results must be copied out before that.
class QtDialogs : public Dialogs {
public:
    void message(const QString& text) override { box(QMessageBox::NoIcon, kAppTitle, text); }
    void information(const QString& text) override
    {
        box(QMessageBox::Information, QStringLiteral("Information"), text);
    }
    void error(const QString& text) override { box(QMessageBox::Critical, kAppTitle, text); }

    bool confirm(const QString& text) override
    {
        QMessageBox b(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton,
                      parentWindow);
        QPushButton* yes = b.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton* no = b.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        b.setDefaultButton(yes);
        // Escape and the window's close button count as No, so only a press on Yes makes the
        // comparison below true.
        b.setEscapeButton(no);
        b.exec();
        return b.clickedButton() == yes;
    }

    std::optional<QString> input(const QString& title, const QString& prompt, const QString& text) override
    {
        QInputDialog d(parentWindow);
        d.setWindowTitle(title);
        d.setLabelText(prompt);
        d.setTextValue(text);
        d.setOkButtonText(QStringLiteral("OK"));
        d.setCancelButtonText(QStringLiteral("Cancel"));
        // QInputDialog makes its own line edit, reached here as a child to set font, width and
        // limit. Should none be found, the cut on return still keeps the 255 characters.
        if (auto* edit = d.findChild<QLineEdit*>()) {
            // A name of 30 letters, all the store keeps, shows whole.
            edit->setFont(look::pairFont());
            edit->setMinimumWidth(QFontMetrics(edit->font()).horizontalAdvance(QString(32, u'W')));
            edit->setMaxLength(255);
            edit->setText(text.left(255));
            edit->selectAll();
        }
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.textValue().left(255);
    }

    std::optional<QString> openFile(const QString& title, const QString& folder,
                                    const QString& filters) override
    {
        const QString path = QFileDialog::getOpenFileName(parentWindow, title, folder, filters);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QString> saveFile(const QString& title, const QString& suggested, const QString& filters,
                                    QString* chosenFilter) override
    {
        QString filter;
        // Only a path that was chosen goes on from here: on cancel the caller's chosenFilter keeps
        // its old value.
        QString path = QFileDialog::getSaveFileName(parentWindow, title, suggested, filters, &filter);
        if (path.isEmpty())
            return std::nullopt;
        if (chosenFilter)
            *chosenFilter = filter;
        // Only a name without any suffix is completed. With the filter "Text (*.txt *.csv)" the
        // name "liste" becomes "liste.txt", while "liste.csv" or "liste.abc" stays as typed. A
        // filter "*.*" has no word character after the dot, so it does not match and the name
        // stays bare.
        if (QFileInfo(path).suffix().isEmpty()) {
            static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
            const QRegularExpressionMatch m = firstPattern.match(filter);
            if (m.hasMatch())
                path += u'.' + m.captured(1);
        }
        return path;
    }

    std::optional<ImportChoice> importChoice(const ImportOffer& offer) override
    {
        ImportDialog d(offer, parentWindow);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.choice();
    }

    std::optional<SheetOptions> sheetOptions(const QString& title) override
    {
        QDialog d(parentWindow);
        d.setObjectName(QStringLiteral("SheetOptionsDialog"));
        d.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&d);
        auto* shuffle = new QCheckBox(QStringLiteral("Reihenfolge &mischen"), &d);
        shuffle->setObjectName(QStringLiteral("shuffle"));
        shuffle->setAccessibleName(QStringLiteral("Reihenfolge mischen"));
        auto* reverse = new QCheckBox(QStringLiteral("&Umgekehrt: Fremdwort gegeben, Deutsch schreiben"), &d);
        reverse->setObjectName(QStringLiteral("reverse"));
        reverse->setAccessibleName(QStringLiteral("Umgekehrt abfragen"));
        layout->addWidget(shuffle);
        layout->addWidget(reverse);
        QDialogButtonBox* buttons = okAndCancel(d);
        layout->addWidget(buttons);
        shuffle->setFocus();
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        // Read while d still exists, since the check boxes are its children and end with it.
        return SheetOptions{shuffle->isChecked(), reverse->isChecked()};
    }

    std::optional<PairWords> pairWords(const QString& title, const QString& foreignLabel,
                                       const PairWords& words) override
    {
        QDialog d(parentWindow);
        d.setObjectName(QStringLiteral("PairDialog"));
        d.setWindowTitle(title);
        auto* form = new QFormLayout(&d);
        // One filter serves both fields. As a child of d it lives as long as the fields it
        // watches.
        auto* keys = new BracketKeyFilter(&d);
        // Makes one prepared field. The length limit is set before the text, so a prefilled word
        // that is too long is cut to kWordLength as well.
        auto field = [&](const char* name, const QString& accessible, const QString& text) {
            auto* e = new QLineEdit(&d);
            e->setObjectName(QString::fromLatin1(name));
            e->setAccessibleName(accessible);
            e->setMaxLength(word_lists::kWordLength);
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
            e->setText(text);
            keys->watch(e);
            return e;
        };
        QLineEdit* native = field("nativeWord", QStringLiteral("Deutsches Wort"), words.native);
        QLineEdit* foreign = field("foreignWord", QStringLiteral("Fremdwort"), words.foreign);
        QString language = foreignLabel.trimmed();
        form->addRow(QStringLiteral("&Deutsch:"), native);
        // A single "&" in a label marks the shortcut letter, so one in the language's name is
        // doubled to show as itself: "A & B" is passed on as "A && B". The replacement works on
        // the local copy.
        form->addRow(QStringLiteral("&Fremdwort (%1):").arg(language.replace(u'&', QStringLiteral("&&"))),
                     foreign);
        QPushButton* ok = nullptr;
        QDialogButtonBox* buttons = okAndCancel(d, &ok);
        // A pair has both words: OK waits for them.
        auto both = [native, foreign, ok] {
            ok->setEnabled(!native->text().isEmpty() && !foreign->text().isEmpty());
        };
        QObject::connect(native, &QLineEdit::textChanged, &d, both);
        QObject::connect(foreign, &QLineEdit::textChanged, &d, both);
        // The prefilled texts were set before the connections existed, so no signal has reported
        // them. This call gives OK its first state; without it OK would be enabled even over an
        // empty field.
        both();
        form->addRow(buttons);
        native->setFocus();
        native->selectAll();
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return PairWords{native->text(), foreign->text()};
    }

    void report(const QString& title, const QString& text, const QStringList& details, bool failed) override
    {
        QDialog d(parentWindow);
        d.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&d);
        auto* top = new QHBoxLayout;
        auto* icon = new QLabel(&d);
        const QStyle::StandardPixmap kind =
            failed ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
        icon->setPixmap(d.style()->standardIcon(kind).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon);
        auto* label = new QLabel(text, &d);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        top->addWidget(label, 1);
        layout->addLayout(top);
        // Without details the box is only icon, text and button. With them the field keeps long
        // lines whole and scrolls sideways, and it takes the extra height when the dialog grows.
        if (!details.isEmpty()) {
            auto* lines = new QPlainTextEdit(details.join(u'\n'), &d);
            lines->setReadOnly(true);
            lines->setLineWrapMode(QPlainTextEdit::NoWrap);
            lines->setAccessibleName(QStringLiteral("Bericht"));
            lines->setMinimumSize(560, 220);
            layout->addWidget(lines, 1);
        }
        auto* buttons = new QDialogButtonBox(&d);
        QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        ok->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        layout->addWidget(buttons);
        ok->setFocus();
        // The result is ignored: there is nothing to decide, and closing with Escape means the
        // same as OK.
        d.exec();
    }

private:
    static void box(QMessageBox::Icon icon, const QString& title, const QString& text)
    {
        QMessageBox b(icon, title, text, QMessageBox::NoButton, parentWindow);
        b.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        b.exec();
    }
};

QtDialogs realDialogs;
// Points at realDialogs from the start, so get() has a valid target even if install is never
// called.
Dialogs* current = &realDialogs;

}  // namespace

Dialogs& Dialogs::get()
{
    return *current;
}

void Dialogs::install(Dialogs* d)
{
    // d is only borrowed: it must outlive its installation, and whoever installed it calls
    // install(nullptr) before destroying it.
    current = d ? d : &realDialogs;
}

void Dialogs::setParentWindow(QWidget* w)
{
    parentWindow = w;
}

QString errorText(const std::exception& e)
{
    // what() is taken as text in the system's 8-bit encoding. "Datei fehlt" becomes "Datei
    // fehlt.", and a text that ends in a full stop stays as it is.
    QString text = QString::fromLocal8Bit(e.what());
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

void runGuarded(const std::function<void()>& handler)
{
    // The box is looked up only when something fails, so the implementation installed at that
    // moment shows it. std::exception comes first because only it carries a text; anything else
    // thrown gets the fixed one.
    try {
        handler();
    } catch (const std::exception& e) {
        Dialogs::get().error(errorText(e));
    } catch (...) {
        Dialogs::get().error(QStringLiteral("Unknown error."));
    }
}
