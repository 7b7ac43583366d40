// The module's one exported function, which the program resolves by name.

#include "exchange/deck/deck_reader.h"

#include <QtGlobal>
#include <type_traits>

extern "C" Q_DECL_EXPORT void wortquell_read_deck_v1(const QByteArray& bytes, const QString& fileName,
                                                     exchange::Sides sides, exchange::Deck& out,
                                                     QString& error)
{
    exchange::deck::readInto(bytes, fileName, sides, out, error);
}

static_assert(std::is_same_v<decltype(&wortquell_read_deck_v1), exchange::DeckReader>);
