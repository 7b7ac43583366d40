#include "screens/list_editor.h"

#include "common/dialogs.h"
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

namespace {

const QString kFull = QStringLiteral("Liste voll!");
const QString kTypeBoth =
    QStringLiteral("Für speichern muss man sowohl das Deutsch als das Fremdwort eintippen!");
const QString kNothingToRemove = QStringLiteral("Du har inte valt något ordpar att ta bort!!");
const QString kChoosePlace = QStringLiteral("Bitte platz für das einschiessen wählen!");
const QString kConfirmRemove = QStringLiteral("Posten entfernen");
const QString kConfirmInsert = QStringLiteral("Hier einschiessen");

const QString kExportTitle = QStringLiteral("Liste exportieren");
const QString kImportTitle = QStringLiteral("In diese Liste importieren");
const QString kSheetTitle = QStringLiteral("Als PDF speichern");
const QString kExamTitle = QStringLiteral("Prüfungsbogen als PDF");
const QString kExportFilters =
    QStringLiteral("KVTML (*.kvtml);;CSV (*.csv);;CSV für Excel (*.csv);;TSV (*.tsv)");
const QString kExcelFilter = QStringLiteral("CSV für Excel (*.csv)");
const QString kImportFilters =
    QStringLiteral("Wortlisten (*.kvtml *.xml *.csv *.tsv *.txt);;Alle Dateien (*)");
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
    e->setMaxLength(word_lists::kWordLength);
    e->setToolTip(hint);
    e->setAccessibleName(accessibleName);
    return e;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : Screen(look::colour::editor, parent)
{
    setObjectName(QStringLiteral("TForm3"));
    // The shape comes first so that it lies behind the heading as its frame.
    Shape1 = look::shape(this, "Shape1", {23, 15, 739, 26});
    lblKAPITEL = look::label(this, "lblKAPITEL", {24, 16, 737, 24}, QStringLiteral("lblKAPITEL"),
                             look::wordFont(), look::colour::wrong);
    edtSVE = wordEdit(this, "edtSVE", {24, 48, 340, 29}, QStringLiteral("svenska"),
                      QStringLiteral("Deutsches Wort"));
    edtFOR = wordEdit(this, "edtFOR", {421, 48, 340, 29}, QStringLiteral("språk ett"),
                      QStringLiteral("Fremdwort"));
    lblSVENSKA = look::label(this, "lblSVENSKA", {24, 83, 0, 0}, QStringLiteral(" Deutsch  "),
                             look::font(look::Face::Verdana, 15), look::colour::wrong);
    lblSVENSKA->adjustSize();
    lblSsprak = look::label(this, "lblSsprak", {421, 83, 0, 0}, QStringLiteral("Annat språk"),
                            look::font(look::Face::Verdana, 15), look::colour::wrong);
    lblSsprak->adjustSize();

    Panel1 = look::panel(this, "Panel1", {24, 448, 732, 105}, look::colour::wrong);
    buttSPARA = look::button(Panel1, "buttSPARA", {8, 8, 140, 87}, QStringLiteral("&Speichern"));
    buttTABORT = look::button(Panel1, "buttTABORT", {152, 8, 140, 87}, QStringLiteral("&Entfernen"));
    buttINSERT = look::button(Panel1, "buttINSERT", {296, 8, 140, 87}, QStringLiteral("E&inschiessen"));
    bitbuttMENY = look::button(Panel1, "bitbuttMENY", {440, 8, 140, 87}, QStringLiteral("&Menü"),
                               look::buttonFont(), look::menuGlyph());
    buttEXIT = look::button(Panel1, "buttEXIT", {584, 8, 140, 87}, QStringLiteral("&Beenden"));

    ListBox1 = new WordListView(this, "ListBox1", {24, 112, 732, 323}, QStringLiteral("Wortpaare der Liste"));

    setTabOrder(edtSVE, edtFOR);
    setTabOrder(edtFOR, buttSPARA);
    setTabOrder(buttSPARA, buttTABORT);
    setTabOrder(buttTABORT, buttINSERT);
    setTabOrder(buttINSERT, bitbuttMENY);
    setTabOrder(bitbuttMENY, buttEXIT);
    setTabOrder(buttEXIT, ListBox1);

    keyFilter_ = new BracketKeyFilter(this);
    keyFilter_->watch(edtSVE);
    keyFilter_->watch(edtFOR);
    keyFilter_->watch(ListBox1);

    listMenu = new QMenu(this);
    listMenu->setObjectName(QStringLiteral("listMenu"));
    listMenu->setAccessibleName(QStringLiteral("Liste: Export, Import, PDF"));
    // The mnemonics reach each entry with one key; the texts stay as shown.
    exportAction = menuEntry(listMenu, "exportAction", QStringLiteral("Liste &exportieren…"));
    importAction = menuEntry(listMenu, "importAction", QStringLiteral("In diese Liste &importieren…"));
    sheetAction = menuEntry(listMenu, "sheetAction", QStringLiteral("Als &PDF speichern…"));
    examAction = menuEntry(listMenu, "examAction", QStringLiteral("Prüfungs&bogen als PDF…"));
    connect(exportAction, &QAction::triggered, this, guarded([this] { exportList(); }));
    connect(importAction, &QAction::triggered, this, guarded([this] { importIntoList(); }));
    connect(sheetAction, &QAction::triggered, this, guarded([this] { saveSheet(false); }));
    connect(examAction, &QAction::triggered, this, guarded([this] { saveSheet(true); }));
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);
    lastFolder_ = QDir::homePath();

    setDefaultButton(buttSPARA);
    onClick(buttSPARA, [this] { buttSPARAClick(); });
    onClick(buttTABORT, [this] { buttTABORTClick(); });
    onClick(buttINSERT, [this] { buttINSERTClick(); });
    onClick(bitbuttMENY, [this] { bitbuttMENYClick(); });
    onClick(buttEXIT, [this] { buttEXITClick(); });
}

int TForm3::language() const
{
    return selection().language;
}

int TForm3::list() const
{
    return selection().list();
}

int TForm3::selectedPosition() const
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? 0 : ListBox1->row(selected.first()) + 1;
}

void TForm3::selectLine(int position)
{
    if (position < 1 || position > ListBox1->count())
        return;
    ListBox1->setCurrentRow(position - 1);
    ListBox1->scrollToItem(ListBox1->item(position - 1));
}

void TForm3::appendLine(const QByteArray& native, const QByteArray& foreign)
{
    ListBox1->addItem(cp1252::decode(list_line::build(native, foreign)));
}

void TForm3::listReload()
{
    // Cleared before the file is opened, so that a failing open never leaves
    // the pairs of another list on show.
    ListBox1->clear();
    const word_lists::WordList shown = word_lists::read(folder(), language(), list());
    lblNTAL = int(shown.pairs.size());
    listName_ = shown.name;
    for (const word_lists::Pair& pair : shown.pairs)
        appendLine(pair.native, pair.foreign);
}

void TForm3::applyButtonState(int count)
{
    buttSPARA->setEnabled(count < word_lists::kMaxPairs);
    buttTABORT->setEnabled(count >= 1);
    buttINSERT->setEnabled(count >= 1 && count < word_lists::kMaxPairs);
    if (count < word_lists::kMaxPairs)
        moveFocus(edtSVE);
}

QByteArray TForm3::typedWord(const QLineEdit* edit) const
{
    return word_lists::cutWord(cp1252::encode(edit->text()));
}

void TForm3::clearEdits()
{
    edtSVE->clear();
    edtFOR->clear();
}

void TForm3::refuseFull()
{
    Dialogs::get().message(kFull);
    clearEdits();
    moveFocus(edtSVE);
}

bool TForm3::typedPairAccepted()
{
    if (lblNTAL >= word_lists::kMaxCount) {
        refuseFull();
        return false;
    }
    if (edtSVE->text().isEmpty() || edtFOR->text().isEmpty()) {
        Dialogs::get().message(kTypeBoth);
        moveFocus(edtSVE);
        return false;
    }
    return true;
}

void TForm3::FormShow()
{
    lblKAPITEL->setText(listHeading());
    // The language's name, the foreign word's label, keeps the size of its text.
    lblSsprak->setText(cp1252::decode(" " + selection().languageName + " "));
    lblSsprak->adjustSize();
    listReload();
    applyButtonState(lblNTAL);
    selectLine(lblNTAL);
    clearEdits();
}

void TForm3::buttSPARAClick()
{
    if (!typedPairAccepted())
        return;
    const word_lists::Pair pair{typedWord(edtSVE), typedWord(edtFOR)};
    // The count in the file is the one written at; when the file was changed
    // behind our back it may already be full.
    const word_lists::Change change = word_lists::append(folder(), language(), list(), pair);
    if (change.result == word_lists::Change::Result::Full) {
        refuseFull();
        return;
    }
    const bool inStep = change.countBefore == lblNTAL;
    const int n = change.countAfter;
    lblNTAL = n;
    if (inStep)
        appendLine(pair.native, pair.foreign);
    else
        listReload();  // the list on show was not the one in the file
    clearEdits();
    moveFocus(edtSVE);
    applyButtonState(n);
    selectLine(n);
}

void TForm3::buttTABORTClick()
{
    const int k = selectedPosition();
    if (k == 0) {
        Dialogs::get().message(kNothingToRemove);
        moveFocus(ListBox1);
        return;
    }
    if (!Dialogs::get().confirm(kConfirmRemove)) {
        moveFocus(ListBox1);
        return;
    }
    // A pair that is no longer in the file (changed behind our back) is not
    // removed; the list is only shown as it now is.
    if (word_lists::remove(folder(), language(), list(), k).result == word_lists::Change::Result::Done)
        clearEdits();
    listReload();
    const int n = lblNTAL;
    applyButtonState(n);
    if (n >= 1 && n < word_lists::kMaxPairs)
        selectLine(k);
    moveFocus(ListBox1);
}

void TForm3::buttINSERTClick()
{
    if (!typedPairAccepted())
        return;
    const int k = selectedPosition();
    if (k == 0) {
        Dialogs::get().message(kChoosePlace);
        moveFocus(ListBox1);
        return;
    }
    if (!Dialogs::get().confirm(kConfirmInsert))
        return;
    const word_lists::Pair pair{typedWord(edtSVE), typedWord(edtFOR)};
    const word_lists::Change change = word_lists::insert(folder(), language(), list(), k, pair);
    if (change.result == word_lists::Change::Result::Full) {
        refuseFull();
        return;
    }
    lblNTAL = change.countAfter;
    clearEdits();
    listReload();
    applyButtonState(lblNTAL);
    selectLine(change.position);
}

void TForm3::bitbuttMENYClick()
{
    nav->handOver(ScreenId::MainMenu);
}

void TForm3::buttEXITClick()
{
    nav->exitConfirmation();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        openListMenu(e->globalPos(), e->reason() != QContextMenuEvent::Mouse);
        return true;
    }
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        // Some platforms turn the Menu key into a context-menu event of their own,
        // which opens the menu before this key press arrives (it then goes to the menu).
        if (shiftF10 || key->key() == Qt::Key_Menu) {
            openListMenu({}, true);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void TForm3::openListMenu(const QPoint& globalPos, bool byKeyboard)
{
    const bool hasPairs = lblNTAL > 0;
    exportAction->setEnabled(hasPairs);
    sheetAction->setEnabled(hasPairs);
    examAction->setEnabled(hasPairs);
    QPoint at = globalPos;
    if (byKeyboard) {
        // Below the selected line, or at the list's top when none is selected.
        const QListWidgetItem* current = ListBox1->currentItem();
        const QRect line = current ? ListBox1->visualItemRect(current) : QRect();
        const QRect inside = ListBox1->viewport()->rect();
        at = ListBox1->viewport()->mapToGlobal(
            line.isValid() && inside.intersects(line) ? line.bottomLeft() + QPoint(8, 0) : inside.topLeft());
    }
    listMenu->popup(at);
    if (byKeyboard)
        listMenu->setActiveAction(hasPairs ? exportAction : importAction);
}

QString TForm3::suggestedPath(const QString& suffix) const
{
    // The list's name, without what a file name cannot hold.
    QString name = cp1252::decode(listName_).trimmed();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    if (name.isEmpty() || name.startsWith(u'.'))
        name = QStringLiteral("Liste %1").arg(list());
    return QDir(lastFolder_).filePath(name + suffix);
}

void TForm3::rememberFolder(const QString& path)
{
    lastFolder_ = QFileInfo(path).absolutePath();
}

void TForm3::exportList()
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
    const exchange::ExportResult out = exchange::exportWords(folder(), request);
    if (!out.ok) {
        Dialogs::get().error(out.message);
        return;
    }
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

void TForm3::importIntoList()
{
    const std::optional<QString> path = Dialogs::get().openFile(kImportTitle, lastFolder_, kImportFilters);
    if (!path)
        return;
    rememberFolder(*path);
    exchange::ImportResult result;
    try {
        const QByteArray bytes = exchange::readImportFile(*path);
        // A file that cannot be read as it stands needs no dialog: the report says why.
        exchange::previewBytes(bytes, QFileInfo(*path).fileName());
        const std::optional<exchange::ImportRequest> request = askImport(*path, bytes);
        if (!request)
            return;
        result = exchange::importBytes(folder(), bytes, QFileInfo(*path).fileName(), *request);
    } catch (const exchange::Refusal& e) {
        result.status = exchange::ImportResult::Status::Invalid;
        result.message = e.message();
    }
    // The list as it now is, before the report is read over it.
    listReload();
    applyButtonState(lblNTAL);
    selectLine(lblNTAL);
    moveFocus(ListBox1);
    Dialogs::get().report(kImportTitle, result.message, result.report,
                          result.status != exchange::ImportResult::Status::Done);
}

std::optional<exchange::ImportRequest> TForm3::askImport(const QString& path, const QByteArray& bytes)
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

void TForm3::saveSheet(bool exam)
{
    const QString title = exam ? kExamTitle : kSheetTitle;
    exchange::SheetRequest request;
    request.language = language();
    request.list = list();
    request.exam = exam;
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
