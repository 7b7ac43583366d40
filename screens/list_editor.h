#pragma once
// The list editor: append, remove and insert the pairs of one list.

#include "exchange/importer.h"
#include "screens/screen.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class BracketKeyFilter;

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

    // The list's context menu: words out to a file, in from one, printable sheets.
    void exportList();
    void importIntoList();
    void saveSheet(bool exam);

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

    // Opens on ListBox1 by right click, the Menu key and Shift+F10.
    QMenu* listMenu = nullptr;
    QAction* exportAction = nullptr;
    QAction* importAction = nullptr;
    QAction* sheetAction = nullptr;
    QAction* examAction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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

    // At a point on the screen; from the keyboard, at the selected line.
    void openListMenu(const QPoint& globalPos, bool byKeyboard);
    // A file name in the last folder, after the list's name.
    QString suggestedPath(const QString& suffix) const;
    void rememberFolder(const QString& path);
    // The import dialog on a picked file; nothing when cancelled.
    std::optional<exchange::ImportRequest> askImport(const QString& path, const QByteArray& bytes);

    BracketKeyFilter* keyFilter_ = nullptr;
    QByteArray listName_;  // the shown list's name, as its file has it
    // The folder of the last file chosen in any of the list's file dialogs,
    // for this run of the program; the home folder at first.
    QString lastFolder_;
};
