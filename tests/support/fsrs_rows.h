#pragma once
// A row of the reference scheduler's tables (tools/fsrs_golden.mjs): one
// answer and the state after it, four decimals, and the comparison to them.

#include <QByteArray>
#include <QList>
#include <QTest>
#include <cmath>

struct Row {
    int day;
    bool right;
    bool counted;
    int interval;
    double stability;
    double difficulty;
    double recallAtDue;
};

// The row of a table line's columns after its case name.
inline Row rowOf(const QList<QByteArray>& c)
{
    return {c[1].toInt(),    c[2] == "1",     c[3] == "1",    c[4].toInt(),
            c[5].toDouble(), c[6].toDouble(), c[7].toDouble()};
}

// The table holds four decimals.
inline bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= 0.00005 + 1e-9;
}

#define COMPARE_4(actual, expected)                                                     \
    QVERIFY2(near(actual, expected), qPrintable(QStringLiteral("%1 is %2, expected %3") \
                                                    .arg(QStringLiteral(#actual))       \
                                                    .arg(actual, 0, 'f', 6)             \
                                                    .arg(expected, 0, 'f', 4)))
