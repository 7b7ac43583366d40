#pragma once
// The main menu's list choice cases: the pairs in the selected list, the pairs
// in the language's other lists, and the state they give. Played on the rule
// alone and on the real menu.

#include <QTest>

inline void addListChoiceCases()
{
    QTest::addColumn<int>("inList");
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<bool>("practice");
    QTest::addColumn<bool>("kapEnabled");
    QTest::addColumn<bool>("kapSelected");
    QTest::addColumn<bool>("randomEnabled");
    QTest::addColumn<bool>("randomSelected");
    QTest::newRow("empty language") << 0 << 0 << false << false << false << false << false;
    QTest::newRow("p=0, t=9") << 0 << 9 << false << false << false << false << false;
    QTest::newRow("p=0, t=10") << 0 << 10 << true << false << false << true << true;
    QTest::newRow("p=1, t=1") << 1 << 0 << true << true << true << false << false;
    QTest::newRow("p=1, t=9") << 1 << 8 << true << true << true << false << false;
    QTest::newRow("p=1, t=10") << 1 << 9 << true << true << true << true << false;
    QTest::newRow("p=98, t=294") << 98 << 196 << true << true << true << true << false;
}
