#include "app/warm_up.h"

#include "common/look.h"
#include "common/word_list_view.h"
#include "model/cp1252.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kPause = 200;  // ms from the first frame to the first step

// A line that is never shown: grabbing it paints its text the way a screen
// does, so the glyphs land in the cache the screens read from. One line at a
// time keeps the picture each grab makes small.
class Line : public QWidget {
public:
    explicit Line(const QFont& font)
    {
        setFont(font);
        resize(fontMetrics().horizontalAdvance(QString(kPerLine, u'W')), fontMetrics().lineSpacing());
    }

    // Every printable character of the code page, a line at a time.
    void paintCodePage()
    {
        QByteArray codePage;
        for (int c = 0x20; c <= 0xFF; ++c)
            if (c != 0x7F)
                codePage += char(c);
        const QString all = cp1252::decode(codePage);
        for (qsizetype i = 0; i < all.size(); i += kPerLine) {
            text_ = all.mid(i, kPerLine);
            grab();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawText(0, fontMetrics().ascent(), text_); }

private:
    static constexpr int kPerLine = 32;
    QString text_;
};

void paintGlyphs(const QFont& font)
{
    Line(font).paintCodePage();
}

// One control of each kind the main menu is made of, in its fonts, close
// together so the picture they are painted into stays small.
void paintMainMenuControls()
{
    QWidget sample;
    sample.resize(380, 90);
    look::setBackground(&sample, look::colour::mainMenu);
    auto* group = new QGroupBox(QStringLiteral("Listen"), &sample);
    group->setGeometry(0, 0, 190, 90);
    group->setFont(look::buttonFont());
    auto* combo = new QComboBox(group);
    combo->setGeometry(8, 24, 170, 29);
    combo->setFont(look::wordFont());
    combo->addItem(QStringLiteral("Liste: 1"));
    look::shape(group, "Shape", {8, 60, 59, 20});
    look::label(group, "Count", {9, 61, 57, 18}, QStringLiteral("98"), look::buttonFont(),
                look::colour::allRight);
    look::button(&sample, "Button", {200, 0, 180, 60}, QStringLiteral("&Speichern"), look::buttonFont(),
                 look::menuGlyph());
    auto* radio = new QRadioButton(QStringLiteral("Liste"), &sample);
    radio->setGeometry(200, 64, 145, 25);
    radio->setFont(look::buttonFont());
    radio->setChecked(true);
    sample.grab();
}

// The kinds only the screens behind the main menu have.
void paintOtherControls()
{
    QWidget sample;
    sample.resize(380, 160);
    look::setBackground(&sample, look::colour::mainMenu);
    auto* edit = new QLineEdit(QStringLiteral("Wort"), &sample);
    edit->setGeometry(0, 0, 190, 29);
    edit->setFont(look::pairFont());
    auto* list = new WordListView(&sample, "List", {0, 34, 190, 60}, QString());
    list->addItem(QStringLiteral("Wort * word"));
    list->setCurrentRow(0);
    auto* page =
        look::label(&sample, "Page", {200, 0, 180, 100}, QString(), look::font(look::Face::Verdana, 14));
    page->setTextFormat(Qt::RichText);
    page->setText(QStringLiteral("<h3><u>Über Wortquell</u></h3><p>Vokabeltrainer</p>"));
    auto* tool = new QToolButton(&sample);
    tool->setGeometry(200, 104, 145, 41);
    tool->setAutoRaise(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tool->setText(QStringLiteral("&Vorwärts"));
    tool->setIcon(look::menuGlyph());
    sample.grab();
}

// The buttons', the words' and every screen's own.
QList<QFont> mainMenuFonts()
{
    return {look::buttonFont(), look::wordFont(), look::screenFont()};
}

}  // namespace

WarmUp::WarmUp(QWidget* startScreen) : QObject(startScreen), startScreen_(startScreen)
{
    for (const QFont& font : mainMenuFonts())
        steps_.push_back([font] { paintGlyphs(font); });
    steps_.push_back(paintMainMenuControls);
    startScreen_->installEventFilter(this);
}

bool WarmUp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != startScreen_)
        return false;
    if (event->type() == QEvent::Paint && !started_) {
        started_ = true;
        startSoon();
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        // Handed over to the main menu, the only way on: the rest follows
        // its first frame.
        startScreen_->removeEventFilter(this);
        const bool idle = started_ && steps_.empty();
        const QList<QFont> first = mainMenuFonts();
        for (const QFont& font : look::fontsInUse())
            if (!first.contains(font))
                steps_.push_back([font] { paintGlyphs(font); });
        steps_.push_back(paintOtherControls);
        if (idle || !started_) {
            started_ = true;
            startSoon();
        }
    }
    return false;
}

void WarmUp::startSoon()
{
    // A moment later: started at once, the first step could still hold the
    // frame back from the screen (measured: 4 to 12 ms more to the first
    // paint). Nobody reaches the next key that fast.
    QTimer::singleShot(kPause, this, &WarmUp::next);
}

void WarmUp::next()
{
    if (steps_.empty())
        return;
    const std::function<void()> step = steps_.front();
    steps_.erase(steps_.begin());
    step();
    ++done_;
    if (!steps_.empty())
        QTimer::singleShot(0, this, &WarmUp::next);
}
