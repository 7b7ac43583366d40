#pragma once
// The one walk over a language's lists that finds each pair's memory: the
// due run and the progress numbers both count a pair standing in two lists
// once, because it has one memory.

#include "model/data_folder.h"
#include "model/history.h"

#include <functional>
#include <span>

namespace pair_memories {

struct Place {
    const history::PairState* state = nullptr;  // null: never answered
    bool first = false;                         // the memory's first place in the language's lists
};

// For each list of the language that holds pairs, in list order: its number,
// its header and the places of its pairs in slot order (fewer than the header
// counts where the file ends), each with its memory asked in `direction`.
using Visit = std::function<void(int list, const word_lists::Header& header, std::span<const Place> places)>;
void eachList(WordReader& reader, int language, const history::Memory& memory, const Visit& visit,
              Direction direction = Direction::ToForeign);

}  // namespace pair_memories
