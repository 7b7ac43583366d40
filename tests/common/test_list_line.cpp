/*
 * Tests how a word pair becomes one line of a list, and the key filter for the special letters. A
 * line is built from bytes: the native word is padded on the left to 31, then come a space, the
 * marker, a space and the right-hand text. Table rows supply words around that width, and one
 * function checks them all. The filter is tested as a mapping and then by typing into edit fields.
 */
#include "common/list_line.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class TestListLine : public QObject {
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void wrongMarker();
    void replacement_data();
    void replacement();
    void filterTypesIntoEdit();
    void filterKeepsLengthLimit();
};

void TestListLine::build_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QByteArray>("line");

    // Lengths on both sides of the padding width of 31, where the number of leading spaces falls
    // to zero and the marker starts to move.
    const QByteArray w29(29, 'b'), w30(30, 'c'), w31(31, 'd'), w35(35, 'e');
    // An empty word is padded like any other: 31 spaces, then the marker.
    QTest::newRow("empty native word") << QByteArray() << QByteArray("a") << QByteArray(31, ' ') + " * a";
    QTest::newRow("29 characters") << w29 << QByteArray("x") << "  " + w29 + " * x";
    QTest::newRow("30 characters keep one space") << w30 << QByteArray("x") << " " + w30 + " * x";
    QTest::newRow("31 characters, no space") << w31 << QByteArray("x") << w31 + " * x";
    // Four bytes over the width: the word is not cut, so the marker moves right by four, from
    // index 32 to 36.
    QTest::newRow("35 characters push the marker") << w35 << QByteArray("x") << w35 + " * x";
    // Spaces typed after the word belong to it: "Haus" with two of them is 6 bytes, which leaves
    // 25 of padding.
    QTest::newRow("trailing spaces count")
        << QByteArray("Haus  ") << QByteArray("house") << QByteArray(25, ' ') + "Haus   * house";
    QTest::newRow("leading spaces count")
        << QByteArray("  ab") << QByteArray(" y ") << QByteArray(27, ' ') + "  ab *  y ";
    // The line keeps the space after the marker even when nothing follows it.
    QTest::newRow("empty right-hand text")
        << QByteArray("Tag") << QByteArray() << QByteArray(28, ' ') + "Tag * ";
    // Bytes of Windows-1252: "Größe" is five bytes, "ça" two.
    QTest::newRow("non-ASCII bytes") << QByteArray("Gr\xF6\xDF\x65") << QByteArray("\xE7\x61")
                                     << QByteArray(26, ' ') + "Gr\xF6\xDF\x65 * \xE7\x61";
    // The width limits neither side: 40 bytes on the right come through whole.
    QTest::newRow("right-hand text is not cut")
        << QByteArray("a") << QByteArray(40, 'z') << QByteArray(30, ' ') + "a * " + QByteArray(40, 'z');
}

void TestListLine::build()
{
    QFETCH(QByteArray, native);
    QFETCH(QByteArray, right);
    QFETCH(QByteArray, line);
    const QByteArray got = list_line::build(native, right);
    QCOMPARE(got, line);
    // The asterisk stands in column 33 (index 32) for every word up to 31 bytes.
    const qsizetype column = native.size() <= 31 ? 32 : native.size() + 1;
    QCOMPARE(got.at(column), '*');
}

void TestListLine::wrongMarker()
{
    // The marker is the third argument, and only that character changes: 27 spaces and the 4
    // letters make up the 31 as before.
    QCOMPARE(list_line::build("Hund", "cat", list_line::kWrong), QByteArray(27, ' ') + "Hund # cat");
}

void TestListLine::replacement_data()
{
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("shown");
    QTest::newRow("[") << QChar(u'[') << QChar(0x00C7);
    QTest::newRow("]") << QChar(u']') << QChar(0x00BF);
    QTest::newRow("{") << QChar(u'{') << QChar(0x00E7);
    QTest::newRow("}") << QChar(u'}') << QChar(0x00A1);
    QTest::newRow("letter") << QChar(u'a') << QChar(u'a');
    QTest::newRow("parenthesis") << QChar(u'(') << QChar(u'(');
    // The result of a replacement is not replaced again.
    QTest::newRow("replacement itself") << QChar(0x00C7) << QChar(0x00C7);
    QTest::newRow("umlaut") << QChar(0x00FC) << QChar(0x00FC);
}

void TestListLine::replacement()
{
    QFETCH(QChar, typed);
    QFETCH(QChar, shown);
    QCOMPARE(SpecialKeyFilter::replacement(typed), shown);
}

void TestListLine::filterTypesIntoEdit()
{
    QWidget top;
    auto* watched = new QLineEdit(&top);
    auto* plain = new QLineEdit(&top);
    SpecialKeyFilter filter;
    // The filter acts only on fields passed to watch(); the second field stays unwatched as the
    // control.
    filter.watch(watched);
    QTest::keyClicks(watched, "a[b]c{d}e(");
    QCOMPARE(watched->text(), QString::fromUtf8("aÇb¿cçd¡e("));
    // Only the controls it watches.
    QTest::keyClicks(plain, "[]{}");
    QCOMPARE(plain->text(), QStringLiteral("[]{}"));
}

void TestListLine::filterKeepsLengthLimit()
{
    QLineEdit edit;
    edit.setMaxLength(30);
    SpecialKeyFilter filter;
    filter.watch(&edit);
    // One place is left under the limit of 30. The first bracket fills it with its replacement,
    // and the second finds the field full and must change nothing.
    QTest::keyClicks(&edit, QString(29, u'x'));
    QTest::keyClick(&edit, '[');
    QCOMPARE(edit.text(), QString(29, u'x') + QChar(0x00C7));
    QTest::keyClick(&edit, '}');
    QCOMPARE(edit.text().size(), 30);
    QCOMPARE(edit.text().back(), QChar(0x00C7));
}

QTEST_MAIN(TestListLine)
#include "test_list_line.moc"
