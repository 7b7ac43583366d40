// The learning history's reader on any bytes: it must never crash, hang or
// read outside the input; what it reads must come back the same through a
// fresh append; and a replay of it must give every pair a sane memory, the
// same whether replayed from the answers or straight from the bytes.

#include "model/history.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const history::Read read = history::parse(bytes);
    for (qsizetype i = 0; i < read.badLines.size(); ++i)
        if (read.badLines[i] < 1 || (i > 0 && read.badLines[i] <= read.badLines[i - 1]))
            fault("bad line numbers out of order");

    const history::Read again = history::parse(history::format(read.answers));
    if (!again.badLines.isEmpty() || again.answers != read.answers)
        fault("answers read do not come back the same through an append");

    history::Memory memory;
    memory.replay(read.answers);
    history::Memory fromFile;
    fromFile.replayFile(bytes);
    if (fromFile.size() != memory.size())
        fault("the file's replay knows other pairs than its answers' replay");
    for (const history::Answer& a : read.answers) {
        const history::PairState* s = memory.find(a.language, a.native, a.foreign);
        if (!s || s->reviews < 1 || s->agains > s->reviews)
            fault("a pair answered has no review");
        const history::PairState* f = fromFile.find(a.language, a.native, a.foreign);
        if (!f || f->card != s->card || f->reviews != s->reviews || f->agains != s->agains ||
            f->lastReview != s->lastReview)
            fault("the file's replay differs from its answers' replay");
        const fsrs::Card& c = s->card;
        if (c.interval < 1 || c.interval > fsrs::kMaximumInterval + 1 || !(c.stability >= 0.001) ||
            !(c.stability <= 36500) || !(c.difficulty >= 1) || !(c.difficulty <= 10))
            fault("a pair's memory left its bounds");
        const double r = s->recall(a.date());
        if (!(r >= 0 && r <= 1))
            fault("recall outside 0..1");
    }
    return 0;
}
