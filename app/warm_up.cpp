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

// A sheet that is never shown: grabbing it paints its text the way a screen
// does, so the glyphs land in the cache the screens read from.
class Sheet : public QWidget {
public:
    explicit Sheet(const QFont& font)
    {
        QByteArray codePage;
        for (int c = 0x20; c <= 0xFF; ++c)
            if (c != 0x7F)
                codePage += char(c);
        const QString all = cp1252::decode(codePage);
        for (qsizetype i = 0; i < all.size(); i += kPerLine)
            lines_ += all.mid(i, kPerLine);
        setFont(font);
        resize(fontMetrics().horizontalAdvance(QString(kPerLine, u'W')),
               int(lines_.size()) * fontMetrics().lineSpacing());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFontMetrics m = fontMetrics();
        for (int i = 0; i < lines_.size(); ++i)
            p.drawText(0, i * m.lineSpacing() + m.ascent(), lines_[i]);
    }

private:
    static constexpr int kPerLine = 32;
    QStringList lines_;
};

// One control of each kind the screens are made of, in their fonts, close
// together so the picture they are painted into stays small.
void paintControls()
{
    QWidget sample;
    sample.resize(380, 250);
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
    auto* edit = new QLineEdit(QStringLiteral("Wort"), &sample);
    edit->setGeometry(0, 96, 190, 29);
    edit->setFont(look::pairFont());
    auto* list = new WordListView(&sample, "List", {0, 130, 190, 60}, QString());
    list->addItem(QStringLiteral("Wort * word"));
    list->setCurrentRow(0);
    auto* page =
        look::label(&sample, "Page", {200, 96, 180, 100}, QString(), look::font(look::Face::Verdana, 14));
    page->setTextFormat(Qt::RichText);
    page->setText(QStringLiteral("<h3><u>Über Wortquell</u></h3><p>Vokabeltrainer</p>"));
    auto* tool = new QToolButton(&sample);
    tool->setGeometry(200, 200, 145, 41);
    tool->setAutoRaise(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tool->setText(QStringLiteral("&Vorwärts"));
    tool->setIcon(look::menuGlyph());
    sample.grab();
}

}  // namespace

WarmUp::WarmUp(QWidget* firstFrame) : QObject(firstFrame), firstFrame_(firstFrame)
{
    for (const QFont& font : look::fontsInUse())
        steps_.push_back([font] { Sheet(font).grab(); });
    steps_.push_back(paintControls);
    firstFrame_->installEventFilter(this);
}

bool WarmUp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == firstFrame_ && event->type() == QEvent::Paint) {
        firstFrame_->removeEventFilter(this);
        // A moment later: started at once, the first step could still hold
        // the frame back from the screen (measured: 4 to 12 ms more to the
        // first paint). Nobody reaches the first key that fast.
        QTimer::singleShot(kPause, this, &WarmUp::next);
    }
    return false;
}

void WarmUp::next()
{
    if (steps_.empty())
        return;
    const std::function<void()> step = steps_.front();
    steps_.erase(steps_.begin());
    step();
    if (!steps_.empty())
        QTimer::singleShot(0, this, &WarmUp::next);
}
