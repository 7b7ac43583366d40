#include "app/shell.h"

#include "app/start_screen.h"
#include "common/dialogs.h"
#include "common/look.h"
#include "screens/info.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

Shell::Shell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Shell"));
    setWindowIcon(QIcon(look::emblemIcon()));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    stack_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setFixedSize(792, 573);

    // The start screen comes first; the other seven follow right after its
    // first frame (screenSet()), so the window shows without waiting for them.
    form1_ = new TForm1;
    add(form1_);
    form1_->installEventFilter(this);
    current_ = form1_;
    current_->setCurrent(true);
    stack_->setCurrentWidget(form1_);
    updateTitle();
    Dialogs::setParentWindow(this);
}

void Shell::add(Screen* s)
{
    s->bind(this, &set_);
    stack_->addWidget(s);
    connect(s, &Screen::captionChanged, this, [this] { updateTitle(); });
}

const ScreenSet& Shell::screenSet()
{
    if (!set_.form2) {
        // Created once, in this order, and kept until the program ends.
        set_.form2 = new TForm2;
        set_.form3 = new TForm3;
        set_.form4 = new TForm4;
        set_.form5 = new TForm5;
        set_.form6 = new TForm6;
        set_.form7 = new TForm7;
        set_.form8 = new TForm8;
        for (Screen* s : std::initializer_list<Screen*>{set_.form2, set_.form3, set_.form4, set_.form5,
                                                        set_.form6, set_.form7, set_.form8})
            add(s);
    }
    return set_;
}

bool Shell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form1_ && event->type() == QEvent::Paint && !set_.form2) {
        form1_->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { screenSet(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Shell::handOver(Screen* target)
{
    if (target == current_)
        return;
    // The target's show handling runs while the source still shows, so its
    // boxes appear over the source; a failure in it is reported and the
    // hand-over goes on.
    runGuarded([target] { target->FormShow(); });
    current_->setCurrent(false);
    current_ = target;
    target->setCurrent(true);
    stack_->setCurrentWidget(target);
    updateTitle();
    QWidget* focus = target->takePendingFocus();
    if (!focus) {
        focus = target->nextInFocusChain();
        while (focus && focus != target &&
               (!target->isAncestorOf(focus) || !focus->isEnabled() || focus->isHidden() ||
                !(focus->focusPolicy() & Qt::TabFocus)))
            focus = focus->nextInFocusChain();
    }
    if (focus && focus != target)
        focus->setFocus(Qt::OtherFocusReason);
}

void Shell::exitConfirmation()
{
    if (Dialogs::get().confirm(QStringLiteral("Programm beenden"))) {
        emit exitRequested();
        QCoreApplication::exit(0);
    }
}

void Shell::updateTitle()
{
    setWindowTitle(current_->caption());
}

void Shell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        if (QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        if (QWidget* focus = current_->takePendingFocus())
            focus->setFocus(Qt::OtherFocusReason);
    }
}

void Shell::closeEvent(QCloseEvent* event)
{
    // Everything is already on disk: closing the window ends the program at once.
    event->accept();
    QCoreApplication::exit(0);
}
