/*
 * Both queries share one slot array behind one range check; a null slot means not made yet.
 */
#include "screens/screen_set.h"

std::size_t ScreenSet::index(ScreenId id)
{
    const auto i = static_cast<std::size_t>(id);
    if (i >= kScreenCount)
        throw std::out_of_range("unknown screen");
    return i;
}

Screen* ScreenSet::screen(ScreenId id) const
{
    // A reference, so the assignment below fills the slot itself.
    Screen*& s = made_[index(id)];
    if (!s)
        s = make_(id);
    return s;
}

bool ScreenSet::made(ScreenId id) const
{
    return made_[index(id)] != nullptr;
}
