#include "app/shell.h"

#include "app/warm_up.h"
#include "app/start_screen.h"
#include "common/dialogs.h"
#include "common/look.h"
#include "common/stray_keys.h"
#include "common/style.h"
#include "exchange/importer.h"
#include "exchange/refusal.h"
#include "screens/folder_watch.h"
#include "screens/info.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/progress.h"
#include "screens/rehearsal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>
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
        case ScreenId::Progress:
            return new ProgressScreen;
    }
    throw std::out_of_range("unknown screen");
}

const QString kOpenTitle = QStringLiteral("Importieren");

// Why the file the program was opened with cannot be read; empty when it can be tried.
QString unreadable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Die Datei %1 gibt es nicht mehr.").arg(path);
    if (!info.isReadable())
        return QStringLiteral("Die Datei %1 kann nicht gelesen werden: Zugriff verweigert.").arg(path);
    return {};
}

// The one local file a drag carries, or empty: a folder, several files or a
// web address are no word file to import.
QString draggedFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace

QSize fittedSize(QSize full, QSize room, int scrollBar)
{
    if (full.width() <= room.width() && full.height() <= room.height())
        return full;
    // One bar can take the room the other dimension had, and so bring the second bar.
    bool wide = full.width() > room.width();
    bool tall = full.height() > room.height();
    for (int pass = 0; pass < 2; ++pass) {
        wide = wide || full.width() + (tall ? scrollBar : 0) > room.width();
        tall = tall || full.height() + (wide ? scrollBar : 0) > room.height();
    }
    const QSize wanted(full.width() + (tall ? scrollBar : 0), full.height() + (wide ? scrollBar : 0));
    return wanted.boundedTo(room);
}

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
    // The window is frozen while another program holds the folder's lock, so
    // after a second it says why, painted at once; the next turn of the event
    // loop, when the wait is over, takes the notice away.
    folder_.setWaitingNotice([this] { showWaiting(); }, std::chrono::seconds(1));
    // Before the window exists: Wayland takes it as the window's app id, so
    // the desktop finds the entry, its name and its icon.
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    Style::install();
    StrayAltKeys::install();
    setObjectName(QStringLiteral("Shell"));
    setWindowIcon(look::emblemIcon());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The screens keep their size; a window smaller than they are (a small
    // screen, a large scale) scrolls them instead of drawing them smaller,
    // so text and glyphs stay as sharp and large as the user set them.
    // The scroll area is made only when the screen has no room for the
    // window: most never need it, and start-up does not pay for it.
    stack_ = new QStackedWidget;
    stack_->setFixedSize(kClientSize);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(stack_);
    setFixedSize(kClientSize);
    // A word file dropped on the window is imported as one it was opened
    // with; nothing is made for it before a drop comes.
    setAcceptDrops(true);
    // Whatever moves the focus (Tab, an accelerator, a hand-over), the
    // focused control comes into view.
    connect(qApp, &QApplication::focusChanged, this, [this] { showFocus(); });

    // The start screen is made now; each other screen when it is first
    // needed, so the window shows without waiting for the seven behind it.
    current_ = set_.screen(ScreenId::Start);
    current_->setCurrent(true);
    stack_->setCurrentWidget(current_);
    updateTitle();
    Dialogs::setParentWindow(this);
    new WarmUp(current_);
}

void Shell::showWaiting()
{
    if (!waiting_) {
        waiting_ = new QLabel(this);
        waiting_->setObjectName(QStringLiteral("lblWARTEN"));
        waiting_->setAccessibleName(waiting_->objectName());
        waiting_->setText(
            QStringLiteral("Ein anderes Programm ändert gerade den Datenordner; "
                           "es wird gewartet, bis es fertig ist."));
        waiting_->setWordWrap(true);
        waiting_->setMargin(8);
        waiting_->setAutoFillBackground(true);
        waiting_->setFrameShape(QFrame::Box);
    }
    waiting_->setFixedWidth(width());
    waiting_->adjustSize();
    waiting_->move(0, 0);
    waiting_->show();
    waiting_->raise();
    waiting_->repaint();
    QTimer::singleShot(0, waiting_, &QWidget::hide);
}

Shell::~Shell()
{
    // The watch lets go of the folder's hooks while the folder is still there.
    delete watch_;
}

void Shell::add(Screen* s)
{
    s->bind(this, &selection_, &folder_, &memory_, &clock_);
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
    if (target->watchesFiles()) {
        if (!watch_) {
            watch_ = new FolderWatch(folder_, this);
            connect(watch_, &FolderWatch::changed, this,
                    [this] { runGuarded([this] { current_->filesChanged(); }); });
        }
        // What the target reads now is what it shows: only a later change by
        // another program is news to it.
        watch_->noteFiles();
    }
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
    if (watch_)
        watch_->setActive(target->watchesFiles());
    if (!openedFile_.isEmpty() && set_.made(ScreenId::MainMenu) && target == set_.screen(ScreenId::MainMenu))
        importOpenedFile(std::exchange(openedFile_, QString()));
}

void Shell::importOpenedFile(const QString& path)
{
    // The main menu has loaded the selection: the words go to its language.
    const int language = selection_.language;
    const int list = selection_.list();
    const QString name = QFileInfo(path).fileName();
    if (const QString why = unreadable(path); !why.isEmpty()) {
        Dialogs::get().error(why);
        return;
    }
    exchange::ImportResult result;
    try {
        const QByteArray bytes = exchange::readImportFile(path);
        try {
            exchange::previewBytes(bytes, name);
        } catch (const exchange::Refusal& e) {
            Dialogs::get().error(
                QStringLiteral("Die Datei %1 lässt sich nicht importieren. %2").arg(path, e.message()));
            return;
        }
        ImportOffer offer;
        offer.path = path;
        offer.bytes = bytes;
        offer.language = language;
        offer.openList = list;
        offer.openListName = selection_.listName;
        offer.headers = folder_.headers(language, Access::ReadOnly);
        offer.openPairs = word_lists::read(folder_, language, list, Access::ReadOnly).pairs;
        offer.newListsFirst = true;
        const std::optional<ImportChoice> choice = Dialogs::get().importChoice(offer);
        if (!choice)
            return;
        result = exchange::importBytes(folder_, bytes, name, importRequest(*choice, language, list));
    } catch (const exchange::Refusal& e) {
        Dialogs::get().error(e.message());
        return;
    }
    if (result.status == exchange::ImportResult::Status::Done && !result.lists.isEmpty()) {
        // The menu shows the first list the words went to.
        selection_.listOf(language) = result.lists.first();
        folder_.saveSelection(selection_);
    }
    // The menu as the files now are, before the report is read over it.
    if (current_ == set_.screen(ScreenId::MainMenu))
        current_->aboutToShow();
    Dialogs::get().report(kOpenTitle, result.message, result.report,
                          result.status != exchange::ImportResult::Status::Done);
}

bool Shell::takesDrops() const
{
    // Not in the middle of a run: a practice screen works on the pairs it took at its start.
    return qobject_cast<StartScreen*>(current_) || qobject_cast<MainMenu*>(current_) ||
           qobject_cast<ListEditor*>(current_);
}

void Shell::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesDrops() && !draggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Shell::dropEvent(QDropEvent* event)
{
    const QString path = draggedFile(event->mimeData());
    if (!takesDrops() || path.isEmpty())
        return;
    event->acceptProposedAction();
    // The dialog waits until the drop is over: the program the file came from
    // is not kept waiting while it is open.
    QTimer::singleShot(0, this, [this, path] { runGuarded([this, path] { importDropped(path); }); });
}

void Shell::importDropped(const QString& path)
{
    if (auto* editor = qobject_cast<ListEditor*>(current_))
        editor->importFile(path);
    else if (qobject_cast<MainMenu*>(current_))
        importOpenedFile(path);
    else if (qobject_cast<StartScreen*>(current_)) {
        // As "open with": the main menu takes the file once it has loaded the selection.
        openedFile_ = path;
        handOver(ScreenId::MainMenu);
    }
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

QMargins Shell::frameMargins() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void Shell::fitInto(const QRect& area)
{
    const QMargins frame = frameMargins();
    fittedFrame_ = frame;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize size = fittedSize(kClientSize, area.size().shrunkBy(frame), bar);
    const bool shrink = size != kClientSize;
    if (!shrink && !shrunk_)
        return;  // as it always was
    shrunk_ = shrink;
    if (shrink && !scroll_)
        makeScrollArea();
    setFixedSize(size);
    if (!shrink)
        return;
    // Title bar and all within the area, centred as far as it allows.
    const QSize outer = size.grownBy(frame);
    move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
         area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

void Shell::makeScrollArea()
{
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ShellScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Moving the screens into the view takes their focus: it is given back.
    QPointer<QWidget> focus = focusWidget();
    layout_->removeWidget(stack_);
    scroll_->setWidget(stack_);
    layout_->addWidget(scroll_);
    if (focus)
        focus->setFocus();
    // The view's new size arrives after the window's: the focus is shown again then.
    scroll_->viewport()->installEventFilter(this);
    scroll_->show();
}

namespace {

// Where a view of `view` pixels shows [start, end] from `now` on with the
// least move; where the span does not fit, it shows from `start` on, so far
// as the first `needed` pixels of the focus from `focus` on stay in view.
int viewStart(int now, int view, int start, int end, int focus, int needed)
{
    if (end - start <= view)
        return std::clamp(now, end - view, start);
    return std::clamp(start, focus + std::min(needed, view) - view, focus);
}

}  // namespace

void Shell::showFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!shrunk_ || !scroll_ || !focus || !stack_->isAncestorOf(focus))
        return;
    // The asked word and the answer field, the editor's two fields, the
    // learning screen's words: read together, so they come into view with
    // the focus, the word first where the view is too small for both.
    constexpr int kMargin = 8;
    const auto placeOf = [this](QWidget* w) { return QRect(w->mapTo(stack_, QPoint(0, 0)), w->size()); };
    const QRect focused = placeOf(focus);
    QRect keep = focused;
    if (current_ && current_->isAncestorOf(focus))
        for (const char* name : {"lblSVE", "edtSVE", "lblFOR", "edtFOR"})
            if (auto* w = current_->findChild<QWidget*>(QLatin1String(name)); w && w->isVisible())
                keep |= placeOf(w);
    keep.adjust(-kMargin, -kMargin, kMargin, kMargin);
    const QSize view = scroll_->viewport()->size();
    // Enough of a field to see the cursor and the first letters typed.
    constexpr int kFieldStart = 120;
    QScrollBar* across = scroll_->horizontalScrollBar();
    QScrollBar* down = scroll_->verticalScrollBar();
    across->setValue(viewStart(across->value(), view.width(), keep.left(), keep.right(), focused.left(),
                               std::min(focused.width(), kFieldStart)));
    down->setValue(
        viewStart(down->value(), view.height(), keep.top(), keep.bottom(), focused.top(), focused.height()));
}

bool Shell::eventFilter(QObject* watched, QEvent* event)
{
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &Shell::showFocus);
    return QWidget::eventFilter(watched, event);
}

void Shell::fitToScreen()
{
    if (QScreen* s = screen())
        fitInto(s->availableGeometry());
}

void Shell::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window manager's frame is known only once it has framed the window.
    if (centred_ && frameMargins() != fittedFrame_)
        fitToScreen();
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
        fitToScreen();
        if (QWindow* w = windowHandle())
            connect(w, &QWindow::screenChanged, this, &Shell::fitToScreen);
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
