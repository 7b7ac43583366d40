#pragma once
// Whether a text shows whole where the program puts it, measured with the
// font the control paints in. Each returns what is cut, or nothing.

#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;

// A word of 30 letters, as many as the store keeps, of the widest letter.
QString widestWord();

// Every row of the list, beside the vertical scroll bar when it shows.
QString clippedRows(const QListWidget* list);
// The text in the field, its first letter in view with the cursor behind the last.
QString clippedWord(const QLineEdit* edit, const QString& text);
QString clippedWord(const QLabel* label, const QString& text);
