/*
 * Shows one word list and lets the user append, insert, correct and remove its pairs, export or
 * import them, and print them as PDF. The file on disk has the last word: a change is written
 * through word_lists first, and the screen follows from the result. shown_, the list widget and
 * pairCount_ mirror the file as last read or written. Removing, inserting and correcting hand over
 * a copy of the pairs on show, and a Changed result leads to a reload instead of a change at a
 * wrong line. Loading runs from aboutToShow through listReload, and filesChanged compares the file
 * with shown_ to notice changes from elsewhere.
 */
#include "screens/list_editor.h"

#include "common/dialogs.h"
#include "common/hear_button.h"
#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "exchange/sheet.h"
#include "common/bracket_keys.h"
#include "model/list_line.h"
#include "common/look.h"
#include "common/word_list_view.h"
#include "model/selection.h"
#include "model/word_lists.h"
#include "model/cp1252.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

namespace {

const QString kFull = QStringLiteral("Liste voll!");
const QString kTypeBoth =
    QStringLiteral("Für speichern muss man sowohl das Deutsch als das Fremdwort eintippen!");
const QString kNothingToRemove = QStringLiteral("Du har inte valt något ordpar att ta bort!!");
const QString kChoosePlace = QStringLiteral("Bitte platz für das einschiessen wählen!");
const QString kConfirmRemove = QStringLiteral("Posten entfernen");
const QString kConfirmInsert = QStringLiteral("Hier einschiessen");
// This text and the four after it go to the message line below the buttons, so they interrupt
// nothing; the refusals and questions above are shown in dialogs.
const QString kChangedElsewhere =
    QStringLiteral("Die Liste wurde von einem anderen Programm geändert und neu geladen.");
const QString kNothingRemoved = QStringLiteral(
    "Die Liste wurde inzwischen von einem anderen Programm geändert und neu geladen; nichts wurde entfernt.");
const QString kNothingInserted = QStringLiteral(
    "Die Liste wurde inzwischen von einem anderen Programm geändert und neu geladen; nichts wurde "
    "eingefügt.");
const QString kNothingChanged = QStringLiteral(
    "Die Liste wurde inzwischen von einem anderen Programm geändert und neu geladen; nichts wurde "
    "geändert.");
const QString kAppendedAtEnd = QStringLiteral(
    "Die Liste wurde inzwischen von einem anderen Programm geändert und neu geladen; das Paar steht am "
    "Ende.");

const QString kChangeTitle = QStringLiteral("Paar ändern");
const QString kExportTitle = QStringLiteral("Liste exportieren");
const QString kImportTitle = QStringLiteral("In diese Liste importieren");
const QString kSheetTitle = QStringLiteral("Als PDF speichern");
const QString kExamTitle = QStringLiteral("Prüfungsbogen als PDF");
const QString kExportFilters =
    QStringLiteral("KVTML (*.kvtml);;CSV (*.csv);;CSV für Excel (*.csv);;TSV (*.tsv)");
// Must stay letter for letter equal to its entry in kExportFilters: exportList compares the filter
// the dialog hands back with this text, and a difference would turn the Excel choice into an
// ordinary CSV export.
const QString kExcelFilter = QStringLiteral("CSV für Excel (*.csv)");
const QString kImportFilters =
    QStringLiteral("Wortlisten (*.kvtml *.xml *.csv *.tsv *.txt *.apkg *.colpkg);;Alle Dateien (*)");
const QString kPdfFilters = QStringLiteral("PDF (*.pdf)");

QAction* menuEntry(QMenu* menu, const char* name, const QString& text)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QLineEdit* wordEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint,
                    const QString& accessibleName)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    e->setFont(look::pairFont());
    // This limits characters as they are typed, while the file's limit counts encoded bytes, so
    // storedWord still cuts after encoding.
    e->setMaxLength(word_lists::kWordLength);
    e->setToolTip(hint);
    e->setAccessibleName(accessibleName);
    return e;
}

}  // namespace

ListEditor::ListEditor(QWidget* parent) : Screen(look::colour::editor, parent)
{
    setObjectName(QStringLiteral("TForm3"));
    // The shape comes first so that it lies behind the heading as its frame.
    headingFrame_ = look::shape(this, "Shape1", {23, 15, 739, 26});
    heading_ = look::label(this, "lblKAPITEL", {24, 16, 737, 24}, QStringLiteral("lblKAPITEL"),
                           look::wordFont(), look::colour::wrong);
    nativeEdit_ = wordEdit(this, "edtSVE", {24, 48, 340, 29}, QStringLiteral("svenska"),
                           QStringLiteral("Deutsches Wort"));
    foreignEdit_ = wordEdit(this, "edtFOR", {421, 48, 340, 29}, QStringLiteral("språk ett"),
                            QStringLiteral("Fremdwort"));
    nativeLabel_ = look::label(this, "lblSVENSKA", {24, 83, 0, 0}, QStringLiteral(" Deutsch  "),
                               look::font(look::Face::Verdana, 15), look::colour::wrong);
    // The label starts with a size of 0 by 0 and takes its real size from its text here;
    // aboutToShow does the same for the language label whenever its text changes.
    nativeLabel_->adjustSize();
    languageLabel_ = look::label(this, "lblSsprak", {421, 83, 0, 0}, QStringLiteral("Annat språk"),
                                 look::font(look::Face::Verdana, 15), look::colour::wrong);
    languageLabel_->adjustSize();
    // In the room between the two fields: the word as typed, to check it.
    hear_ = new HearButton(this, {366, 48, 53, 29}, [this] { return spokenLanguage(); });
    // typedWord gives the encoded and cut form, so the button gets the word as a save would store
    // it, not the raw text of the field.
    connect(foreignEdit_, &QLineEdit::textChanged, hear_,
            [this] { hear_->setWord(typedWord(foreignEdit_)); });

    // The buttons are children of this panel, so their positions count from its corner: 8, 152,
    // 296, 440 and 584, in steps of 144. The last ends at 584 + 140 = 724, which leaves the same
    // margin of 8 in the width of 732.
    buttonPanel_ = look::panel(this, "Panel1", {24, 448, 732, 105}, look::colour::wrong);
    saveButton_ = look::button(buttonPanel_, "buttSPARA", {8, 8, 140, 87}, QStringLiteral("&Speichern"));
    removeButton_ = look::button(buttonPanel_, "buttTABORT", {152, 8, 140, 87}, QStringLiteral("&Entfernen"));
    insertButton_ =
        look::button(buttonPanel_, "buttINSERT", {296, 8, 140, 87}, QStringLiteral("E&inschiessen"));
    menuButton_ = look::button(buttonPanel_, "bitbuttMENY", {440, 8, 140, 87}, QStringLiteral("&Menü"),
                               look::buttonFont(), look::menuGlyph());
    exitButton_ = look::button(buttonPanel_, "buttEXIT", {584, 8, 140, 87}, QStringLiteral("&Beenden"));

    list_ = new WordListView(this, "ListBox1", {24, 112, 732, 323}, QStringLiteral("Wortpaare der Liste"));
    // The one free strip, below the buttons: the designed controls keep their places.
    message_ = look::label(this, "lblMELDUNG", {24, 555, 732, 16}, QString(), look::screenFont());
    message_->setAccessibleDescription(QStringLiteral("Meldung"));

    // Each call places its second control right behind its first, so the calls must follow the
    // chain from front to back; a new control needs a link on both sides.
    setTabOrder(nativeEdit_, foreignEdit_);
    setTabOrder(foreignEdit_, saveButton_);
    setTabOrder(saveButton_, removeButton_);
    setTabOrder(removeButton_, insertButton_);
    setTabOrder(insertButton_, menuButton_);
    setTabOrder(menuButton_, exitButton_);
    setTabOrder(exitButton_, list_);

    keyFilter_ = new BracketKeyFilter(this);
    keyFilter_->watch(nativeEdit_);
    keyFilter_->watch(foreignEdit_);
    keyFilter_->watch(list_);

    listMenu_ = new QMenu(this);
    listMenu_->setObjectName(QStringLiteral("listMenu"));
    listMenu_->setAccessibleName(QStringLiteral("Liste: Export, Import, PDF"));
    // The mnemonics reach each entry with one key; the texts stay as shown.
    exportAction_ = menuEntry(listMenu_, "exportAction", QStringLiteral("Liste &exportieren…"));
    importAction_ = menuEntry(listMenu_, "importAction", QStringLiteral("In diese Liste &importieren…"));
    sheetAction_ = menuEntry(listMenu_, "sheetAction", QStringLiteral("Als &PDF speichern…"));
    examAction_ = menuEntry(listMenu_, "examAction", QStringLiteral("Prüfungs&bogen als PDF…"));
    changeAction_ = menuEntry(listMenu_, "changeAction", QStringLiteral("Paar ä&ndern…"));
    connect(exportAction_, &QAction::triggered, this, guarded([this] { exportList(); }));
    connect(importAction_, &QAction::triggered, this, guarded([this] { importIntoList(); }));
    connect(sheetAction_, &QAction::triggered, this, guarded([this] { saveSheet(false); }));
    connect(examAction_, &QAction::triggered, this, guarded([this] { saveSheet(true); }));
    connect(changeAction_, &QAction::triggered, this, guarded([this] { changePair(); }));
    // A typo is corrected where it stands: double-click, F2 or the menu entry.
    connect(list_, &QListWidget::itemDoubleClicked, this, guarded([this] { changePair(); }));
    // Both need the filter: key presses arrive at the list itself, mouse events over its lines at
    // its viewport.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    lastFolder_ = QDir::homePath();

    setDefaultButton(saveButton_);
    onClick(saveButton_, [this] { savePair(); });
    onClick(removeButton_, [this] { removePair(); });
    onClick(insertButton_, [this] { insertPair(); });
    onClick(menuButton_, [this] { toMenu(); });
    onClick(exitButton_, [this] { confirmExit(); });
}

int ListEditor::language() const
{
    return selection().language;
}

int ListEditor::list() const
{
    return selection().list();
}

// The word_lists calls take this 1-based position as it is, while shown_ and the rows of list_
// need it less one: the first line has row 0 and position 1.
int ListEditor::selectedPosition() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? 0 : list_->row(selected.first()) + 1;
}

// A position outside the list is ignored, and callers rely on that: aboutToShow passes 0 for an
// empty list, showChangedList passes 0 when the picked pair is gone, and removePair may pass a
// position just past the new end.
void ListEditor::selectLine(int position)
{
    if (position < 1 || position > list_->count())
        return;
    list_->setCurrentRow(position - 1);
    list_->scrollToItem(list_->item(position - 1));
}

// Adds to the widget and to shown_ together, so that row i of the list is shown_[i]; selections
// are turned into pairs by that rule. pairCount_ is left to the caller.
void ListEditor::appendLine(const QByteArray& native, const QByteArray& foreign)
{
    list_->addItem(cp1252::decode(list_line::build(native, foreign)));
    shown_.append({native, foreign});
}

// Rebuilds the lines, shown_, pairCount_ and the heading from the file. Nothing is selected
// afterwards and the buttons are untouched, so callers set both, in that order, once the new count
// is known.
void ListEditor::listReload()
{
    // Cleared before the file is opened, so that a failing open never leaves
    // the pairs of another list on show.
    list_->clear();
    shown_.clear();
    const word_lists::WordList shown = word_lists::read(folder(), language(), list());
    pairCount_ = int(shown.pairs.size());
    listName_ = shown.name;
    // The name as the file has it: an import into this list may have named it.
    showHeading();
    for (const word_lists::Pair& pair : shown.pairs)
        appendLine(pair.native, pair.foreign);
}

void ListEditor::showHeading()
{
    heading_->setText(cp1252::decode(" " + selection().languageName + ": " + listName_));
}

// An empty list allows only saving, since removing and inserting need a line to refer to. A list
// of kMaxPairs allows only removing, and anything between allows all three.
void ListEditor::enableChanges(int count)
{
    saveButton_->setEnabled(count < word_lists::kMaxPairs);
    removeButton_->setEnabled(count >= 1);
    insertButton_->setEnabled(count >= 1 && count < word_lists::kMaxPairs);
}

// Moves the focus as well as setting the buttons, so a caller that wants the focus elsewhere must
// move it afterwards, as removePair and importFile do. showChangedList uses enableChanges instead,
// because it has to keep the user's focus.
void ListEditor::applyButtonState(int count)
{
    enableChanges(count);
    if (count < word_lists::kMaxPairs)
        moveFocus(nativeEdit_);
}

// The picked pair is copied out before the reload, because listReload empties shown_. It is then
// looked for by its words, since its line number may have shifted.
void ListEditor::showChangedList(const QString& message)
{
    const int row = selectedPosition();
    const std::optional<word_lists::Pair> picked =
        row >= 1 && row <= shown_.size() ? std::optional(shown_[row - 1]) : std::nullopt;
    // Noted before the buttons change, because disabling a focused button makes Qt pass the focus
    // on. If the last pair has vanished, for example, the remove button is disabled and the focus
    // goes to the native word instead.
    QWidget* focus = focusWidget();
    listReload();
    enableChanges(pairCount_);
    if (picked) {
        // The same pair, the one nearest its old line where it stands twice.
        int best = 0;
        for (int k = 1; k <= shown_.size(); ++k)
            if (shown_[k - 1] == *picked && (best == 0 || std::abs(k - row) < std::abs(best - row)))
                best = k;
        selectLine(best);
    }
    if (focus && focus->isEnabled())
        moveFocus(focus);
    else if (pairCount_ < word_lists::kMaxPairs)
        moveFocus(nativeEdit_);
    else
        moveFocus(list_);
    message_->setText(message);
}

// Reads into a local value first, so a failing read leaves the screen as it was.
void ListEditor::filesChanged()
{
    word_lists::WordList now;
    try {
        now = word_lists::read(folder(), language(), list(), Access::ReadOnly);
    } catch (const std::exception&) {
        // A file gone or damaged is told by the next change or show, not by a watch.
        return;
    }
    if (now.name != listName_) {
        // Renamed elsewhere: the heading says so at once; the selection is the main menu's to change.
        listName_ = now.name;
        showHeading();
    }
    // A change in another list, or one that leaves these pairs equal, stops here: the selection
    // and the message line are not disturbed.
    if (now.pairs != shown_)
        showChangedList(kChangedElsewhere);
}

QByteArray ListEditor::typedWord(const QLineEdit* edit) const
{
    return storedWord(edit->text());
}

// Encoding comes before cutting because the limit is in stored bytes. The words from the fields
// and those from the correction dialog both pass through here, so they are stored under the same
// rule.
QByteArray ListEditor::storedWord(const QString& text)
{
    return word_lists::cutWord(cp1252::encode(text));
}

void ListEditor::clearEdits()
{
    nativeEdit_->clear();
    foreignEdit_->clear();
}

void ListEditor::refuseFull()
{
    Dialogs::get().message(kFull);
    clearEdits();
    moveFocus(nativeEdit_);
}

// Tests against the count last known here, which spares the user a useless attempt; the file may
// have grown since, so savePair and insertPair still handle a Full result. Fullness is tested
// first because typing the lacking word would not help then.
bool ListEditor::typedPairAccepted()
{
    if (pairCount_ >= word_lists::kMaxCount) {
        refuseFull();
        return false;
    }
    if (nativeEdit_->text().isEmpty() || foreignEdit_->text().isEmpty()) {
        Dialogs::get().message(kTypeBoth);
        moveFocus(nativeEdit_);
        return false;
    }
    return true;
}

// The button state is set before the last line is selected, and both need the count that
// listReload has just read. Words left in the fields from an earlier visit are dropped.
void ListEditor::aboutToShow()
{
    heading_->setText(listHeading());
    // The language's name, the foreign word's label, keeps the size of its text.
    languageLabel_->setText(cp1252::decode(" " + selection().languageName + " "));
    languageLabel_->adjustSize();
    listReload();
    applyButtonState(pairCount_);
    selectLine(pairCount_);
    clearEdits();
    message_->clear();
}

void ListEditor::savePair()
{
    if (!typedPairAccepted())
        return;
    const word_lists::Pair pair{typedWord(nativeEdit_), typedWord(foreignEdit_)};
    // The count in the file is the one written at; when the file was changed
    // behind our back it may already be full.
    const word_lists::Change change = word_lists::append(folder(), language(), list(), pair);
    if (change.result == word_lists::Change::Result::Full) {
        refuseFull();
        return;
    }
    const bool inStep = change.countBefore == pairCount_;
    const int n = change.countAfter;
    pairCount_ = n;
    // In step, one added line brings the screen level with the file and spares a full reload.
    if (inStep) {
        appendLine(pair.native, pair.foreign);
        message_->clear();
    } else {
        // The list on show was not the one in the file: the pair went behind the file's last.
        listReload();
        message_->setText(kAppendedAtEnd);
    }
    clearEdits();
    moveFocus(nativeEdit_);
    applyButtonState(n);
    selectLine(n);
}

void ListEditor::removePair()
{
    const int k = selectedPosition();
    if (k == 0) {
        Dialogs::get().message(kNothingToRemove);
        moveFocus(list_);
        return;
    }
    // The pairs as they were when the line was picked: the box lets the event loop run.
    const QList<word_lists::Pair> picked = shown_;
    if (!Dialogs::get().confirm(kConfirmRemove)) {
        moveFocus(list_);
        return;
    }
    // The line picked is the file's only while the file has the pairs on show;
    // otherwise another program changed them, and nothing is removed.
    const word_lists::Change change = word_lists::remove(folder(), language(), list(), k, picked);
    // showChangedList may leave the focus on a button or a word field, so it is moved to the list
    // afterwards, where the user has to pick again.
    if (change.result == word_lists::Change::Result::Changed) {
        showChangedList(kNothingRemoved);
        moveFocus(list_);
        return;
    }
    clearEdits();
    message_->clear();
    listReload();
    const int n = pairCount_;
    // This may move the focus to the native word; the last line of the method brings it back to
    // the list, so that several pairs can be removed in a row.
    applyButtonState(n);
    if (n >= 1 && n < word_lists::kMaxPairs)
        selectLine(k);
    moveFocus(list_);
}

void ListEditor::insertPair()
{
    if (!typedPairAccepted())
        return;
    // The position is taken before the question and belongs to the copy made below, not to
    // whatever is selected once the question is answered.
    const int k = selectedPosition();
    if (k == 0) {
        Dialogs::get().message(kChoosePlace);
        moveFocus(list_);
        return;
    }
    // The pairs as they were when the place was picked: the box lets the event loop run.
    const QList<word_lists::Pair> picked = shown_;
    if (!Dialogs::get().confirm(kConfirmInsert))
        return;
    const word_lists::Pair pair{typedWord(nativeEdit_), typedWord(foreignEdit_)};
    const word_lists::Change change = word_lists::insert(folder(), language(), list(), k, pair, picked);
    if (change.result == word_lists::Change::Result::Changed) {
        // The typed words stay, to be put in again at a place picked anew.
        showChangedList(kNothingInserted);
        moveFocus(list_);
        return;
    }
    if (change.result == word_lists::Change::Result::Full) {
        refuseFull();
        return;
    }
    pairCount_ = change.countAfter;
    clearEdits();
    message_->clear();
    listReload();
    applyButtonState(pairCount_);
    // The position comes from the result, after listReload has dropped the old selection and the
    // new line exists.
    selectLine(change.position);
}

// Reached by double-click, F2 and the menu entry. The first two can come with nothing selected, so
// that case returns quietly.
void ListEditor::changePair()
{
    const int k = selectedPosition();
    if (k == 0 || k > shown_.size())
        return;
    // The pairs as they were when the line was picked: the dialog lets the event loop run.
    const QList<word_lists::Pair> picked = shown_;
    // Refers to the local copy, not to shown_: a reload while the dialog is open empties shown_,
    // and a reference into it would dangle.
    const word_lists::Pair& old = picked[k - 1];
    const std::optional<PairWords> words =
        Dialogs::get().pairWords(kChangeTitle, cp1252::decode(selection().languageName),
                                 {cp1252::decode(old.native), cp1252::decode(old.foreign)});
    if (!words) {
        moveFocus(list_);
        return;
    }
    if (words->native.isEmpty() || words->foreign.isEmpty()) {
        Dialogs::get().message(kTypeBoth);
        moveFocus(list_);
        return;
    }
    const word_lists::Pair pair{storedWord(words->native), storedWord(words->foreign)};
    const word_lists::Change change = word_lists::replace(folder(), language(), list(), k, pair, picked);
    if (change.result != word_lists::Change::Result::Done) {
        showChangedList(kNothingChanged);
        moveFocus(list_);
        return;
    }
    // The pair is replaced in shown_ and in its line without a reload. Both must change: if shown_
    // kept the old words, the next filesChanged would take this correction for one made by another
    // program.
    shown_[k - 1] = pair;
    list_->item(k - 1)->setText(cp1252::decode(list_line::build(pair.native, pair.foreign)));
    message_->clear();
    selectLine(k);
    moveFocus(list_);
}

void ListEditor::toMenu()
{
    nav->handOver(ScreenId::MainMenu);
}

void ListEditor::confirmExit()
{
    nav->exitConfirmation();
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        // Any reason other than the mouse counts as the keyboard; the menu then opens at the
        // selected line instead of at the pointer.
        openListMenu(e->globalPos(), e->reason() != QContextMenuEvent::Mouse);
        return true;
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        // Some platforms turn the Menu key into a context-menu event of their own,
        // which opens the menu before this key press arrives (it then goes to the menu).
        if (shiftF10 || key->key() == Qt::Key_Menu) {
            openListMenu({}, true);
            return true;
        }
        // Runs through runGuarded because this is called straight from Qt's event handling, and
        // the reads and writes behind changePair can throw.
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
            runGuarded([this] { changePair(); });
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// The entries are set anew at each opening, since pairs and selection change in between. Importing
// stays possible for an empty list, while the other entries need pairs, and correcting needs a
// selected line too.
void ListEditor::openListMenu(const QPoint& globalPos, bool byKeyboard)
{
    const bool hasPairs = pairCount_ > 0;
    exportAction_->setEnabled(hasPairs);
    sheetAction_->setEnabled(hasPairs);
    examAction_->setEnabled(hasPairs);
    changeAction_->setEnabled(hasPairs && selectedPosition() > 0);
    QPoint at = globalPos;
    if (byKeyboard) {
        // Below the selected line, or at the list's top when none is selected.
        const QListWidgetItem* current = list_->currentItem();
        const QRect line = current ? list_->visualItemRect(current) : QRect();
        const QRect inside = list_->viewport()->rect();
        // Item rectangles are in viewport coordinates, hence the mapping from the viewport. A line
        // at x 0, y 40 and 20 high has its bottom left at (0, 59), so the menu opens at (8, 59). A
        // line scrolled out of view does not meet the viewport, and the top left corner is used.
        at = list_->viewport()->mapToGlobal(
            line.isValid() && inside.intersects(line) ? line.bottomLeft() + QPoint(8, 0) : inside.topLeft());
    }
    listMenu_->popup(at);
    // popup returns at once, so the first usable entry can be marked with the menu already open,
    // and the arrow keys go on from there.
    if (byKeyboard)
        listMenu_->setActiveAction(hasPairs ? exportAction_ : importAction_);
}

QString ListEditor::suggestedPath(const QString& suffix) const
{
    // The list's name, without what a file name cannot hold.
    QString name = cp1252::decode(listName_).trimmed();
    // Slashes would be read as folders: "Kapitel 1/2" becomes "Kapitel 1_2".
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    // A name with a leading dot would make a hidden file on Unix systems. Such a name, or an empty
    // one, gives way to the list's number, as in "Liste 3.kvtml".
    if (name.isEmpty() || name.startsWith(u'.'))
        name = QStringLiteral("Liste %1").arg(list());
    return QDir(lastFolder_).filePath(name + suffix);
}

void ListEditor::rememberFolder(const QString& path)
{
    lastFolder_ = QFileInfo(path).absolutePath();
}

void ListEditor::exportList()
{
    QString filter;
    const std::optional<QString> path = Dialogs::get().saveFile(
        kExportTitle, suggestedPath(QStringLiteral(".kvtml")), kExportFilters, &filter);
    if (!path)
        return;
    rememberFolder(*path);
    // Two filters share ".csv": the chosen one tells them apart.
    const exchange::ExportRequest request{
        language(), list(),
        filter == kExcelFilter ? exchange::Format::CsvExcel : exchange::formatForFile(*path)};
    // The export is built completely in memory before anything is written, so a failed export does
    // not touch the chosen file.
    const exchange::ExportResult out = exchange::exportWords(folder(), request);
    if (!out.ok) {
        Dialogs::get().error(out.message);
        return;
    }
    // saveFile answers with the text of the failure; an empty text means that the file was
    // written.
    if (const QString failure = exchange::saveFile(folder(), *path, out.bytes); !failure.isEmpty()) {
        Dialogs::get().error(failure);
        return;
    }
    // What was written and where; a word the file holds differently from the list is said too.
    const QString written = exchange::exportedLine(request, out, *path);
    if (out.report.isEmpty())
        Dialogs::get().information(written);
    else
        Dialogs::get().report(kExportTitle, written + QStringLiteral(" Einige Wörter sind verändert:"),
                              out.report, false);
}

void ListEditor::importIntoList()
{
    const std::optional<QString> path = Dialogs::get().openFile(kImportTitle, lastFolder_, kImportFilters);
    if (!path)
        return;
    importFile(*path);
}

// Cancelling leaves the screen as it is. A refusal and a finished import both go on to the reload
// and the report, and only Refusal is turned into a report here; other exceptions pass to the
// caller. Words typed in the two fields are kept.
void ListEditor::importFile(const QString& path)
{
    rememberFolder(path);
    exchange::ImportResult result;
    try {
        // The file is read once, and the same bytes serve the check, the dialog and the import, so
        // a change to it while the dialog is open cannot alter what is imported.
        const QByteArray bytes = exchange::readImportFile(path);
        // A file that cannot be read as it stands needs no dialog: the report says why.
        exchange::previewBytes(bytes, QFileInfo(path).fileName());
        const std::optional<exchange::ImportRequest> request = askImport(path, bytes);
        if (!request)
            return;
        result = exchange::importBytes(folder(), bytes, QFileInfo(path).fileName(), *request);
    } catch (const exchange::Refusal& e) {
        // A status other than Done also makes the last argument of the report below true.
        result.status = exchange::ImportResult::Status::Invalid;
        result.message = e.message();
    }
    // The list as it now is, before the report is read over it.
    listReload();
    applyButtonState(pairCount_);
    selectLine(pairCount_);
    moveFocus(list_);
    Dialogs::get().report(kImportTitle, result.message, result.report,
                          result.status != exchange::ImportResult::Status::Done);
}

// Gathers what the dialog needs without writing. The pairs are read afresh from the file rather
// than taken from shown_, so the offer rests on the list as stored at that moment.
std::optional<exchange::ImportRequest> ListEditor::askImport(const QString& path, const QByteArray& bytes)
{
    ImportOffer offer;
    offer.path = path;
    offer.bytes = bytes;
    offer.language = language();
    offer.openList = list();
    offer.openListName = listName_;
    offer.headers = folder().headers(language(), Access::ReadOnly);
    offer.openPairs = word_lists::read(folder(), language(), list(), Access::ReadOnly).pairs;
    const std::optional<ImportChoice> choice = Dialogs::get().importChoice(offer);
    if (!choice)
        return std::nullopt;
    return importRequest(*choice, language(), list());
}

void ListEditor::saveSheet(bool exam)
{
    const QString title = exam ? kExamTitle : kSheetTitle;
    exchange::SheetRequest request;
    request.language = language();
    request.list = list();
    request.exam = exam;
    // Only the exam sheet asks for shuffling and direction; the plain sheet keeps the defaults of
    // SheetRequest. Cancelling either dialog ends here, before a sheet is made or a file written.
    if (exam) {
        const std::optional<SheetOptions> options = Dialogs::get().sheetOptions(title);
        if (!options)
            return;
        request.shuffle = options->shuffle;
        request.reverse = options->reverse;
    }
    const std::optional<QString> path = Dialogs::get().saveFile(
        title, suggestedPath(exam ? QStringLiteral(" (Prüfung).pdf") : QStringLiteral(".pdf")), kPdfFilters);
    if (!path)
        return;
    rememberFolder(*path);
    const exchange::SheetResult sheet = exchange::makeSheet(folder(), request);
    if (!sheet.ok) {
        Dialogs::get().error(sheet.message);
        return;
    }
    if (const QString failure = exchange::saveFile(folder(), *path, sheet.pdf); !failure.isEmpty()) {
        Dialogs::get().error(failure);
        return;
    }
    Dialogs::get().information(exchange::sheetLine(request, sheet, *path));
}
