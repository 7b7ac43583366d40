#pragma once
// The one clock every screen reads the time from: the system's, unless a
// test has set it to a moment of its own.

#include <QDate>
#include <QDateTime>
#include <optional>

class Clock {
public:
    QDateTime now() const { return set_ ? *set_ : QDateTime::currentDateTime(); }
    // The learner's day: the local date of now.
    QDate today() const { return now().toLocalTime().date(); }

    // From here on the clock stands at `now`.
    void set(const QDateTime& now) { set_ = now; }

private:
    std::optional<QDateTime> set_;
};
