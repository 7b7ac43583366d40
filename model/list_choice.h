#pragma once
// The main menu's list choice state: which of "&Zeigen", "&Abhören", "Liste"
// and "10 zufällige" can be used. A list with pairs is preferred, and the
// ten-random runs need at least ten pairs in the language.

#include <cstdint>

struct ListChoice {
    bool practice = false;     // "&Zeigen" and "&Abhören" enabled
    bool listEnabled = false;  // "Liste" (optKAP)
    bool listSelected = false;
    bool randomEnabled = false;   // "10 zufällige" (optRANDOM)
    bool randomSelected = false;  // never together with listSelected
    bool operator==(const ListChoice&) const = default;
};

inline constexpr int32_t kTenRandomMinimum = 10;  // pairs a language needs for "10 zufällige"

// From the selected list's pair count and the language's total, both as last
// counted (a word-list file just created counts 0 and 0). A list pick keeps
// the total of the last load: it is not recounted.
ListChoice listChoice(int32_t listPairs, int32_t languageTotal);
