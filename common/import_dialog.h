#pragma once
// The import dialog: the file's lessons and pair counts, which side is German
// and why, the first pairs as they will be stored, whether the first row is a
// header, where the words go, and pairs the open list already holds. OK
// answers with the choice; it writes nothing itself.

#include "common/import_choice.h"
#include "exchange/importer.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(const ImportOffer& offer, QWidget* parent = nullptr);
    ImportChoice choice() const;

private:
    // Reads the file again with the sides and header row as now chosen.
    void refresh();
    void swapSides();
    void updateTarget();
    void showFirstPairs();

    ImportOffer offer_;
    exchange::Sides shownSides_;
    bool sidesChosen_ = false;   // the user changed the sides
    bool headerChosen_ = false;  // the user changed the header row
    bool skipChosen_ = false;    // the user set the skip check box
    int present_ = 0;
    bool readable_ = false;
    exchange::Prepared shown_;  // the file's words as last read

    QLabel* fileLabel_ = nullptr;
    QListWidget* lessons_ = nullptr;
    QComboBox* native_ = nullptr;
    QComboBox* foreign_ = nullptr;
    QPushButton* swap_ = nullptr;
    QCheckBox* header_ = nullptr;
    QLabel* sidesNote_ = nullptr;      // why that side is German
    QTableWidget* preview_ = nullptr;  // the first pairs as they will be stored
    QRadioButton* newLists_ = nullptr;
    QSpinBox* firstList_ = nullptr;
    QRadioButton* append_ = nullptr;
    QLabel* presentLabel_ = nullptr;
    QCheckBox* skipPresent_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* problem_ = nullptr;  // where the words go, or why they cannot
    QDialogButtonBox* buttons_ = nullptr;
};
