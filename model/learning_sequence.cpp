#include "model/learning_sequence.h"

#include "model/list_line.h"
#include "model/random_order.h"

void LearningSequence::start(int pairs, const ReadPair& read)
{
    // An empty list shows no word: nothing outside its slots is read. The
    // read comes first, so a failing one leaves the run as it was.
    native_ = pairs > 0 ? read(1).Sve : QByteArray();
    n_ = pairs;
    lines_.clear();
    selected_ = -1;
    foreign_.clear();
    step_ = 1;
    stage_ = Stage::WordShown;
    revealed_ = 0;
}

void LearningSequence::press(int pairs, const ReadPair& read)
{
    n_ = pairs;
    if (stage_ == Stage::WordShown && step_ <= n_) {
        const TWordRec pair = read(step_);
        lines_.append(list_line::build(pair.Sve, pair.For));
        selected_ = int(lines_.size()) - 1;
        native_ = pair.Sve;
        foreign_ = pair.For;
        revealed_ = step_;
        stage_ = step_ == n_ ? Stage::Finished : Stage::PairShown;
    } else if (stage_ == Stage::PairShown && step_ < n_) {
        const TWordRec pair = read(step_ + 1);
        ++step_;
        foreign_.clear();
        native_ = pair.Sve;
        stage_ = Stage::WordShown;
    }
}

int32_t LearningSequence::pos() const
{
    return finished() ? random_order::kEnd : step_;
}

QString LearningSequence::progress() const
{
    return QStringLiteral(" %1 von %2 Posten gezeigt.").arg(revealed_).arg(n_);
}
