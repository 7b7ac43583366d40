/*
 * Lets the user settle how a picked file is read and where its words go, and shows the effect
 * before anything is imported. refresh() reads the bytes again with the sides and header chosen so
 * far, refills the widgets from the result and ends in updateTarget(), which plans the placement
 * and decides whether the import button is enabled. choice() turns the widgets into the answer,
 * both for that plan and for the caller after exec(). The flags sidesChosen_, headerChosen_ and
 * skipChosen_ part what the user set from what refresh() filled in. Because refresh() writes to
 * widgets whose signals lead back to it, those writes are made with signals blocked.
 */
#include "common/import_dialog.h"

#include "exchange/placement.h"
#include "exchange/words.h"
#include "model/cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// As many pairs as show whether the sides are right.
constexpr int kPreviewRows = 5;

// Returns the widget with its own type, so that it can be created, named and stored in one
// expression.
template <class W>
W* named(W* w, const char* objectName, const QString& accessibleName)
{
    w->setObjectName(QString::fromLatin1(objectName));
    w->setAccessibleName(accessibleName);
    return w;
}

}  // namespace

// Builds all widgets first, connects them after that and calls refresh() last. Initial values set
// before the connections therefore run no handler and do not count as the user's choice, and
// refresh() finds each widget it fills.
ImportDialog::ImportDialog(const ImportOffer& offer, QWidget* parent) : QDialog(parent), offer_(offer)
{
    setObjectName(QStringLiteral("ImportDialog"));
    const QString fileName = QFileInfo(offer.path).fileName();
    setWindowTitle(QStringLiteral("Importieren: %1").arg(fileName));
    auto* layout = new QVBoxLayout(this);

    // Labels keep their text as their accessible name: a screen reader reads what is shown.
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName(QStringLiteral("fileLabel"));
    fileLabel_->setWordWrap(true);
    layout->addWidget(fileLabel_);

    auto* lessonsLabel = new QLabel(QStringLiteral("&Lektionen der Datei:"), this);
    lessons_ = named(new QListWidget(this), "lessons", QStringLiteral("Lektionen der Datei"));
    lessons_->setMinimumHeight(90);
    lessonsLabel->setBuddy(lessons_);
    layout->addWidget(lessonsLabel);
    layout->addWidget(lessons_, 1);

    auto* sides = new QGroupBox(QStringLiteral("Seiten"), this);
    auto* sidesGrid = new QGridLayout(sides);
    native_ = named(new QComboBox(sides), "nativeSide", QStringLiteral("Deutsche Seite"));
    foreign_ = named(new QComboBox(sides), "foreignSide", QStringLiteral("Fremdsprachige Seite"));
    auto* nativeLabel = new QLabel(QStringLiteral("&Deutsch:"), sides);
    auto* foreignLabel = new QLabel(QStringLiteral("&Fremdsprache:"), sides);
    nativeLabel->setBuddy(native_);
    foreignLabel->setBuddy(foreign_);
    swap_ = named(new QPushButton(QStringLiteral("Seiten &tauschen"), sides), "swapSides",
                  QStringLiteral("Seiten tauschen"));
    // A push button in a dialog is normally autoDefault and would take Enter while it has the
    // focus. Switched off, Enter stays with the import button.
    swap_->setAutoDefault(false);
    sidesGrid->addWidget(nativeLabel, 0, 0);
    sidesGrid->addWidget(native_, 0, 1);
    sidesGrid->addWidget(foreignLabel, 1, 0);
    sidesGrid->addWidget(foreign_, 1, 1);
    sidesGrid->addWidget(swap_, 0, 2, 2, 1);
    sidesGrid->setColumnStretch(1, 1);
    header_ = named(new QCheckBox(QStringLiteral("&Erste Zeile ist eine Kopfzeile"), sides), "headerRow",
                    QStringLiteral("Erste Zeile ist eine Kopfzeile"));
    sidesGrid->addWidget(header_, 2, 0, 1, 3);
    sidesNote_ = new QLabel(sides);
    sidesNote_->setObjectName(QStringLiteral("sidesNote"));
    sidesNote_->setWordWrap(true);
    sidesGrid->addWidget(sidesNote_, 3, 0, 1, 3);
    // A wrong guess of the German side shows here before OK, and the swap mends it.
    auto* previewLabel = new QLabel(QStringLiteral("&Vorschau, wie gespeichert:"), sides);
    preview_ = named(new QTableWidget(0, 2, sides), "preview",
                     QStringLiteral("Die ersten Paare, wie sie gespeichert werden"));
    preview_->setHorizontalHeaderLabels({QStringLiteral("Deutsch"), QStringLiteral("Fremdsprache")});
    preview_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    preview_->verticalHeader()->setVisible(false);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row height is fixed first because the table's height is computed from it: heading,
    // kPreviewRows rows, the frame on both sides and a little slack. With both scroll bars off, a
    // row beyond that height could not be reached.
    preview_->verticalHeader()->setDefaultSectionSize(preview_->fontMetrics().height() + 6);
    preview_->setFixedHeight(preview_->horizontalHeader()->sizeHint().height() +
                             kPreviewRows * preview_->verticalHeader()->defaultSectionSize() +
                             2 * preview_->frameWidth() + 4);
    previewLabel->setBuddy(preview_);
    sidesGrid->addWidget(previewLabel, 4, 0, 1, 3);
    sidesGrid->addWidget(preview_, 5, 0, 1, 3);
    layout->addWidget(sides);

    auto* target = new QGroupBox(QStringLiteral("Wohin"), this);
    auto* targetGrid = new QGridLayout(target);
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    // Switching either one toggles newLists_, so the single connection to it further down notices
    // both directions.
    newLists_ = named(new QRadioButton(QStringLiteral("In &neue Listen ab Liste"), target), "newLists",
                      QStringLiteral("In neue Listen ab Liste"));
    firstList_ = named(new QSpinBox(target), "firstList", QStringLiteral("Erste Liste"));
    firstList_->setRange(word_lists::kFirstList, word_lists::kLastList);
    // Proposes the first empty list. If there is none the box starts at kFirstList, and the plan
    // in updateTarget() tells whether the words fit there.
    firstList_->setValue(exchange::firstEmptyList(offer.headers).value_or(word_lists::kFirstList));
    append_ = named(new QRadioButton(QStringLiteral("An die offene Liste &anhängen: Liste %1 %2")
                                         .arg(offer.openList)
                                         .arg(exchange::quoted(cp1252::decode(offer.openListName))),
                                     target),
                    "appendToOpen", QStringLiteral("An die offene Liste anhängen"));
    (offer.newListsFirst ? newLists_ : append_)->setChecked(true);
    targetGrid->addWidget(newLists_, 0, 0);
    targetGrid->addWidget(firstList_, 0, 1);
    targetGrid->addWidget(append_, 1, 0, 1, 3);
    targetGrid->setColumnStretch(2, 1);
    presentLabel_ = new QLabel(target);
    presentLabel_->setObjectName(QStringLiteral("presentWarning"));
    presentLabel_->setWordWrap(true);
    skipPresent_ =
        named(new QCheckBox(target), "skipPresent", QStringLiteral("Schon vorhandene Paare überspringen"));
    targetGrid->addWidget(presentLabel_, 2, 0, 1, 3);
    targetGrid->addWidget(skipPresent_, 3, 0, 1, 3);
    layout->addWidget(target);

    auto* notesLabel = new QLabel(QStringLiteral("&Hinweise:"), this);
    notes_ = named(new QPlainTextEdit(this), "notes", QStringLiteral("Hinweise zur Datei"));
    notes_->setReadOnly(true);
    // A long note breaks at the dialog's edge instead of hiding behind it.
    notes_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    notes_->setMinimumSize(520, 90);
    notesLabel->setBuddy(notes_);
    layout->addWidget(notesLabel);
    layout->addWidget(notes_, 1);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("outcome"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(problem_);

    buttons_ = new QDialogButtonBox(this);
    QPushButton* ok = buttons_->addButton(QStringLiteral("&Importieren"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("importButton"));
    ok->setDefault(true);
    QPushButton* cancel = buttons_->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);

    connect(swap_, &QPushButton::clicked, this, [this] { swapSides(); });
    // previous is the place the changed box had at the last refresh, counted from 0. With native
    // on 0 and foreign on 1, choosing 1 for native makes both equal, so foreign moves to 0 and the
    // sides have changed places.
    const auto sideChanged = [this](QComboBox* changed, QComboBox* other, int previous) {
        // Never the same language on both sides: the other one takes the old place.
        if (changed->currentIndex() == other->currentIndex()) {
            // Without the blocker the other box would report its change too and run this handler a
            // second time inside the first.
            const QSignalBlocker block(other);
            other->setCurrentIndex(previous);
        }
        sidesChosen_ = true;
        refresh();
    };
    // shownSides_ counts from 1 and the combo box from 0, hence the minus 1. It is read when the
    // signal arrives and still holds the old place, since refresh() updates it only afterwards.
    connect(native_, &QComboBox::currentIndexChanged, this,
            [this, sideChanged] { sideChanged(native_, foreign_, shownSides_.native - 1); });
    connect(foreign_, &QComboBox::currentIndexChanged, this,
            [this, sideChanged] { sideChanged(foreign_, native_, shownSides_.foreign - 1); });
    connect(header_, &QCheckBox::toggled, this, [this] {
        headerChosen_ = true;
        refresh();
    });
    connect(newLists_, &QRadioButton::toggled, this, [this] { updateTarget(); });
    connect(firstList_, &QSpinBox::valueChanged, this, [this] { updateTarget(); });
    connect(skipPresent_, &QCheckBox::toggled, this, [this] { updateTarget(); });
    // clicked comes only from the user, while toggled comes from setChecked as well. From here on
    // refresh() leaves the box as the user set it.
    connect(skipPresent_, &QCheckBox::clicked, this, [this] { skipChosen_ = true; });

    refresh();
    (append_->isChecked() ? append_ : newLists_)->setFocus();
}

void ImportDialog::refresh()
{
    // Sides counted from 1, or an empty value that leaves the decision to the reader. Before the
    // user has chosen, the combo boxes hold only the reader's own finding, which must not be
    // passed back as a choice.
    const exchange::Sides sides =
        sidesChosen_ ? exchange::Sides{native_->currentIndex() + 1, foreign_->currentIndex() + 1}
                     : exchange::Sides{};
    const std::optional<bool> header =
        headerChosen_ ? std::optional<bool>(header_->isChecked()) : std::nullopt;
    const QString fileName = QFileInfo(offer_.path).fileName();
    exchange::Preview preview;
    // A refused file does not close the dialog. The combo boxes and the header box keep their
    // state, so another choice there can start a new attempt.
    try {
        preview = exchange::previewBytes(offer_.bytes, fileName, sides, header);
        readable_ = true;
    } catch (const exchange::Refusal& e) {
        readable_ = false;
        problem_->setText(e.message());
        lessons_->clear();
        notes_->clear();
        sidesNote_->clear();
        // The old result is dropped before the table and target are redrawn, so no pairs of an
        // earlier reading stay on show. updateTarget() then sees readable_ false, disables the
        // import button and leaves the refusal's text in place.
        shown_ = {};
        showFirstPairs();
        present_ = 0;
        updateTarget();
        return;
    }

    fileLabel_->setText(QStringLiteral("Datei: %1 (%2)").arg(offer_.path, preview.format));
    {
        // The languages as the file names them; the header row may have renamed them.
        const QSignalBlocker blockNative(native_);
        // clear() and the first addItem() each change the current index. Unblocked, they would set
        // sidesChosen_ and call refresh() again from inside itself.
        const QSignalBlocker blockForeign(foreign_);
        native_->clear();
        foreign_->clear();
        const QString kind = preview.headerChoice ? QStringLiteral("Spalte") : QStringLiteral("Sprache");
        for (qsizetype i = 0; i < preview.languages.size(); ++i) {
            const QString name = preview.languages[i].trimmed();
            // Column 2 named "Englisch" reads "Spalte 2: Englisch", without a name just "Spalte
            // 2". The name is filled in last, so a "%1" inside it is not taken for a placeholder.
            const QString text = name.isEmpty() ? QStringLiteral("%1 %2").arg(kind).arg(i + 1)
                                                : QStringLiteral("%1 %2: %3").arg(kind).arg(i + 1).arg(name);
            native_->addItem(text);
            foreign_->addItem(text);
        }
        native_->setCurrentIndex(preview.sides.native - 1);
        foreign_->setCurrentIndex(preview.sides.foreign - 1);
        shownSides_ = preview.sides;  // the places the combo boxes fall back to
    }
    {
        // Ticking the box from here must not set headerChosen_, or the reader's finding would
        // become fixed as the user's wish.
        const QSignalBlocker block(header_);
        header_->setEnabled(preview.headerChoice);
        header_->setChecked(preview.headerRow);
    }

    lessons_->clear();
    for (const exchange::Lesson& l : preview.prepared.lessons)
        lessons_->addItem(
            QStringLiteral("%1: %2").arg(exchange::quoted(l.name), exchange::pairsText(l.pairs.size())));
    notes_->setPlainText(preview.prepared.report.join(u'\n'));
    // Counted anew on each reading, because swapped sides or a header row change which pairs match
    // those of the open list.
    present_ = exchange::presentCount(preview.prepared.lessons, offer_.openPairs);
    if (!skipChosen_) {
        // Skipped unless the user says otherwise: a file imported twice doubles nothing.
        const QSignalBlocker block(skipPresent_);
        skipPresent_->setChecked(present_ > 0);
    }
    // Must be set before the two calls below: showFirstPairs() draws from it and updateTarget()
    // plans with it.
    shown_ = preview.prepared;
    sidesNote_->setText(preview.sidesNote);
    sidesNote_->setVisible(!preview.sidesNote.isEmpty());
    showFirstPairs();
    problem_->clear();
    updateTarget();
}

void ImportDialog::showFirstPairs()
{
    // Starts from an empty table each time. The table owns the items given to it and deletes them
    // with their rows.
    preview_->setRowCount(0);
    for (const exchange::Lesson& l : std::as_const(shown_.lessons))
        for (const word_lists::Pair& p : l.pairs) {
            // The limit runs across lessons, and the return leaves both loops: lessons of 3 and 4
            // pairs show 3 and 2 rows.
            if (preview_->rowCount() == kPreviewRows)
                return;
            const int row = preview_->rowCount();
            preview_->insertRow(row);
            preview_->setItem(row, 0, new QTableWidgetItem(cp1252::decode(p.native)));
            preview_->setItem(row, 1, new QTableWidgetItem(cp1252::decode(p.foreign)));
        }
}

void ImportDialog::swapSides()
{
    // With fewer than two languages there is nothing to exchange.
    if (native_->count() < 2)
        return;
    const int n = native_->currentIndex();
    const int f = foreign_->currentIndex();
    {
        // Both boxes are blocked because halfway through they show the same language: from 0 and
        // 1, native goes to 1 while foreign is still 1. The change handler would take that for a
        // clash and step in. One refresh() afterwards covers both changes.
        const QSignalBlocker blockNative(native_);
        const QSignalBlocker blockForeign(foreign_);
        native_->setCurrentIndex(f);
        foreign_->setCurrentIndex(n);
    }
    sidesChosen_ = true;
    refresh();
}

// Brings the target widgets, the message and the import button in line with the current choice. It
// does not read the file again, so it is enough when only the target changes. The early returns go
// from the strongest obstacle down: unreadable file, no pairs, nothing left to add, no room.
void ImportDialog::updateTarget()
{
    const bool append = append_->isChecked();
    firstList_->setEnabled(!append);
    // The warning and its check box matter only when appending, since the matches were counted
    // against the open list.
    const bool warn = append && present_ > 0;
    presentLabel_->setVisible(warn);
    skipPresent_->setVisible(warn);
    presentLabel_->setText(
        present_ == 1
            ? QStringLiteral("Achtung: 1 Paar der Datei steht schon in Liste %1.").arg(offer_.openList)
            : QStringLiteral("Achtung: %1 Paare der Datei stehen schon in Liste %2.")
                  .arg(present_)
                  .arg(offer_.openList));
    skipPresent_->setText(QStringLiteral("Schon vorhandene Paare ü&berspringen (%1)").arg(present_));

    QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
    // The button was added with a text and a role, not as the standard Ok button, so button() does
    // not find it and the search goes by role. It is the only one with AcceptRole, and ok is used
    // only after this loop.
    for (QAbstractButton* b : buttons_->buttons())
        if (buttons_->buttonRole(b) == QDialogButtonBox::AcceptRole)
            ok = static_cast<QPushButton*>(b);
    if (!readable_) {
        ok->setEnabled(false);
        return;
    }
    if (shown_.pairs == 0) {
        problem_->setText(exchange::nothingToImport());
        ok->setEnabled(false);
        return;
    }
    // Where the words would go, and whether they fit: the importer's own plan.
    const exchange::ImportPlan planned = exchange::planImport(
        importRequest(choice(), offer_.language, offer_.openList), shown_, offer_.headers, offer_.openPairs);
    // Reached when the plan leaves no pair to add, for example when all of them are present and
    // skipped. Unlike the case of a file without pairs, the import button stays enabled.
    if (planned.nothingLeft()) {
        problem_->setText(QStringLiteral("Alle Paare der Datei stehen schon in der Liste."));
        ok->setEnabled(true);
        return;
    }
    // The plan was made from choice(), the same values the caller reads after OK, so the message
    // and the button speak of exactly what is set now. A plan that fits shows its notes in the
    // normal colour, one that does not shows the reason in red and blocks the import.
    const exchange::Plan& plan = planned.placed;
    problem_->setText(plan.fits ? plan.ahead.join(u'\n') : plan.noRoom);
    problem_->setStyleSheet(plan.fits ? QString() : QStringLiteral("color: #b00000"));
    ok->setEnabled(plan.fits);
}

// Reads the widgets as they stand and changes nothing. Sides and header are filled in only if the
// user touched them; otherwise they stay unset and the reader's finding holds. history keeps its
// default, as no widget here sets it.
ImportChoice ImportDialog::choice() const
{
    ImportChoice c;
    c.append = append_->isChecked();
    c.firstList = firstList_->value();
    if (sidesChosen_)
        c.sides = {native_->currentIndex() + 1, foreign_->currentIndex() + 1};
    // A header choice made earlier is dropped when the file as now read offers none, which shows
    // in the disabled box.
    if (headerChosen_ && header_->isEnabled())
        c.header = header_->isChecked();
    // The box can still be ticked while hidden, for example after switching to new lists, so its
    // state alone does not decide.
    c.skipPresent = c.append && present_ > 0 && skipPresent_->isChecked();
    return c;
}
