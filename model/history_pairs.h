#pragma once
// The pairs met in one history file, found by the text that names them in a
// line (Line::pair), each with what its reader keeps: a pair's text repeats
// thousands of times, so its words are decoded once. A lookup touches one
// small slot and a copy of the text kept close by, not its first place far
// back in the file.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace history {

template <class Value>
class PairTexts {
public:
    // The text's value, and whether the text is new (its value default-made);
    // valid until the next call.
    std::pair<Value*, bool> find(std::string_view text)
    {
        if ((used_ + 1) * 4 > slots_.size() * 3)
            grow();
        const size_t hash = std::hash<std::string_view>()(text);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.text) {
                s = {keep(text), uint32_t(hash), uint32_t(text.size()), Value{}};
                ++used_;
                return {&s.value, true};
            }
            if (s.hash == uint32_t(hash) && s.length == text.size() &&
                std::memcmp(s.text, text.data(), text.size()) == 0)
                return {&s.value, false};
        }
    }

private:
    struct Slot {
        const char* text = nullptr;  // in chunks_; none: a free slot
        uint32_t hash = 0;           // the hash's low half
        uint32_t length = 0;
        Value value{};
    };
    static constexpr size_t kChunk = 1 << 16;
    // A copy of the text that never moves.
    const char* keep(std::string_view text)
    {
        if (chunks_.empty() || text.size() > kChunk - chunkUsed_) {
            chunks_.push_back(std::make_unique<char[]>(std::max(kChunk, text.size())));
            chunkUsed_ = 0;
        }
        char* at = chunks_.back().get() + chunkUsed_;
        std::memcpy(at, text.data(), text.size());
        chunkUsed_ = std::min(kChunk, chunkUsed_ + text.size());
        return at;
    }
    void grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (Slot& s : old) {
            if (!s.text)
                continue;
            size_t i = std::hash<std::string_view>()(std::string_view(s.text, s.length)) & mask;
            while (slots_[i].text)
                i = (i + 1) & mask;
            slots_[i] = std::move(s);
        }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::vector<std::unique_ptr<char[]>> chunks_;
    size_t chunkUsed_ = 0;  // of the last chunk
};

}  // namespace history
