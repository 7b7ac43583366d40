// The list line of a pair, as the editor, the learning and the rehearsal screens list it.

#include "model/list_line.h"

#include <QTest>

// Checks the exact bytes that list_line::build makes of a native word and a right-hand text.
// build_data supplies the rows, Qt Test runs build once for each, and wrongMarker covers the call
// with another marker. The expected lines pad the native word on the left to 31 bytes, then add a
// space, the marker, a space and the right-hand text.
class TestListLine : public QObject {
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void wrongMarker();
};

void TestListLine::build_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QByteArray>("line");

    // The lengths lie around the 31-byte field: 29 leaves two spaces of padding, 30 one, 31 none,
    // and 35 runs over it.
    const QByteArray w29(29, 'b'), w30(30, 'c'), w31(31, 'd'), w35(35, 'e');
    QTest::newRow("empty native word") << QByteArray() << QByteArray("a") << QByteArray(31, ' ') + " * a";
    QTest::newRow("29 characters") << w29 << QByteArray("x") << "  " + w29 + " * x";
    QTest::newRow("30 characters keep one space") << w30 << QByteArray("x") << " " + w30 + " * x";
    QTest::newRow("31 characters, no space") << w31 << QByteArray("x") << w31 + " * x";
    QTest::newRow("35 characters push the marker") << w35 << QByteArray("x") << w35 + " * x";
    // Haus with its two spaces is six bytes, so 25 spaces fill the field.
    QTest::newRow("trailing spaces count")
        << QByteArray("Haus  ") << QByteArray("house") << QByteArray(25, ' ') + "Haus   * house";
    QTest::newRow("leading spaces count")
        << QByteArray("  ab") << QByteArray(" y ") << QByteArray(27, ' ') + "  ab *  y ";
    QTest::newRow("empty right-hand text")
        << QByteArray("Tag") << QByteArray() << QByteArray(28, ' ') + "Tag * ";
    // Bytes of Windows-1252: "Größe" is five bytes, "ça" two.
    QTest::newRow("non-ASCII bytes") << QByteArray("Gr\xF6\xDF\x65") << QByteArray("\xE7\x61")
                                     << QByteArray(26, ' ') + "Gr\xF6\xDF\x65 * \xE7\x61";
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
    // A failed QCOMPARE above leaves the function, so the index is inside the line here. For 35
    // bytes it is 36.
    QCOMPARE(got.at(column), '*');
}

void TestListLine::wrongMarker()
{
    QCOMPARE(list_line::build("Hund", "cat", list_line::kWrong), QByteArray(27, ' ') + "Hund # cat");
}

QTEST_GUILESS_MAIN(TestListLine)
#include "test_list_line.moc"
