#pragma once
// The one-line display of a pair: the native word right-aligned in 31
// characters, a marker (" * ", or " # " for a wrong answer), the right-hand
// text. Lengths are counted in bytes of the Windows-1252 text; nothing is trimmed.

#include <QByteArray>
#include <QObject>

class QWidget;

namespace list_line {
inline constexpr char kRight[] = " * ";
inline constexpr char kWrong[] = " # ";
QByteArray build(const QByteArray& native, const QByteArray& right, const char* marker = kRight);
}  // namespace list_line

// Turns "[", "]", "{", "}" into Ç, ¿, ç, ¡ before the control takes the key.
// Installed on every typing control of the editor and the rehearsal screens.
class SpecialKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit SpecialKeyFilter(QObject* parent = nullptr) : QObject(parent) {}
    void watch(QWidget* control);
    static QChar replacement(QChar typed);  // the character itself when not a bracket key

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
