#include "app/shell.h"

#include "app/warm_up.h"
#include "app/start_screen.h"
#include "common/dialogs.h"
#include "common/look.h"
#include "common/stray_keys.h"
#include "common/style.h"
#include "screens/info.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

const QString Shell::kDesktopFileName = QStringLiteral("org.example.Wortquell");

namespace {

Screen* makeScreen(ScreenId id)
{
    switch (id) {
        case ScreenId::Start:
            return new StartScreen;
        case ScreenId::MainMenu:
            return new MainMenu;
        case ScreenId::ListEditor:
            return new ListEditor;
        case ScreenId::ListLearning:
            return new ListLearning;
        case ScreenId::ListRehearsal:
            return new ListRehearsal;
        case ScreenId::TenPairLearning:
            return new TenPairLearning;
        case ScreenId::TenPairRehearsal:
            return new TenPairRehearsal;
        case ScreenId::Info:
            return new InfoScreen;
        case ScreenId::DueLearning:
            return new DueLearning;
        case ScreenId::DueRehearsal:
            return new DueRehearsal;
    }
    throw std::out_of_range("unknown screen");
}

}  // namespace

Shell::Shell(QWidget* parent) : Shell(QDir::currentPath(), parent) {}

Shell::Shell(const QString& dataFolder, QWidget* parent)
    : QWidget(parent), folder_(dataFolder), set_([this](ScreenId id) {
          Screen* s = makeScreen(id);
          add(s);
          return s;
      })
{
    // A change that died with the last run is undone before any screen reads.
    folder_.recover();
    // Before the window exists: Wayland takes it as the window's app id, so
    // the desktop finds the entry, its name and its icon.
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    Style::install();
    StrayAltKeys::install();
    setObjectName(QStringLiteral("Shell"));
    setWindowIcon(look::emblemIcon());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    stack_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setFixedSize(792, 573);

    // The start screen is made now; each other screen when it is first
    // needed, so the window shows without waiting for the seven behind it.
    current_ = set_.screen(ScreenId::Start);
    current_->setCurrent(true);
    stack_->setCurrentWidget(current_);
    updateTitle();
    Dialogs::setParentWindow(this);
    new WarmUp(current_);
}

void Shell::add(Screen* s)
{
    s->bind(this, &selection_, &folder_, &memory_);
    stack_->addWidget(s);
    connect(s, &Screen::captionChanged, this, [this] { updateTitle(); });
}

void Shell::handOver(ScreenId target)
{
    handOver(set_.screen(target));
}

void Shell::handOver(Screen* target)
{
    if (target == current_)
        return;
    // The target's show handling runs while the source still shows, so its
    // boxes appear over the source; a failure in it is reported and the
    // hand-over goes on.
    runGuarded([target] { target->aboutToShow(); });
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
