// The main menu's list choice state, from the counts alone.

#include "model/list_choice.h"
#include "list_choice_cases.h"

#include <QTest>

// Runs listChoice over the rows that addListChoiceCases supplies and compares the whole ListChoice
// at once. A row gives two separate counts, but the call takes the count in the list and the sum
// of both.
class TestListChoice : public QObject {
    Q_OBJECT
private slots:
    void fromTheCounts_data() { addListChoiceCases(); }
    void fromTheCounts()
    {
        QFETCH(int, inList);
        QFETCH(int, elsewhere);
        QFETCH(bool, practice);
        QFETCH(bool, kapEnabled);
        QFETCH(bool, kapSelected);
        QFETCH(bool, randomEnabled);
        QFETCH(bool, randomSelected);
        const ListChoice want{practice, kapEnabled, kapSelected, randomEnabled, randomSelected};
        QCOMPARE(listChoice(inList, inList + elsewhere), want);
    }
};

QTEST_GUILESS_MAIN(TestListChoice)
#include "test_list_choice.moc"
