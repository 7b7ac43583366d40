/*
 * Walks a language's lists by number, looks up the memory of each pair and marks the first place
 * where a memory turns up. The set of seen memories spans the whole walk, while the vector of
 * places is refilled for the next list, so a visitor must not keep its span.
 */
#include "model/pair_memories.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace pair_memories {

void eachList(WordReader& reader, int language, const history::Memory& memory, const Visit& visit,
              Direction direction)
{
    const QList<word_lists::Header> headers = reader.headers();
    qsizetype pairs = 0;
    for (const word_lists::Header& header : headers)
        pairs += std::max(0, header.count);
    // Memories already placed, by their address: no key to build. Room for
    // every pair at once, so a full language grows no table.
    QSet<const history::PairState*> seen;
    seen.reserve(std::min(pairs, memory.size()));
    std::vector<Place> places;
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list) {
        const word_lists::Header header = headers.value(list - 1);
        if (header.count <= 0)
            continue;
        places.clear();
        for (const word_lists::Pair& pair : reader.pairsOf(list, header.count)) {
            const history::PairState* state = memory.find(language, pair.native, pair.foreign, direction);
            if (!state) {
                // An unanswered pair still takes a place, which keeps places in step with the
                // slots.
                places.push_back({});
                continue;
            }
            // The set grows only for a new address. The addresses serve as identity, so the memory
            // must not change during the walk.
            const qsizetype before = seen.size();
            seen.insert(state);
            places.push_back({state, seen.size() > before});
        }
        visit(list, header, places);
    }
}

}  // namespace pair_memories
