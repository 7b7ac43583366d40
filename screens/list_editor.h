#pragma once
// The list editor: append, remove and insert the pairs of one list.

#include "screens/screen.h"

#include <QByteArray>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpecialKeyFilter;

class TForm3 : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Editor;
    explicit TForm3(QWidget* parent = nullptr);
    void FormShow() override;

    void buttSPARAClick();
    void buttTABORTClick();
    void buttINSERTClick();
    void bitbuttMENYClick();
    void buttEXITClick();

    // Shown from the selection at each show: the heading, and the language's
    // name under the foreign word.
    QLabel* lblKAPITEL = nullptr;
    QLabel* lblSsprak = nullptr;

    // The pair count of the list as last loaded or changed.
    int lblNTAL = 0;

    QFrame* Shape1 = nullptr;
    QLineEdit* edtSVE = nullptr;
    QLineEdit* edtFOR = nullptr;
    QLabel* lblSVENSKA = nullptr;  // " Deutsch  " under the native word
    QFrame* Panel1 = nullptr;
    QPushButton* buttSPARA = nullptr;
    QPushButton* buttTABORT = nullptr;  // "&Entfernen" (ta bort: remove)
    QPushButton* buttINSERT = nullptr;
    QPushButton* bitbuttMENY = nullptr;
    QPushButton* buttEXIT = nullptr;
    QListWidget* ListBox1 = nullptr;

private:
    int language() const;
    int list() const;
    // 1-based number of the selected line, 0 when none is selected.
    int selectedPosition() const;
    void selectLine(int position);
    void listReload();
    void applyButtonState(int count);
    void appendLine(const QByteArray& native, const QByteArray& foreign);
    QByteArray typedWord(const QLineEdit* edit) const;
    void clearEdits();
    // "Liste voll!": the typed words are dropped, the focus goes back to the native word.
    void refuseFull();
    // The checks before a save or an insert: a full list, a word not typed.
    bool typedPairAccepted();

    SpecialKeyFilter* keyFilter_ = nullptr;
};
