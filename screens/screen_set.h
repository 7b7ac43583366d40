#pragma once
// The screens by their identity. Each is made the first time it is
// needed (the start screen alone at start, so the window shows at once) and
// then kept until the program ends.

#include "screens/screen.h"

#include <array>
#include <functional>
#include <stdexcept>

class ScreenSet {
public:
    // Makes the screen of an identity; set by the shell.
    using Factory = std::function<Screen*(ScreenId)>;
    explicit ScreenSet(Factory make) : make_(std::move(make)) {}

    // The screen, made now at its first need. An identity outside ScreenId throws.
    Screen* screen(ScreenId id) const;

    // The screen of class T, e.g. get<ListLearning>(); T names its identity as T::kId.
    template <class T>
    T* get() const
    {
        T* s = qobject_cast<T*>(screen(T::kId));
        if (!s)
            throw std::logic_error("the screen made is not of the class asked for");
        return s;
    }

    // Whether the screen has been made yet.
    bool made(ScreenId id) const;

private:
    static std::size_t index(ScreenId id);

    Factory make_;
    mutable std::array<Screen*, kScreenCount> made_{};
};
