// Qt's own texts in German, the program's own box texts as they are.

#include "app/qt_translation.h"
#include "common/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Button texts carry an ampersand before their accelerator letter, and a translation may place it
// anywhere. Without it, "&Abbrechen" and "Abbrechen" compare equal.
QString plain(QString text)
{
    return text.remove(u'&');
}

// The texts of the modal box that `open` shows, read while it is open, then
// the box is closed as by Escape.
struct Seen {
    QString title;
    QStringList buttons;
};

// Reads a modal box from inside its own event loop, because `open` does not return until the box
// is closed.
Seen whileOpen(const std::function<void()>& open)
{
    Seen seen;
    // Queued before `open` runs: the zero timer fires as soon as the box's nested event loop
    // spins. Started after it, the timer would come too late and the box would wait for a user.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Without a modal dialog `seen` stays empty, so the caller's comparison of title and
        // buttons fails.
        if (!box)
            return;
        seen.title = box->windowTitle();
        QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
        // findChildren also returns buttons the dialog keeps hidden; those are not part of what
        // the user sees.
        buttons.removeIf([](QAbstractButton* b) { return !b->isVisible(); });
        for (QAbstractButton* b : buttons)
            seen.buttons << b->text();
        box->reject();  // as Escape: the box's own answer to that is the program's business
    });
    open();
    return seen;
}

}  // namespace

// The translator is installed once for the whole application, so the program's own boxes are also
// tested with German in place. Their English button texts must survive it.
class TestQtTranslation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(qt_translation::installGerman(*qApp)); }

    void standardButtonsAreGerman()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open |
                             QDialogButtonBox::Save);
        QCOMPARE(plain(box.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Abbrechen"));
        QCOMPARE(plain(box.button(QDialogButtonBox::Open)->text()), QStringLiteral("Öffnen"));
        QCOMPARE(plain(box.button(QDialogButtonBox::Save)->text()), QStringLiteral("Speichern"));
    }

    void theProgramsOwnBoxesKeepTheirTexts()
    {
        Seen confirm =
            whileOpen([] { QVERIFY(!Dialogs::get().confirm(QStringLiteral("Programm beenden"))); });
        QCOMPARE(confirm.title, QStringLiteral("Confirm"));
        // Compared without plain(): the accelerators &Yes and &No are part of the expectation.
        QCOMPARE(confirm.buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));

        Seen input = whileOpen([] {
            QVERIFY(
                !Dialogs::get().input(QStringLiteral("Liste"), QStringLiteral("Name:"), QStringLiteral("x")));
        });
        QCOMPARE(input.title, QStringLiteral("Liste"));
        QCOMPARE(input.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));

        Seen info = whileOpen([] { Dialogs::get().information(QStringLiteral("Fertig")); });
        QCOMPARE(info.title, QStringLiteral("Information"));
        QCOMPARE(info.buttons, QStringList{QStringLiteral("OK")});
    }
};

QTEST_MAIN(TestQtTranslation)
#include "test_qt_translation.moc"
