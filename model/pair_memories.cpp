#include "model/pair_memories.h"

#include <unordered_set>
#include <vector>

namespace pair_memories {

void eachList(WordReader& reader, int language, const history::Memory& memory, const Visit& visit)
{
    // Memories already placed, by their address: no key to build.
    std::unordered_set<const history::PairState*> seen;
    std::vector<Place> places;
    const QList<word_lists::Header> headers = reader.headers();
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list) {
        const word_lists::Header header = headers.value(list - 1);
        if (header.count <= 0)
            continue;
        places.clear();
        for (const word_lists::Pair& pair : reader.pairsOf(list, header.count)) {
            const history::PairState* state = memory.find(language, pair.native, pair.foreign);
            places.push_back({state, state && seen.insert(state).second});
        }
        visit(list, header, places);
    }
}

}  // namespace pair_memories
