#pragma once
// A language's schedule fitted to its own history, as `wortquell optimize`
// and the progress screen's "Anpassen" do it: the counted reviews of each
// card (a pair and a direction), the fit, and whether the fitted weights
// predict the whole history better than those in force. Writes nothing.

#include "model/fsrs.h"
#include "model/fsrs_fit.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace schedule_fit {

// Each card's counted reviews of `language` in the history's bytes: the
// first answer of each local day, in the order and with the corrections the
// replay takes them.
std::vector<fsrs_fit::Card> cards(const QByteArray& history, int language);

struct Result {
    fsrs_fit::Outcome outcome = fsrs_fit::Outcome::TooFew;
    std::size_t items = 0;
    fsrs_fit::Evaluation before;  // the weights in force
    fsrs_fit::Evaluation after;   // the fitted ones; as before when none came out
    fsrs_fit::Parameters fitted{};
    bool accepted = false;  // finite, and a lower log loss on the whole history

    // What the learner is told beside the figures, one German sentence:
    // the pinned "Übernommen." or why nothing changed.
    QString verdict() const;
};

// Fits the language's weights; `current` are those in force.
Result run(const fsrs_fit::Items& items, const fsrs_fit::Parameters& current,
           const fsrs_fit::Control& control = {});

// How well a schedule predicts the learner, in words: "Vorhersage: im
// Mittel 4,8 Prozentpunkte daneben (aus 3.112 Wiederholungen)".
QString predictionLine(const fsrs_fit::Evaluation& evaluation, std::size_t items);

}  // namespace schedule_fit
