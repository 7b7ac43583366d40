/*
 * Implements the two kinds of pair source. take() must run before newOrder(), which works from the
 * list count or language total stored there. After that, pairOf() turns an order entry into a
 * record: for a list the entry is the slot itself, for a draw it indexes the pool tables that name
 * list and slot.
 */
#include "model/pair_source.h"

#include "model/cp1252.h"

void ListPairs::take(const Selection& selection, WordReader& reader)
{
    list_ = selection.list();
    count_ = reader.count(list_);
}

void ListPairs::newOrder(WordReader&)
{
    order_.shuffle(count_);
}

TWordRec ListPairs::pairOf(WordReader& reader, int32_t entry) const
{
    return reader.record(list_, entry);
}

std::function<void()> ListPairs::keep()
{
    // The tables are captured by value but put back through this, so the source must outlive the
    // returned function.
    return [this, kept = order_, count = count_] {
        order_ = kept;
        count_ = count;
    };
}

QString ListPairs::heading(const Selection& selection) const
{
    return cp1252::decode(selection.listHeading());
}

void TenRandomPairs::take(const Selection& selection, WordReader&)
{
    total_ = selection.languageTotal;
}

void TenRandomPairs::newOrder(WordReader& reader)
{
    // A short pool gives a shorter run, never a draw that cannot end.
    draw_.drawFrom(reader.headers(), total_);
    // Set here and not in take(), since only the draw knows how many pairs it found: with 7 in the
    // language, count() is 7.
    count_ = draw_.drawn;
}

TWordRec TenRandomPairs::pairOf(WordReader& reader, int32_t entry) const
{
    return reader.record(draw_.PoolList[entry], draw_.PoolSlot[entry]);
}

std::function<void()> TenRandomPairs::keep()
{
    return [this, kept = draw_, count = count_] {
        draw_ = kept;
        count_ = count;
    };
}

QString TenRandomPairs::heading(const Selection& selection) const
{
    return cp1252::decode(" " + selection.languageName) + QStringLiteral(": 10 zufällige.");
}
