#pragma once
// Which way a pair is asked. Each way is a memory of its own: knowing the
// foreign word for "der Apfel" does not mean understanding "la manzana".

namespace direction {

enum class Direction {
    ToForeign,  // the German word shown, the foreign word typed ("D" in the history)
    ToNative,   // the foreign word shown, the German word typed ("F")
};

}  // namespace direction

using direction::Direction;
