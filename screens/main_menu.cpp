#include "screens/main_menu.h"

#include "common/dialogs.h"
#include "common/voice_dialog.h"
#include "common/look.h"
#include "common/word_list_view.h"
#include "model/folder_settings.h"
#include "model/learning_memory.h"
#include "model/list_choice.h"
#include "model/selection.h"
#include "model/word_lists.h"
#include "model/cp1252.h"
#include "screens/clock.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

const QString MainMenu::kFailureCaption = QStringLiteral("Files missing? something is wrong");

namespace {

const QString kListCountTip = QStringLiteral("Anzahl gespeicherte Posten in der gewählte Liste.");
const QString kTotalTip = QStringLiteral("Anzahl gespeicherte Posten in der gewählte Sprache.");

QString dueText(int n)
{
    return QStringLiteral("Fällige: %1").arg(n);
}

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

MainMenu::MainMenu(QWidget* parent) : Screen(look::colour::mainMenu, parent)
{
    setObjectName(QStringLiteral("TForm2"));
    const Selection unchanged;

    listsBox_ = frame(this, "GroupBox1", {304, 55, 449, 145}, QStringLiteral("Listen"));
    look::setBackground(listsBox_, look::colour::mainMenu);
    listSelector_ = new QComboBox(listsBox_);
    listSelector_->setObjectName(QStringLiteral("ComboBox1"));
    listSelector_->setGeometry(40, 40, 385, 29);
    listSelector_->setFont(look::wordFont());
    listSelector_->setEditable(false);
    listSelector_->setMaxVisibleItems(15);
    listSelector_->setItemDelegate(new LineHeightDelegate(listSelector_));
    listSelector_->setAccessibleName(QStringLiteral("Liste"));
    // On Linux the reader takes a combo box's name from its current line; the
    // description says what the line is.
    listSelector_->setAccessibleDescription(QStringLiteral("Gewählte Liste"));
    look::shape(listsBox_, "Shape1", {41, 79, 59, 20});
    listCount_ = count(listsBox_, "lblNTALiKAP", {42, 80, 57, 18}, kListCountTip);
    // A label's accessible name would hide its number from the reader: the
    // number stays the name, the description says what it counts.
    listCount_->setAccessibleDescription(QStringLiteral("Posten in der Liste"));
    look::shape(listsBox_, "Shape2", {41, 103, 59, 20});
    languageCount_ = count(listsBox_, "lblTOTALANTAL", {42, 104, 57, 18}, kTotalTip);
    languageCount_->setAccessibleDescription(QStringLiteral("Posten in der Sprache"));
    QPalette navy = languageCount_->palette();
    navy.setColor(QPalette::WindowText, look::colour::totalText);
    languageCount_->setPalette(navy);
    renameListButton_ =
        look::button(listsBox_, "buttKAPITEL", {184, 88, 240, 40}, QStringLiteral("Ä&ndern..."));

    auto* panel2 = look::panel(this, "Panel2", {40, 56, 233, 97}, look::colour::allRight);
    editButton_ = look::button(panel2, "bitbtnSAVE", {24, 16, 180, 60}, QStringLiteral("&Speichern"),
                               look::buttonFont(), look::glyph(look::colour::editor));

    auto* panel3 = look::panel(this, "Panel3", {40, 168, 233, 265}, look::colour::allRight);
    learnButton_ = look::button(panel3, "buttLEARN", {24, 16, 180, 60}, QStringLiteral("&Zeigen"),
                                look::buttonFont(), look::glyph(look::colour::learning));
    rehearseButton_ = look::button(panel3, "buttREHEARSE", {24, 88, 180, 60}, QStringLiteral("&Abhören"),
                                   look::buttonFont(), look::glyph(look::colour::rehearsal));
    listOption_ = radio(panel3, "optKAP", {24, 176, 145, 25}, QStringLiteral("Liste"), look::buttonFont());
    randomOption_ =
        radio(panel3, "optRANDOM", {24, 208, 153, 33}, QStringLiteral("10 zufällige"), look::buttonFont());
    // Two groups of their own: radio buttons left to themselves would group
    // with every radio button below the screen.
    listChoice_ = new QButtonGroup(this);
    listChoice_->addButton(listOption_);
    listChoice_->addButton(randomOption_);
    // The third run, over what the learning history says is due: in the room
    // left under "10 zufällige", enabled when there is any, chosen only by the user.
    dueOption_ = radio(panel3, "optFAELLIG", {24, 241, 200, 23}, dueText(0), look::buttonFont());
    dueOption_->setEnabled(false);
    listChoice_->addButton(dueOption_);
    connect(dueOption_, &QRadioButton::toggled, this, [this] { enablePractice(); });
    listOption_->setChecked(true);
    listOption_->setEnabled(false);
    randomOption_->setEnabled(false);

    // The frame lies under the language buttons, which belong to the screen.
    languagesBox_ = frame(this, "RadioGroup2", {304, 224, 449, 209}, QStringLiteral("Sprachen"));
    language1_ = radio(this, "opt1", {344, 256, 377, 41}, buttonText(unchanged.names[0]), look::wordFont());
    language2_ = radio(this, "opt2", {344, 296, 385, 33}, buttonText(unchanged.names[1]), look::wordFont());
    language3_ = radio(this, "opt3", {344, 328, 377, 41}, buttonText(unchanged.names[2]), look::wordFont());
    languages_ = new QButtonGroup(this);
    languages_->addButton(language1_);
    languages_->addButton(language2_);
    languages_->addButton(language3_);
    language1_->setChecked(true);
    renameLanguageButton_ =
        look::button(this, "buttSPRAK", {488, 376, 240, 40}, QStringLiteral("Än&dern..."));
    // The language's progress, in the room left of "Än&dern..." under the languages.
    progressButton_ =
        look::button(this, "buttFORTSCHRITT", {344, 376, 128, 40}, QStringLiteral("&Fortschritt"),
                     look::buttonFont(), look::glyph(look::colour::progress));

    // The way the selected language is asked, in the free room above "Listen"
    // and "&Speichern"; its label's key presses it, whatever the language's name.
    directionButton_ = look::button(this, "buttRICHTUNG", {304, 8, 449, 40}, QString());
    directionButton_->setToolTip(QStringLiteral("Richtung wechseln"));
    QLabel* directionLabel =
        look::label(this, "lblRICHTUNG", {40, 8, 248, 40}, QStringLiteral("&Richtung:"), look::buttonFont());
    directionLabel->setTextFormat(Qt::AutoText);
    directionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    directionLabel->setBuddy(directionButton_);
    // How the language's words are spoken, in the strip under the languages;
    // reached by Alt+T and the mouse, outside the designed Tab chain.
    voiceButton_ =
        look::button(this, "buttSTIMME", {601, 436, 152, 22}, QStringLiteral("S&timme…"), look::screenFont());
    voiceButton_->setFocusPolicy(Qt::NoFocus);
    onClick(voiceButton_, [this] { VoiceDialog::choose(spokenLanguage(), window()); });

    auto* panel1 = look::panel(this, "Panel1", {40, 461, 721, 97}, look::colour::allRight);
    infoButton_ = look::button(panel1, "bitbutINFO", {24, 16, 320, 60}, QStringLiteral("&Info"),
                               look::buttonFont(), look::glyph(look::colour::infoGlyph));
    exitButton_ = look::button(panel1, "buttEXIT", {376, 16, 320, 60}, QStringLiteral("&Beenden"));

    // The due choice and the progress come last, so the designed order stays as it was.
    const QWidget* order[] = {editButton_,           learnButton_,  rehearseButton_,   randomOption_,
                              listOption_,           listSelector_, renameListButton_, infoButton_,
                              exitButton_,           language3_,    language2_,        language1_,
                              renameLanguageButton_, dueOption_,    progressButton_,   directionButton_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    // A language runs its selection only when its button becomes selected;
    // a click on the selected one changes nothing.
    const std::pair<QRadioButton*, int> languages[] = {{language1_, 1}, {language2_, 2}, {language3_, 3}};
    for (auto [button, n] : languages)
        connect(button, &QRadioButton::toggled, this, [this, n = n](bool selected) {
            if (selected)
                runGuarded([this, n] { languageSelection(n); });
        });
    // Only a pick by the user counts; lines set by the program do not.
    connect(listSelector_, &QComboBox::activated, this,
            [this](int i) { runGuarded([this, i] { listPicked(i); }); });
    // Every change of the line shown, by the user or the program, is the selection's list name.
    connect(listSelector_, &QComboBox::currentIndexChanged, this,
            [this] { changeSelection().listName = selectedListName(); });
    onClick(renameListButton_, [this] { renameList(); });
    onClick(renameLanguageButton_, [this] { renameLanguage(); });
    onClick(editButton_, [this] { toEditor(); });
    onClick(learnButton_, [this] { toLearning(); });
    onClick(rehearseButton_, [this] { toRehearsal(); });
    onClick(infoButton_, [this] { leaveTo(ScreenId::Info); });
    onClick(progressButton_, [this] { leaveTo(ScreenId::Progress); });
    onClick(directionButton_, [this] { flipDirection(); });
    onClick(exitButton_, [this] { nav->exitConfirmation(); });
    listCount_->installEventFilter(this);
    languageCount_->installEventFilter(this);
    dueAfterFrame_ = new QTimer(this);
    dueAfterFrame_->setSingleShot(true);
    dueAfterFrame_->setInterval(0);
    connect(dueAfterFrame_, &QTimer::timeout, this, [this] { countDueAfterFrame(); });
    for (QButtonGroup* group : {listChoice_, languages_}) {
        tabStopOnSelected(group);
        connect(group, &QButtonGroup::buttonToggled, this, [this, group] { tabStopOnSelected(group); });
    }
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == listCount_ || watched == languageCount_)) {
        auto* me = static_cast<QMouseEvent*>(event);
        auto* label = static_cast<QLabel*>(watched);
        if (me->button() == Qt::LeftButton && label->rect().contains(me->position().toPoint())) {
            const QString text = watched == listCount_ ? kListCountTip : kTotalTip;
            runGuarded([text] { Dialogs::get().information(text); });
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void MainMenu::tabStopOnSelected(QButtonGroup* group)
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

QRadioButton* MainMenu::languageButton(int n) const
{
    return n == 2 ? language2_ : n == 3 ? language3_ : language1_;
}

void MainMenu::setLanguageName(int n, const QByteArray& name)
{
    changeSelection().names[Selection::slot(n)] = name;
    languageButton(n)->setText(buttonText(name));
    if (n == selection().language)
        showDirection();
}

void MainMenu::loadDirections()
{
    changeSelection().directions = FolderSettings::read(folder()).directions();
    showDirection();
}

void MainMenu::showDirection()
{
    // The name as its button shows it; an ampersand in it stays text.
    const QString text = selection().directionText(selection().language);
    directionButton_->setText(QString(text).replace(u'&', QStringLiteral("&&")));
    // A long name is set smaller, so that the direction shows whole.
    QFont f = look::buttonFont();
    directionButton_->setFont(f);
    while (f.pixelSize() > 10 && directionButton_->sizeHint().width() > directionButton_->width()) {
        f.setPixelSize(f.pixelSize() - 1);
        directionButton_->setFont(f);
    }
    directionButton_->setAccessibleDescription(QStringLiteral("Richtung"));
}

void MainMenu::flipDirection()
{
    const int n = selection().language;
    const Direction flipped =
        selection().direction() == Direction::ToNative ? Direction::ToForeign : Direction::ToNative;
    FolderSettings::change(folder(), [&](FolderSettings& settings) { settings.setDirection(n, flipped); });
    changeSelection().directions[Selection::slot(n)] = flipped;
    showDirection();
    countDue();
}

void MainMenu::setListPairs(int pairs)
{
    changeSelection().listPairs = pairs;
    listCount_->setText(QString::number(pairs));
}

void MainMenu::setLanguageTotal(int total)
{
    changeSelection().languageTotal = total;
    languageCount_->setText(QString::number(total));
}

void MainMenu::aboutToShow()
{
    // A failing show tells in the caption, not in a box (as the due count
    // after the frame and a reload after another program's change do).
    try {
        showSequence();
    } catch (...) {
        setCaption(kFailureCaption);
    }
    if (lastFocus_ && lastFocus_->isEnabled())
        moveFocus(lastFocus_);
}

void MainMenu::showSequence()
{
    listSelector_->clear();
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
    loadDirections();
    loadLists();
}

void MainMenu::filesChanged()
{
    const int n = selection().language;
    // A missing file is made, and said, at the next show, not behind the user's back.
    if (!folder().hasSettings() || !folder().hasWords(n))
        return;
    QWidget* focus = focusWidget();
    QAbstractButton* choice = listChoice_->checkedButton();
    try {
        const SavedSelection saved = folder().readSelection(Access::ReadOnly);
        for (int i = 1; i <= 3; ++i)
            setLanguageName(i, saved.names[i - 1]);
        changeSelection().languageName = saved.names[n - 1];
        loadDirections();
        refillListSelector();
    } catch (const std::exception&) {
        // The next show tells what is wrong with the files.
        return;
    }
    if (choice && choice->isEnabled() && !choice->isChecked()) {
        choice->setChecked(true);
        enablePractice();
    }
    if (focus && focus->isEnabled() && focus != focusWidget())
        moveFocus(focus);
}

void MainMenu::refillListSelector()
{
    listSelector_->clear();
    loadLists();
}

void MainMenu::appendList(const QByteArray& name)
{
    listSelector_->addItem(cp1252::decode(name), name);
    // No line is selected until the whole list is loaded.
    if (listSelector_->count() == 1)
        listSelector_->setCurrentIndex(-1);
}

void MainMenu::enablePractice()
{
    const bool practice = choice_.practice || (dueOption_->isChecked() && dueOption_->isEnabled());
    learnButton_->setEnabled(practice);
    rehearseButton_->setEnabled(practice);
}

void MainMenu::showListChoice(const ListChoice& choice)
{
    choice_ = choice;
    listOption_->setEnabled(choice.listEnabled);
    randomOption_->setEnabled(choice.randomEnabled);
    if (choice.listSelected || choice.randomSelected) {
        (choice.listSelected ? listOption_ : randomOption_)->setChecked(true);
        enablePractice();
        return;
    }
    enablePractice();
    // An exclusive group never lets its selected button go by itself.
    listChoice_->setExclusive(false);
    listOption_->setChecked(false);
    randomOption_->setChecked(false);
    listChoice_->setExclusive(true);
}

void MainMenu::loadLists()
{
    const int n = selection().language;
    const int list = selection().list();
    int total = 0;
    int pairs = 0;
    const auto showHeaders = [&] {
        WordReader file(folder(), n);
        file.open();
        listSelector_->clear();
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
    listSelector_->setCurrentIndex(list - 1);
    setLanguageTotal(total);
    showListChoice(listChoice(pairs, total));
    countDue();
}

void MainMenu::countDue()
{
    if (memory().behind(folder())) {
        // A long history takes more than a frame to replay: the menu shows
        // first, with the last count that cannot be chosen, and counts after.
        dueWaiting_ = true;
        dueOption_->setEnabled(false);
        enablePractice();
        dueAfterFrame_->start();
        return;
    }
    dueWaiting_ = false;
    const int due =
        memory().dueCount(folder(), selection().language, clock().today(), selection().direction());
    dueOption_->setText(dueText(due));
    dueOption_->setEnabled(due > 0);
    enablePractice();
}

void MainMenu::countDueAfterFrame()
{
    // Left meanwhile: the next showing counts again. A language chosen
    // meanwhile is the one counted.
    if (!dueWaiting_ || !isCurrent())
        return;
    try {
        memory().of(folder());
        countDue();
    } catch (...) {
        dueWaiting_ = false;
        setCaption(kFailureCaption);
    }
}

void MainMenu::saveSelection()
{
    folder().saveSelection(selection());
}

void MainMenu::languageSelection(int n)
{
    Selection& sel = changeSelection();
    sel.languageName = sel.nameOf(n);
    sel.language = n;
    showDirection();
    saveSelection();
    refillListSelector();
}

void MainMenu::listPicked(int i)
{
    Selection& sel = changeSelection();
    sel.listOf(sel.language) = i + 1;
    saveSelection();
    WordReader file(folder(), sel.language);
    const int pairs = file.count(sel.list());
    file.close();
    // The total is the last load's: a pick does not recount it.
    showListChoice(listChoice(pairs, selection().languageTotal));
    setListPairs(pairs);
}

void MainMenu::renameList()
{
    const int n = selection().language;
    const QByteArray name = folder().header(n, selection().list()).name;
    const auto text = Dialogs::get().input(QStringLiteral("Input Box"),
                                           QStringLiteral("Neuer Name der Liste"), cp1252::decode(name));
    if (!text)
        return;
    word_lists::rename(folder(), n, selection().list(), cp1252::encode(*text));
    refillListSelector();
}

void MainMenu::renameLanguage()
{
    const auto text =
        Dialogs::get().input(QStringLiteral("Input Box"), QStringLiteral("Neuer Name der Sprache"),
                             cp1252::decode(selection().languageName));
    if (!text)
        return;
    const QByteArray name = cp1252::encode(*text);
    const int n = language2_->isChecked() ? 2 : language3_->isChecked() ? 3 : 1;
    setLanguageName(n, name);
    saveSelection();
    changeSelection().languageName = name;
}

QByteArray MainMenu::selectedListName() const
{
    const int i = listSelector_->currentIndex();
    return i >= 0 ? listSelector_->itemData(i).toByteArray() : QByteArray();
}

void MainMenu::leaveTo(ScreenId target)
{
    // Coming back, the focus returns to the button that left.
    lastFocus_ = focusWidget();
    nav->handOver(target);
}

void MainMenu::toEditor()
{
    leaveTo(ScreenId::ListEditor);
}

void MainMenu::toLearning()
{
    leaveTo(dueOption_->isChecked()    ? ScreenId::DueLearning
            : listOption_->isChecked() ? ScreenId::ListLearning
                                       : ScreenId::TenPairLearning);
}

void MainMenu::toRehearsal()
{
    leaveTo(dueOption_->isChecked()    ? ScreenId::DueRehearsal
            : listOption_->isChecked() ? ScreenId::ListRehearsal
                                       : ScreenId::TenPairRehearsal);
}
