#pragma once
// Turns "[", "]", "{", "}" into Ç, ¿, ç, ¡ before the control takes the key.
// Installed on every typing control of the editor and the rehearsal screens.

#include <QObject>

class QWidget;

class BracketKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit BracketKeyFilter(QObject* parent = nullptr) : QObject(parent) {}
    void watch(QWidget* control);
    static QChar replacement(QChar typed);  // the character itself when not a bracket key

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
