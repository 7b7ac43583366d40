#include "common/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kAppTitle = QStringLiteral("Wortquell");
QPointer<QWidget> parentWindow;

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
        if (auto* edit = d.findChild<QLineEdit*>()) {
            edit->setMaxLength(255);
            edit->setText(text.left(255));
            edit->selectAll();
        }
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.textValue().left(255);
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
Dialogs* current = &realDialogs;

}  // namespace

Dialogs& Dialogs::get()
{
    return *current;
}

void Dialogs::install(Dialogs* d)
{
    current = d ? d : &realDialogs;
}

void Dialogs::setParentWindow(QWidget* w)
{
    parentWindow = w;
}

QString errorText(const std::exception& e)
{
    QString text = QString::fromLocal8Bit(e.what());
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

void runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        Dialogs::get().error(errorText(e));
    } catch (...) {
        Dialogs::get().error(QStringLiteral("Unknown error."));
    }
}
