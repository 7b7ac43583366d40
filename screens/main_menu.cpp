#include "screens/main_menu.h"

#include "common/dialogs.h"
#include "common/look.h"
#include "common/word_list_view.h"
#include "model/list_choice.h"
#include "model/selection.h"
#include "model/word_lists.h"
#include "model/cp1252.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

const QString TForm2::kFailureCaption = QStringLiteral("Files missing? something is wrong");

namespace {

const QString kListCountTip = QStringLiteral("Anzahl gespeicherte Posten in der gewählte Liste.");
const QString kTotalTip = QStringLiteral("Anzahl gespeicherte Posten in der gewählte Sprache.");

QRadioButton* radio(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                    const QFont& font)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(font);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const QRect& geometry, const QString& title)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geometry);
    g->setFont(look::buttonFont());
    return g;
}

QLabel* count(QWidget* parent, const char* name, const QRect& geometry, const QString& tip)
{
    QLabel* l =
        look::label(parent, name, geometry, QStringLiteral("0"), look::buttonFont(), look::colour::count);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    return l;
}

// A name as a button caption: an ampersand in it is text, not an accelerator.
QString buttonText(const QByteArray& name)
{
    return cp1252::decode(name).replace(u'&', QStringLiteral("&&"));
}

}  // namespace

TForm2::TForm2(QWidget* parent) : Screen(look::colour::mainMenu, parent)
{
    setObjectName(QStringLiteral("TForm2"));
    const Selection unchanged;

    GroupBox1 = frame(this, "GroupBox1", {304, 55, 449, 145}, QStringLiteral("Listen"));
    look::setBackground(GroupBox1, look::colour::mainMenu);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(40, 40, 385, 29);
    ComboBox1->setFont(look::wordFont());
    ComboBox1->setEditable(false);
    ComboBox1->setMaxVisibleItems(15);
    ComboBox1->setItemDelegate(new LineHeightDelegate(ComboBox1));
    ComboBox1->setAccessibleName(QStringLiteral("Liste"));
    // On Linux the reader takes a combo box's name from its current line; the
    // description says what the line is.
    ComboBox1->setAccessibleDescription(QStringLiteral("Gewählte Liste"));
    look::shape(GroupBox1, "Shape1", {41, 79, 59, 20});
    lblNTALiKAP = count(GroupBox1, "lblNTALiKAP", {42, 80, 57, 18}, kListCountTip);
    // A label's accessible name would hide its number from the reader: the
    // number stays the name, the description says what it counts.
    lblNTALiKAP->setAccessibleDescription(QStringLiteral("Posten in der Liste"));
    look::shape(GroupBox1, "Shape2", {41, 103, 59, 20});
    lblTOTALANTAL = count(GroupBox1, "lblTOTALANTAL", {42, 104, 57, 18}, kTotalTip);
    lblTOTALANTAL->setAccessibleDescription(QStringLiteral("Posten in der Sprache"));
    QPalette navy = lblTOTALANTAL->palette();
    navy.setColor(QPalette::WindowText, look::colour::totalText);
    lblTOTALANTAL->setPalette(navy);
    buttKAPITEL = look::button(GroupBox1, "buttKAPITEL", {184, 88, 240, 40}, QStringLiteral("Ä&ndern..."));

    auto* panel2 = look::panel(this, "Panel2", {40, 56, 233, 97}, look::colour::allRight);
    bitbtnSAVE = look::button(panel2, "bitbtnSAVE", {24, 16, 180, 60}, QStringLiteral("&Speichern"),
                              look::buttonFont(), look::glyph(look::colour::editor));

    auto* panel3 = look::panel(this, "Panel3", {40, 168, 233, 265}, look::colour::allRight);
    buttLEARN = look::button(panel3, "buttLEARN", {24, 16, 180, 60}, QStringLiteral("&Zeigen"),
                             look::buttonFont(), look::glyph(look::colour::learning));
    buttREHEARSE = look::button(panel3, "buttREHEARSE", {24, 88, 180, 60}, QStringLiteral("&Abhören"),
                                look::buttonFont(), look::glyph(look::colour::rehearsal));
    optKAP = radio(panel3, "optKAP", {24, 176, 145, 25}, QStringLiteral("Liste"), look::buttonFont());
    optRANDOM =
        radio(panel3, "optRANDOM", {24, 208, 153, 33}, QStringLiteral("10 zufällige"), look::buttonFont());
    // Two groups of their own: radio buttons left to themselves would group
    // with every radio button below the screen.
    listChoice_ = new QButtonGroup(this);
    listChoice_->addButton(optKAP);
    listChoice_->addButton(optRANDOM);
    optKAP->setChecked(true);
    optKAP->setEnabled(false);
    optRANDOM->setEnabled(false);

    // The frame lies under the language buttons, which belong to the screen.
    RadioGroup2 = frame(this, "RadioGroup2", {304, 224, 449, 209}, QStringLiteral("Sprachen"));
    opt1 = radio(this, "opt1", {344, 256, 377, 41}, buttonText(unchanged.names[0]), look::wordFont());
    opt2 = radio(this, "opt2", {344, 296, 385, 33}, buttonText(unchanged.names[1]), look::wordFont());
    opt3 = radio(this, "opt3", {344, 328, 377, 41}, buttonText(unchanged.names[2]), look::wordFont());
    languages_ = new QButtonGroup(this);
    languages_->addButton(opt1);
    languages_->addButton(opt2);
    languages_->addButton(opt3);
    opt1->setChecked(true);
    buttSPRAK = look::button(this, "buttSPRAK", {488, 376, 240, 40}, QStringLiteral("Än&dern..."));

    auto* panel1 = look::panel(this, "Panel1", {40, 461, 721, 97}, look::colour::allRight);
    bitbutINFO = look::button(panel1, "bitbutINFO", {24, 16, 320, 60}, QStringLiteral("&Info"),
                              look::buttonFont(), look::glyph(look::colour::infoGlyph));
    buttEXIT = look::button(panel1, "buttEXIT", {376, 16, 320, 60}, QStringLiteral("&Beenden"));

    const QWidget* order[] = {bitbtnSAVE, buttLEARN, buttREHEARSE, optRANDOM, optKAP, ComboBox1, buttKAPITEL,
                              bitbutINFO, buttEXIT,  opt3,         opt2,      opt1,   buttSPRAK};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    // A language runs its selection only when its button becomes selected;
    // a click on the selected one changes nothing.
    const std::pair<QRadioButton*, int> languages[] = {{opt1, 1}, {opt2, 2}, {opt3, 3}};
    for (auto [button, n] : languages)
        connect(button, &QRadioButton::toggled, this, [this, n = n](bool selected) {
            if (selected)
                runGuarded([this, n] { languageSelection(n); });
        });
    // Only a pick by the user counts; lines set by the program do not.
    connect(ComboBox1, &QComboBox::activated, this,
            [this](int i) { runGuarded([this, i] { ComboBox1Change(i); }); });
    // Every change of the line shown, by the user or the program, is the selection's list name.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { changeSelection().listName = selectedListName(); });
    onClick(buttKAPITEL, [this] { buttKAPITELClick(); });
    onClick(buttSPRAK, [this] { buttSPRAKClick(); });
    onClick(bitbtnSAVE, [this] { bitbtnSAVEClick(); });
    onClick(buttLEARN, [this] { buttLEARNClick(); });
    onClick(buttREHEARSE, [this] { buttREHEARSEClick(); });
    onClick(bitbutINFO, [this] { leaveTo(ScreenId::Info); });
    onClick(buttEXIT, [this] { nav->exitConfirmation(); });
    lblNTALiKAP->installEventFilter(this);
    lblTOTALANTAL->installEventFilter(this);
    for (QButtonGroup* group : {listChoice_, languages_}) {
        tabStopOnSelected(group);
        connect(group, &QButtonGroup::buttonToggled, this, [this, group] { tabStopOnSelected(group); });
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == lblNTALiKAP || watched == lblTOTALANTAL)) {
        auto* me = static_cast<QMouseEvent*>(event);
        auto* label = static_cast<QLabel*>(watched);
        if (me->button() == Qt::LeftButton && label->rect().contains(me->position().toPoint())) {
            const QString text = watched == lblNTALiKAP ? kListCountTip : kTotalTip;
            runGuarded([text] { Dialogs::get().information(text); });
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void TForm2::tabStopOnSelected(QButtonGroup* group)
{
    // Tab enters a group at its selected button, so that Space there changes
    // nothing. Qt keeps the button that last had the focus as the group's
    // stop, which need not be the selected one.
    QAbstractButton* selected = group->checkedButton();
    if (!selected)
        return;
    for (QAbstractButton* b : group->buttons()) {
        const int policy = b == selected ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus;
        b->setFocusPolicy(Qt::FocusPolicy(policy));
    }
}

QRadioButton* TForm2::languageButton(int n) const
{
    return n == 2 ? opt2 : n == 3 ? opt3 : opt1;
}

void TForm2::setLanguageName(int n, const QByteArray& name)
{
    changeSelection().names[Selection::slot(n)] = name;
    languageButton(n)->setText(buttonText(name));
}

void TForm2::setListPairs(int pairs)
{
    changeSelection().listPairs = pairs;
    lblNTALiKAP->setText(QString::number(pairs));
}

void TForm2::setLanguageTotal(int total)
{
    changeSelection().languageTotal = total;
    lblTOTALANTAL->setText(QString::number(total));
}

void TForm2::FormShow()
{
    // The one handler that catches its own failures: the caption tells, no box.
    try {
        showSequence();
    } catch (...) {
        setCaption(kFailureCaption);
    }
    if (lastFocus_ && lastFocus_->isEnabled())
        moveFocus(lastFocus_);
}

void TForm2::showSequence()
{
    ComboBox1->clear();
    bool created = false;
    const SavedSelection saved = folder().loadSelection(&created);
    if (created)
        Dialogs::get().message(DataFolder::madeText(DataFolder::settingsFileName(), Voice::Window));
    Selection& sel = changeSelection();
    sel.lists = saved.lists;
    sel.language = saved.language;
    folder().saveSelection(saved);
    for (int n = 1; n <= 3; ++n)
        setLanguageName(n, saved.names[n - 1]);
    QRadioButton* selected = languageButton(saved.language);
    if (!selected->isChecked()) {
        // Run the selection here, so that a failure in it ends this sequence.
        {
            const QSignalBlocker block(selected);
            selected->setChecked(true);
        }
        languageSelection(saved.language);
    }
    sel.languageName = saved.names[saved.language - 1];
    prBUDAT();
}

void TForm2::prUPPDATKAPITELBOX()
{
    ComboBox1->clear();
    prBUDAT();
}

void TForm2::appendList(const QByteArray& name)
{
    ComboBox1->addItem(cp1252::decode(name), name);
    // No line is selected until the whole list is loaded.
    if (ComboBox1->count() == 1)
        ComboBox1->setCurrentIndex(-1);
}

void TForm2::showListChoice(const ListChoice& choice)
{
    buttLEARN->setEnabled(choice.practice);
    buttREHEARSE->setEnabled(choice.practice);
    optKAP->setEnabled(choice.listEnabled);
    optRANDOM->setEnabled(choice.randomEnabled);
    if (choice.listSelected || choice.randomSelected) {
        (choice.listSelected ? optKAP : optRANDOM)->setChecked(true);
        return;
    }
    // An exclusive group never lets its selected button go by itself.
    listChoice_->setExclusive(false);
    optKAP->setChecked(false);
    optRANDOM->setChecked(false);
    listChoice_->setExclusive(true);
}

void TForm2::prBUDAT()
{
    const int n = selection().language;
    const int list = selection().list();
    int total = 0;
    int pairs = 0;
    const auto showHeaders = [&] {
        WordReader file(folder(), n);
        file.open();
        ComboBox1->clear();
        file.forEachHeader([&](const word_lists::Header& header) {
            appendList(header.name);
            total += header.count;
        });
        pairs = file.count(list);
        setListPairs(pairs);
        file.close();
    };
    if (folder().hasWords(n)) {
        showHeaders();
    } else if (folder().makeWords(n, [this](const QByteArray& name) { appendList(name); })) {
        Dialogs::get().message(DataFolder::madeText(DataFolder::wordFileName(n), Voice::Window));
        setListPairs(0);
    } else {
        // Another window or command made it meanwhile: its lists are the ones to show.
        showHeaders();
    }
    ComboBox1->setCurrentIndex(list - 1);
    setLanguageTotal(total);
    showListChoice(listChoice(pairs, total));
}

void TForm2::prSPARA()
{
    folder().saveSelection(selection());
}

void TForm2::languageSelection(int n)
{
    Selection& sel = changeSelection();
    sel.languageName = sel.nameOf(n);
    sel.language = n;
    prSPARA();
    prUPPDATKAPITELBOX();
}

void TForm2::ComboBox1Change(int i)
{
    Selection& sel = changeSelection();
    sel.listOf(sel.language) = i + 1;
    prSPARA();
    WordReader file(folder(), sel.language);
    const int pairs = file.count(sel.list());
    file.close();
    // The total is the last load's: a pick does not recount it.
    showListChoice(listChoice(pairs, selection().languageTotal));
    setListPairs(pairs);
}

void TForm2::buttKAPITELClick()
{
    const int n = selection().language;
    const QByteArray name = folder().header(n, selection().list()).name;
    const auto text = Dialogs::get().input(QStringLiteral("Input Box"),
                                           QStringLiteral("Neuer Name der Liste"), cp1252::decode(name));
    if (!text)
        return;
    word_lists::rename(folder(), n, selection().list(), cp1252::encode(*text));
    prUPPDATKAPITELBOX();
}

void TForm2::buttSPRAKClick()
{
    const auto text =
        Dialogs::get().input(QStringLiteral("Input Box"), QStringLiteral("Neuer Name der Sprache"),
                             cp1252::decode(selection().languageName));
    if (!text)
        return;
    const QByteArray name = cp1252::encode(*text);
    const int n = opt2->isChecked() ? 2 : opt3->isChecked() ? 3 : 1;
    setLanguageName(n, name);
    prSPARA();
    changeSelection().languageName = name;
}

QByteArray TForm2::selectedListName() const
{
    const int i = ComboBox1->currentIndex();
    return i >= 0 ? ComboBox1->itemData(i).toByteArray() : QByteArray();
}

void TForm2::leaveTo(ScreenId target)
{
    // Coming back, the focus returns to the button that left.
    lastFocus_ = focusWidget();
    nav->handOver(target);
}

void TForm2::bitbtnSAVEClick()
{
    leaveTo(ScreenId::Editor);
}

void TForm2::buttLEARNClick()
{
    leaveTo(optKAP->isChecked() ? ScreenId::ListLearning : ScreenId::TenLearning);
}

void TForm2::buttREHEARSEClick()
{
    leaveTo(optKAP->isChecked() ? ScreenId::ListRehearsal : ScreenId::TenRehearsal);
}
