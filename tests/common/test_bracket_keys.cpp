/*
 * Tests the filter that turns the four bracket keys into special letters, first as a plain mapping
 * of one character and then as an event filter on real edit fields. The mapping test is driven by
 * a table, while the field tests send key events, so they also cover watch() and the field's own
 * length limit.
 */
#include "common/bracket_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class TestBracketKeys : public QObject {
    Q_OBJECT
private slots:
    void replacement_data();
    void replacement();
    void filterTypesIntoEdit();
    void filterKeepsLengthLimit();
};

void TestBracketKeys::replacement_data()
{
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("shown");
    QTest::newRow("[") << QChar(u'[') << QChar(0x00C7);
    QTest::newRow("]") << QChar(u']') << QChar(0x00BF);
    QTest::newRow("{") << QChar(u'{') << QChar(0x00E7);
    QTest::newRow("}") << QChar(u'}') << QChar(0x00A1);
    QTest::newRow("letter") << QChar(u'a') << QChar(u'a');
    QTest::newRow("parenthesis") << QChar(u'(') << QChar(u'(');
    // A replaced character maps to itself, so applying the mapping twice changes nothing more.
    QTest::newRow("replacement itself") << QChar(0x00C7) << QChar(0x00C7);
    QTest::newRow("umlaut") << QChar(0x00FC) << QChar(0x00FC);
}

void TestBracketKeys::replacement()
{
    QFETCH(QChar, typed);
    QFETCH(QChar, shown);
    QCOMPARE(BracketKeyFilter::replacement(typed), shown);
}

void TestBracketKeys::filterTypesIntoEdit()
{
    // Owns both fields, which differ only in that one is passed to watch().
    QWidget top;
    auto* watched = new QLineEdit(&top);
    auto* plain = new QLineEdit(&top);
    BracketKeyFilter filter;
    filter.watch(watched);
    QTest::keyClicks(watched, "a[b]c{d}e(");
    QCOMPARE(watched->text(), QString::fromUtf8("aÇb¿cçd¡e("));
    // Only the controls it watches.
    QTest::keyClicks(plain, "[]{}");
    QCOMPARE(plain->text(), QStringLiteral("[]{}"));
}

void TestBracketKeys::filterKeepsLengthLimit()
{
    QLineEdit edit;
    edit.setMaxLength(30);
    BracketKeyFilter filter;
    filter.watch(&edit);
    // Fills 29 of the 30 places. The bracket's replacement takes the last one, and the next
    // bracket must then be dropped by the limit like any ordinary key, not inserted past it.
    QTest::keyClicks(&edit, QString(29, u'x'));
    QTest::keyClick(&edit, '[');
    QCOMPARE(edit.text(), QString(29, u'x') + QChar(0x00C7));
    QTest::keyClick(&edit, '}');
    QCOMPARE(edit.text().size(), 30);
    QCOMPARE(edit.text().back(), QChar(0x00C7));
}

QTEST_MAIN(TestBracketKeys)
#include "test_bracket_keys.moc"
