#pragma once
// The list editor: append, remove, insert and correct the pairs of one list.

#include "exchange/importer.h"
#include "screens/screen.h"

#include "model/data_folder.h"

#include <QByteArray>
#include <QList>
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
class HearButton;

class ListEditor : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::ListEditor;
    explicit ListEditor(QWidget* parent = nullptr);
    void aboutToShow() override;
    // Another window or command changed the files: the list as the file now
    // has it, the picked line, the typed words and the focus kept.
    void filesChanged() override;
    bool watchesFiles() const override { return true; }

    // "&Speichern", "&Entfernen", "E&inschiessen".
    void savePair();
    void removePair();
    void insertPair();
    // "Paar ändern": the picked pair's two words corrected in place, its memory kept.
    void changePair();

    // The import dialog on a file, into this list as first choice; then the report.
    void importFile(const QString& path);

    // The pair count of the list as last loaded or changed.
    int pairCount() const { return pairCount_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toMenu();
    void confirmExit();

    // The list's context menu: words out to a file, in from one, printable sheets.
    void exportList();
    void importIntoList();
    void saveSheet(bool exam);

    int language() const;
    int list() const;
    // 1-based number of the selected line, 0 when none is selected.
    int selectedPosition() const;
    void selectLine(int position);
    void listReload();
    // The heading with the list's name as last read from its file.
    void showHeading();
    void applyButtonState(int count);
    void enableChanges(int count);
    // Reloads the list that another program changed and says why on the
    // message line; the pair picked stays picked where it still is.
    void showChangedList(const QString& message);
    void appendLine(const QByteArray& native, const QByteArray& foreign);
    QByteArray typedWord(const QLineEdit* edit) const;
    // A field's text as the file stores it: Windows-1252, at most 30 bytes.
    static QByteArray storedWord(const QString& text);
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

    // Shown from the selection at each show: the heading, and the language's
    // name under the foreign word.
    QLabel* heading_ = nullptr;
    QLabel* languageLabel_ = nullptr;

    int pairCount_ = 0;
    QList<word_lists::Pair> shown_;  // the pairs on show, as the file had them

    QFrame* headingFrame_ = nullptr;
    QLineEdit* nativeEdit_ = nullptr;
    QLineEdit* foreignEdit_ = nullptr;
    HearButton* hear_ = nullptr;     // "&Hören": the foreign field's text
    QLabel* nativeLabel_ = nullptr;  // " Deutsch  " under the native word
    QFrame* buttonPanel_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QListWidget* list_ = nullptr;
    // What the last change met: the list another program changed.
    QLabel* message_ = nullptr;

    // Opens on list_ by right click, the Menu key and Shift+F10.
    QMenu* listMenu_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* importAction_ = nullptr;
    QAction* sheetAction_ = nullptr;
    QAction* examAction_ = nullptr;
    QAction* changeAction_ = nullptr;

    BracketKeyFilter* keyFilter_ = nullptr;
    QByteArray listName_;  // the shown list's name, as its file has it
    // The folder of the last file chosen in any of the list's file dialogs,
    // for this run of the program; the home folder at first.
    QString lastFolder_;
};
