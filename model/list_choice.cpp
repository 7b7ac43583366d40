/*
 * Derives the enabled and selected flags from two counts: 0 list pairs and 10 in all select
 * random.
 */
#include "model/list_choice.h"

ListChoice listChoice(int32_t listPairs, int32_t languageTotal)
{
    ListChoice c;
    c.randomEnabled = languageTotal >= kTenRandomMinimum;
    c.listEnabled = listPairs > 0;
    c.listSelected = c.listEnabled;
    c.randomSelected = c.randomEnabled && !c.listSelected;
    c.practice = c.listEnabled || c.randomEnabled;
    return c;
}
