#pragma once
// An Alt+letter that no enabled button took as its accelerator is dropped, so
// that it is neither typed into a field nor taken as a search in a list.

#include <QObject>

class StrayAltKeys : public QObject {
    Q_OBJECT
public:
    // Filters the whole application, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
