#include "screens/list_editor.h"

#include "common/dialogs.h"
#include "common/special_keys.h"
#include "model/list_line.h"
#include "common/look.h"
#include "model/selection.h"
#include "model/word_lists.h"
#include "store/cp1252.h"
#include "store/short_string.h"
#include "store/word_list_file.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

const QString kFull = QStringLiteral("Liste voll!");
const QString kTypeBoth =
    QStringLiteral("Für speichern muss man sowohl das Deutsch als das Fremdwort eintippen!");
const QString kNothingToRemove = QStringLiteral("Du har inte valt något ordpar att ta bort!!");
const QString kChoosePlace = QStringLiteral("Bitte platz für das einschiessen wählen!");
const QString kConfirmRemove = QStringLiteral("Posten entfernen");
const QString kConfirmInsert = QStringLiteral("Hier einschiessen");

// List lines are 21 pixels high, whatever the fallback font's own height.
class LineHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 21};
    }
};

QLineEdit* wordEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint,
                    const QString& accessibleName)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    e->setFont(look::wordFont());
    e->setMaxLength(short_string::kCapacity);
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

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(24, 112, 732, 323);
    ListBox1->setFont(look::wordFont());
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // a full line fits
    ListBox1->setItemDelegate(new LineHeight(ListBox1));
    ListBox1->setAccessibleName(QStringLiteral("Wortpaare der Liste"));

    setTabOrder(edtSVE, edtFOR);
    setTabOrder(edtFOR, buttSPARA);
    setTabOrder(buttSPARA, buttTABORT);
    setTabOrder(buttTABORT, buttINSERT);
    setTabOrder(buttINSERT, bitbuttMENY);
    setTabOrder(bitbuttMENY, buttEXIT);
    setTabOrder(buttEXIT, ListBox1);

    keyFilter_ = new SpecialKeyFilter(this);
    keyFilter_->watch(edtSVE);
    keyFilter_->watch(edtFOR);
    keyFilter_->watch(ListBox1);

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
    const word_lists::WordList shown = word_lists::read(language(), list());
    lblNTAL = int(shown.pairs.size());
    for (const word_lists::Pair& pair : shown.pairs)
        appendLine(pair.native, pair.foreign);
}

void TForm3::applyButtonState(int count)
{
    buttSPARA->setEnabled(count < word_list::kMaxPairs);
    buttTABORT->setEnabled(count >= 1);
    buttINSERT->setEnabled(count >= 1 && count < word_list::kMaxPairs);
    if (count < word_list::kMaxPairs)
        moveFocus(edtSVE);
}

QByteArray TForm3::typedWord(const QLineEdit* edit) const
{
    return short_string::cut(cp1252::encode(edit->text()));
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
    if (lblNTAL >= word_list::kMaxCount) {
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
    const word_lists::Change change = word_lists::append(language(), list(), pair);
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
    if (word_lists::remove(language(), list(), k).result == word_lists::Change::Result::Done)
        clearEdits();
    listReload();
    const int n = lblNTAL;
    applyButtonState(n);
    if (n >= 1 && n < word_list::kMaxPairs)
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
    const word_lists::Change change = word_lists::insert(language(), list(), k, pair);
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
