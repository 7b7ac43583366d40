#pragma once
// What the message line of a practice screen says by its colour. The model
// answers in tones; the screens give each its colour (look::colourOf).

enum class Tone {
    UnderWay,  // a run is under way
    Done,      // a learning run has shown every pair
    Right,     // a result without wrong answers, or a right line under review
    Wrong,     // a result with wrong answers, or a wrong line under review
};
