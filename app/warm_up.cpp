#include "app/warm_up.h"

#include "common/look.h"
#include "common/word_list_view.h"
#include "model/cp1252.h"

#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kPause = 200;  // ms from the first frame to the first step

// The characters the main menu's own texts and counts are made of, and those
// of most names; a rarer one in a name is rasterised when it first shows.
const QString kMainMenuCharacters = QStringLiteral(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF"
    "0123456789 .,:-&");

// A line that is never shown: painting it draws its text the way a screen
// does, so the glyphs land in the cache the screens read from. One line at a
// time, into one small picture reused for every line.
class Line : public QWidget {
public:
    explicit Line(const QFont& font)
    {
        setFont(font);
        resize(fontMetrics().horizontalAdvance(QString(kPerLine, u'W')), fontMetrics().lineSpacing());
    }

    void paint(const QString& text)
    {
        QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
        for (qsizetype i = 0; i < text.size(); i += kPerLine) {
            text_ = text.mid(i, kPerLine);
            picture.fill(Qt::transparent);
            render(&picture);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawText(0, fontMetrics().ascent(), text_); }

private:
    static constexpr int kPerLine = 32;
    QString text_;
};

// Every printable character of the code page.
QString codePage()
{
    QByteArray all;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F)
            all += char(c);
    return cp1252::decode(all);
}

// Qt's own key for a pixmap read from a file: the path, then the time of the
// last change, the size and the pixel type, each as its bytes' hex digits, the
// low digit first.
template <typename T>
QString hexBytes(T value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    QString out;
    for (size_t i = 0; i < sizeof(T); ++i) {
        const auto byte = static_cast<unsigned char>(value >> (8 * i));
        out += QLatin1Char(kDigits[byte & 0xf]);
        out += QLatin1Char(kDigits[byte >> 4]);
    }
    return out;
}

}  // namespace

QString WarmUp::groupBoxFrameKey()
{
    const QFileInfo info(QString::fromLatin1(kGroupBoxFrame));
    return QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
           hexBytes(uint(info.lastModified().toSecsSinceEpoch())) + hexBytes(quint64(info.size())) +
           hexBytes(uint(0));  // QPlatformPixmap::PixmapType
}

void WarmUp::prepareGroupBoxFrame()
{
    // The style reads its group box frame as a pixmap from a file, and a
    // pixmap so read asks every image-format plugin first whether it is
    // theirs, which loads them all (GIF, ICO, JPEG and its library, about
    // 0.35 MiB of resident memory) for one PNG. Read by the PNG reader alone
    // and put where the style looks first, it is the same picture.
    const QString key = groupBoxFrameKey();
    QPixmap frame;
    if (QPixmapCache::find(key, &frame))
        return;
    QImageReader reader(QString::fromLatin1(kGroupBoxFrame), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

namespace {

// One control of each kind the main menu is made of, in its fonts, close
// together so the picture they are painted into stays small.
void paintMainMenuControls()
{
    WarmUp::prepareGroupBoxFrame();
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

bool isInput(const QEvent* event)
{
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            return true;
        default:
            return false;
    }
}

}  // namespace

WarmUp::WarmUp(QWidget* startScreen) : QObject(startScreen), startScreen_(startScreen)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &WarmUp::next);
    for (const QFont& font : mainMenuFonts())
        steps_.push_back([font] { Line(font).paint(kMainMenuCharacters); });
    startScreen_->installEventFilter(this);
    qApp->installEventFilter(this);
}

bool WarmUp::eventFilter(QObject* watched, QEvent* event)
{
    if (left_)
        return false;
    if (isInput(event) && !controlsQueued_) {
        // Someone is at the keys or the mouse: the main menu may be next.
        controlsQueued_ = true;
        qApp->removeEventFilter(this);
        steps_.push_back(paintMainMenuControls);
        schedule(0);
    }
    if (watched != startScreen_)
        return false;
    if (event->type() == QEvent::Paint && !started_) {
        started_ = true;
        // A moment later: started at once, the first step could still hold
        // the frame back from the screen (measured: 4 to 12 ms more to the
        // first paint). Nobody reaches the next key that fast.
        schedule(kPause);
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        // Handed over to the main menu, the only way on, which has paid for
        // whatever of its own was still waiting; the rest follows its first
        // frame.
        left_ = true;
        prepareGroupBoxFrame();
        startScreen_->removeEventFilter(this);
        qApp->removeEventFilter(this);
        steps_.clear();
        for (const QFont& font : look::fontsInUse())
            steps_.push_back([font] { Line(font).paint(codePage()); });
        steps_.push_back(paintOtherControls);
        started_ = true;
        timer_.start(kPause);
    }
    return false;
}

void WarmUp::schedule(int ms)
{
    if (started_ && !timer_.isActive())
        timer_.start(ms);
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
        schedule(0);
}
