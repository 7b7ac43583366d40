/*
 * Drives a run as a small state machine: a press either completes the pair on screen and adds its
 * line to the list, or fetches the next pair and shows one word of it. The last pair goes straight
 * to Finished, where neither branch of press matches.
 */
#include "model/learning_sequence.h"

#include "model/list_line.h"
#include "model/random_order.h"

void LearningSequence::start(int pairs, const ReadPair& read, Direction direction)
{
    // An empty list shows no word: nothing outside its slots is read. The
    // read comes first, so a failing one leaves the run as it was.
    const TWordRec first = pairs > 0 ? read(1) : TWordRec{};
    direction_ = direction;
    showFirstWord(first);
    n_ = pairs;
    lines_.clear();
    selected_ = -1;
    step_ = 1;
    stage_ = Stage::WordShown;
    revealed_ = 0;
}

void LearningSequence::press(int pairs, const ReadPair& read)
{
    // Both branches check step_ against this fresh count before they read, which keeps the step
    // handed to read within 1..n.
    n_ = pairs;
    if (stage_ == Stage::WordShown && step_ <= n_) {
        const TWordRec pair = read(step_);
        lines_.append(direction_ == Direction::ToNative ? list_line::build(pair.For, pair.Sve)
                                                        : list_line::build(pair.Sve, pair.For));
        selected_ = int(lines_.size()) - 1;
        native_ = pair.Sve;
        foreign_ = pair.For;
        revealed_ = step_;
        stage_ = step_ == n_ ? Stage::Finished : Stage::PairShown;
    } else if (stage_ == Stage::PairShown && step_ < n_) {
        // Read before step_ moves: if the read throws, step, stage and the words shown still
        // belong together.
        const TWordRec pair = read(step_ + 1);
        ++step_;
        showFirstWord(pair);
        stage_ = Stage::WordShown;
    }
}

void LearningSequence::showFirstWord(const TWordRec& pair)
{
    const bool toNative = direction_ == Direction::ToNative;
    // The other word is emptied, or the previous pair's answer would stay on screen.
    native_ = toNative ? QByteArray() : pair.Sve;
    foreign_ = toNative ? pair.For : QByteArray();
}

int32_t LearningSequence::pos() const
{
    return finished() ? random_order::kEnd : step_;
}

QString LearningSequence::progress() const
{
    return QStringLiteral(" %1 von %2 Posten gezeigt.").arg(revealed_).arg(n_);
}
