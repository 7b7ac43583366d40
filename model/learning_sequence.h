#pragma once
// The run of the two learning screens, press by press: the native word of a
// step alone, then the pair beside it and in the list, then the next step;
// asked the other way (ToNative), the foreign word first, and the list lines
// foreign word first. It holds what the screen shows; the screen renders it
// and supplies the pairs.

#include "model/direction.h"
#include "model/tone.h"
#include "store/word_list_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class LearningSequence {
public:
    // The run's state codes (State), with the values the screens' traces name.
    enum class Stage : int32_t { WordShown = 1, PairShown = 2, Finished = 5 };
    // The pair of step p, 1 <= p <= n; never called outside that range.
    using ReadPair = std::function<TWordRec(int step)>;

    // A new run over n pairs; with n <= 0 there is nothing to show or read.
    // The direction holds until the next start.
    void start(int n, const ReadPair& read, Direction direction = Direction::ToForeign);
    // One press of "Fortsetzen". Once the run has finished it changes nothing:
    // whether to start again is the screen's question.
    void press(int n, const ReadPair& read);

    Stage state() const { return stage_; }
    bool finished() const { return stage_ == Stage::Finished; }
    // The position counter Pos: the step shown (1..n), or random_order::kEnd once finished.
    int32_t pos() const;
    QString progress() const;  // " 2 von 3 Posten gezeigt."
    Tone tone() const { return finished() ? Tone::Done : Tone::UnderWay; }

    // What the screen shows: the pair's German and foreign word, each empty
    // while it is not shown yet. Asked ToForeign, lblSVE shows the German
    // word and lblFOR the foreign one; asked ToNative, the other way round.
    const QByteArray& native() const { return native_; }
    const QByteArray& foreign() const { return foreign_; }
    Direction direction() const { return direction_; }
    const QList<QByteArray>& lines() const { return lines_; }
    int selected() const { return selected_; }  // row of the line last added, -1 for none
    int n() const { return n_; }

private:
    // The word a step shows alone.
    void showFirstWord(const TWordRec& pair);

    Stage stage_ = Stage::WordShown;
    int step_ = 1;
    QByteArray native_;
    QByteArray foreign_;
    QList<QByteArray> lines_;  // list lines of the pairs shown so far, in order
    int selected_ = -1;
    int revealed_ = 0;  // pairs whose foreign word has been shown: the progress count
    int n_ = 0;
    Direction direction_ = Direction::ToForeign;
};
