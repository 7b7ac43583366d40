// The walk over a language's lists that the due run and the progress share:
// each pair's memory, and its first place when it stands in two lists.

#include "fixture.h"
#include "model/history.h"
#include "model/pair_memories.h"

#include <QFile>
#include <QTest>

namespace {

history::Answer answer(const QByteArray& native, const QByteArray& foreign, int language = 1)
{
    return history::Answer::at(QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::OffsetFromUTC, 3600), language,
                               native, foreign, true);
}

// A list as the walk gave it: its number, name, and for each place the
// memory (null: never answered) and whether it is that memory's first place.
struct Seen {
    int list = 0;
    QByteArray name;
    QList<std::pair<const history::PairState*, bool>> places;
};

QList<Seen> walk(const history::Memory& memory, int language = 1)
{
    QList<Seen> seen;
    WordReader reader(here(), language, Access::ReadOnly);
    pair_memories::eachList(
        reader, language, memory,
        [&](int list, const word_lists::Header& header, std::span<const pair_memories::Place> places) {
            Seen s{list, header.name, {}};
            for (const pair_memories::Place& p : places)
                s.places.append({p.state, p.first});
            seen.append(s);
        });
    return seen;
}

}  // namespace

class TestPairMemories : public QObject {
    Q_OBJECT
private slots:
    void eachPairItsMemoryFirstPlaceOnce()
    {
        WorkDir dir;
        putPairs(1, 1, {{"Hund", "perro"}, {"Katze", "gato"}});
        putPairs(1, 2, {{"Katze", "gato"}, {"rot", "rojo"}, {"Katze", "gato"}});
        putPairs(1, 98, {{"eins", "uno"}, {"zwei", "dos"}, {"drei", "tres"}});
        history::Memory memory;
        // Hund only in another language: never answered here.
        memory.replay({answer("Katze", "gato"), answer("rot", "rojo"), answer("Hund", "perro", 2)});
        const history::PairState* katze = memory.find(1, "Katze", "gato");
        const history::PairState* rot = memory.find(1, "rot", "rojo");
        QVERIFY(katze && rot);

        QList<Seen> seen = walk(memory);
        QCOMPARE(seen.size(), 3);  // the empty lists are left out
        QCOMPARE(seen[0].list, 1);
        QCOMPARE(seen[0].name, QByteArray("Liste: 1"));
        QCOMPARE(seen[0].places,
                 (QList<std::pair<const history::PairState*, bool>>{{nullptr, false}, {katze, true}}));
        QCOMPARE(seen[1].list, 2);
        QCOMPARE(seen[1].places, (QList<std::pair<const history::PairState*, bool>>{
                                     {katze, false}, {rot, true}, {katze, false}}));
        QCOMPARE(seen[2].list, 98);
        QCOMPARE(seen[2].places.size(), 3);

        // A file cut short in the last list: that list has the places there are.
        QFile file(here().wordFilePath(1));
        QVERIFY(file.resize(qint64(word_list::slotRecord(98, 2)) * word_list::kRecordSize));
        seen = walk(memory);
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[2].list, 98);
        QCOMPARE(seen[2].places, (QList<std::pair<const history::PairState*, bool>>{{nullptr, false}}));
    }
};

QTEST_GUILESS_MAIN(TestPairMemories)
#include "test_pair_memories.moc"
