#pragma once
// The designed look: fonts, colours, panels, frames, glyphs and the emblem,
// so that every screen is built from the same few pieces.

#include "model/tone.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;
class QLabel;
class QFrame;
class QPainter;
class QPushButton;

namespace look {

// Screen colours; a button that opens a screen carries a glyph in its colour.
namespace colour {
inline const QColor mainMenu{0xCB, 0xFF, 0x97};
inline const QColor editor{0xFF, 0x80, 0x80};
inline const QColor learning{0xC4, 0xC4, 0xFF};
inline const QColor rehearsal{0xFF, 0xFF, 0xB3};
inline const QColor startInfo{0xD2, 0xA6, 0xFF};
inline const QColor infoGlyph{0xCF, 0x9F, 0xFF};
inline const QColor running{0xDF, 0xDF, 0xFF};         // message line while a run is under way
inline const QColor allRight{0xE4, 0xFF, 0xCA};        // also the main menu's panels
inline const QColor wrong{0xFF, 0xD9, 0xD9};           // also the editor's panels
inline const QColor startInfoPanel{0xEB, 0xD7, 0xFF};  // the button panels of the start and info screens
inline const QColor rehearsalPanel{0xFF, 0xFF, 0xE1};  // the rehearsal screens' button panel
inline const QColor count{0xDC, 0xFF, 0x97};           // the main menu's counts
inline const QColor totalText{0x00, 0x00, 0x80};       // the main menu's language total
inline const QColor wordField{Qt::white};              // a word shown in a practice screen
inline const QColor page{Qt::white};                   // the info screen's help pages
inline const QColor pageText{Qt::black};
inline const QColor arrow{0x00, 0x00, 0xFF};          // the info screen's page arrows
inline const QColor progress{0xB3, 0xE6, 0xE0};       // the progress screen
inline const QColor progressPanel{0xDD, 0xF4, 0xF1};  // its button panel
inline const QColor chart{Qt::white};                 // a chart's ground
inline const QColor chartLine{0x80, 0x80, 0x80};      // its frame and axes
inline const QColor standingNew{0xC8, 0xC8, 0xC8};    // a pair never answered
inline const QColor standingInProgress{0xF2, 0xB1, 0x34};
inline const QColor standingSecure{0x3A, 0x9E, 0x4F};
inline const QColor dueBar{0x4A, 0x6F, 0xC9};
inline const QColor answeredRight{0x3A, 0x9E, 0x4F};
inline const QColor answeredWrong{0xD9, 0x4B, 0x4B};
}  // namespace colour

// The colour of a practice screen's message line.
QColor colourOf(Tone tone);

enum class Face { Verdana, CourierNew, MsSansSerif, LucidaSansUnicode };

// The designed family at a pixel size, with a style hint so that the fallback
// keeps fixed-pitch columns fixed-pitch.
QFont font(Face face, int pixelSize);
inline QFont buttonFont()
{
    return font(Face::Verdana, 16);
}
inline QFont wordFont()
{
    return font(Face::CourierNew, 19);
}
// Words and pairs, in the lists and the word fields: one pixel smaller than
// the other fixed-pitch texts, so that a full line (31 + 3 + 30 characters)
// fits a list beside its scroll bar and a 30-letter word fits its field.
inline QFont pairFont()
{
    return font(Face::CourierNew, 18);
}
inline QFont screenFont()
{
    return font(Face::MsSansSerif, 11);
}

// Every font the screens and the boxes paint in, those of the main menu
// first: their glyphs are prepared ahead (see app/warm_up).
QList<QFont> fontsInUse();

// Fills the widget's background with the colour.
void setBackground(QWidget* w, const QColor& c);

enum class Bevel { None, Raised, Lowered };

// Children are named after the designed controls, so tests find them by name.
QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, const QColor& c,
              Bevel bevel = Bevel::None);
// A rectangle shape: white fill with a black one-pixel outline.
QFrame* shape(QWidget* parent, const char* name, const QRect& geometry);
QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& text, const QFont& f,
              const QColor& background = QColor());
QPushButton* button(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                    const QFont& f = buttonFont(), const QIcon& glyph = QIcon());

// An icon of the given size, drawn by `draw` in that size's coordinates once
// for each device pixel ratio from 1 to 3, so it stays sharp on every screen.
QIcon drawnIcon(const QSize& size, const std::function<void(QPainter&)>& draw);

// 16 x 16: a black-bordered square in the given colour, one transparent pixel around.
QIcon glyph(const QColor& fill);
inline QIcon menuGlyph()
{
    return glyph(colour::mainMenu);
}
// The emblem: yellow bars on black for the 16 x 16 icon, blue bars on lilac
// for the 64 x 64 picture, drawn for a screen of the given device pixel ratio.
QIcon emblemIcon();
QPixmap emblemPicture(qreal devicePixelRatio);

}  // namespace look
