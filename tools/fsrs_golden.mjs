// Prints the reference table tests/model/fsrs_golden.tsv from the scheduler
// package ts-fsrs 5.4 (long-term scheduler, no fuzz), which model/fsrs.cpp follows.
//
// Regenerate (needs the npm registry once; the tests never do):
//   mkdir -p /tmp/fsrs-gold && cd /tmp/fsrs-gold && npm install ts-fsrs@5.4
//   NODE_PATH=/tmp/fsrs-gold/node_modules node tools/fsrs_golden.mjs > tests/model/fsrs_golden.tsv
//   NODE_PATH=... node tools/fsrs_golden.mjs fitted > tests/model/fsrs_golden_fitted.tsv
// The second table holds the same cases under fitted parameters (as
// `wortquell optimize` writes them: w17..w19 are 0) and other retentions; a
// line "# set NAME<TAB>RETENTION<TAB>w0..w20" names each set, and its rows'
// cases are "NAME/case".
// (run from the repository; NODE_PATH is read through createRequire below)
//
// Each case is a list of answers on whole days. Only a pair's first answer of
// a day counts as a review; later ones the same day leave the state as it was.
// A row is one answer and the state after it.

import { createRequire } from "node:module";
import path from "node:path";

const modules = process.env.NODE_PATH || "/tmp/fsrs-gold/node_modules";
const require = createRequire(path.join(modules, "x.js"));
const { fsrs, createEmptyCard, Rating } = require("ts-fsrs");

const scheduler = (w, retention) =>
  fsrs({
    ...(w ? { w } : {}),
    request_retention: retention,
    maximum_interval: 36500,
    enable_fuzz: false,
    enable_short_term: false,
  });
let f = scheduler(null, 0.9);
let prefix = "";

const dayMs = 24 * 60 * 60 * 1000;
const base = Date.UTC(2026, 0, 1, 12, 0, 0);
const at = (day) => new Date(base + day * dayMs);

const rows = [];

// answers: [day, right] in time order
function run(name, answers) {
  name = prefix + name;
  let card = createEmptyCard(at(answers[0][0]));
  let lastDay = null;
  let interval = 0;
  for (const [day, right] of answers) {
    const counted = lastDay === null || day > lastDay;
    if (counted) {
      const item = f.next(card, at(day), right ? Rating.Good : Rating.Again);
      card = item.card;
      interval = card.scheduled_days;
      lastDay = day;
    }
    const due = lastDay + interval;
    const recall = f.get_retrievability(card, at(due), false);
    rows.push([name, day, right ? 1 : 0, counted ? 1 : 0, interval,
      card.stability.toFixed(4), card.difficulty.toFixed(4), recall.toFixed(4)].join("\t"));
  }
}

// Right at every due date: the intervals grow as the reference shows them.
function atEachDue(name, first, count, rightAt) {
  const answers = [];
  let day = 0;
  let card = createEmptyCard(at(0));
  for (let i = 0; i < count; ++i) {
    const right = rightAt(i);
    answers.push([day, right]);
    card = f.next(card, at(day), right ? Rating.Good : Rating.Again).card;
    day += card.scheduled_days;
  }
  run(name, answers);
}

function allCases() {
  atEachDue("always-right", 0, 12, () => true);
  run("wrong-then-right-after-1-3-10", [[0, false], [1, true], [4, true], [14, true]]);
  for (const gap of [1, 3, 10])
    run(`wrong-then-right-after-${gap}`, [[0, false], [gap, true], [gap + 8, true]]);
  run("early-reviews", [[0, true], [1, true], [3, true], [5, true], [8, true], [12, true]]);
  run("late-reviews", [[0, true], [10, true], [60, true], [400, true], [2000, true]]);
  run("again-in-a-row", [[0, false], [1, false], [2, false], [3, false], [5, false], [6, true], [9, true], [20, true]]);
  run("lapse-after-long-run", [[0, true], [3, true], [17, true], [74, false], [75, true], [78, true], [90, false], [91, false]]);
  run("long-gaps", [[0, true], [1000, true], [6000, false], [6001, true], [50000, true], [90000, true]]);
  run("same-day-repeats", [[0, false], [0, true], [0, true], [1, true], [1, false], [4, false], [4, true], [5, true]]);
  run("right-then-wrong-same-day", [[0, true], [0, false], [3, false], [3, false], [3, true], [4, true]]);
  atEachDue("wrong-at-each-due", 0, 6, (i) => i % 2 === 1);
  // A lapse long after a lapse: the stability after it would rise but is capped at the old.
  run("wrong-again-after-1000-days", [[0, false], [1000, false], [1001, true]]);

  // Seeded mixes: gaps from the same day to three times the interval.
  let seed = 20261216;
  const rand = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  for (let c = 1; c <= 12; ++c) {
    const answers = [];
    let day = 0;
    let card = createEmptyCard(at(0));
    let lastDay = null;
    for (let i = 0; i < 14; ++i) {
      const right = rand() < 0.7;
      answers.push([day, right]);
      if (lastDay === null || day > lastDay) {
        card = f.next(card, at(day), right ? Rating.Good : Rating.Again).card;
        lastDay = day;
      }
      const r = rand();
      day += r < 0.15 ? 0 : Math.max(1, Math.round(card.scheduled_days * r * 3));
    }
    run(`mix-${c}`, answers);
  }
}

// Fitted on ten years of a simulated learner, and on a small history (the
// decay at its lower bound, the first four stabilities apart).
const sets = [
  ["ten-years-0.85", 0.85, [4.4783, 4.4783, 4.4783, 4.4783, 6.7826, 0.4306, 3.2007, 0.0013, 1.2863, 0.7628, 0.2504,
    1.7911, 0.009, 0.5815, 1.986, 0.6014, 1.8729, 0, 0, 0, 0.1]],
  ["small-0.75", 0.75, [0.7568, 4.6164, 8.2343, 29.6157, 6.4763, 0.7575, 3.0334, 0.001, 1.7945, 0.242, 0.718,
    1.4228, 0.0719, 0.1867, 1.6388, 0.6014, 1.8729, 0, 0, 0, 0.1]],
  ["defaults-0.97", 0.97, null],
];

if (process.argv[2] === "fitted") {
  console.log("# ts-fsrs 5.4 long-term, no fuzz, fitted parameters: regenerate with tools/fsrs_golden.mjs fitted");
  for (const [name, retention, w] of sets) {
    f = scheduler(w, retention);
    prefix = name + "/";
    allCases();
    console.log(["# set", name, retention, ...f.parameters.w].join("\t").replace("# set\t", "# set "));
  }
  console.log("# case\tday\tright\tcounted\tinterval\tstability\tdifficulty\trecall_at_due");
  for (const row of rows) console.log(row);
  process.exit(0);
}

allCases();
console.log("# ts-fsrs 5.4 long-term, retention 0.9, no fuzz: regenerate with tools/fsrs_golden.mjs");
console.log("# case\tday\tright\tcounted\tinterval\tstability\tdifficulty\trecall_at_due");
for (const row of rows) console.log(row);
