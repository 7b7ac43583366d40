// Prints the reference table tests/model/fsrs_fit_golden.tsv for the FSRS-6
// parameter fit (model/fsrs_fit.cpp): simulated learners whose answers are
// drawn from FSRS-6 with known parameters unlike the defaults, and what the
// reference optimizer (fsrs-rs 6.5 through @open-spaced-repetition/binding
// 0.5.0) makes of them.
//
// Regenerate (needs the npm registry once; the tests never do):
//   mkdir -p /tmp/fsrs-fit && cd /tmp/fsrs-fit && npm init -y >/dev/null &&
//     npm install @open-spaced-repetition/binding@0.5.0
//   NODE_PATH=/tmp/fsrs-fit/node_modules node tools/fsrs_fit_golden.mjs > tests/model/fsrs_fit_golden.tsv
// (run from the repository; NODE_PATH is read through createRequire below)
//
// The reference's time on the benchmark's ten years (bench/ten_years.h, the
// same answers drawn with the same mt19937 seed), median of N runs:
//   NODE_PATH=/tmp/fsrs-fit/node_modules node tools/fsrs_fit_golden.mjs bench [N] [years]
//
// Lines (tab-separated):
//   learner NAME SPLIT_DAY               the fits use the items up to SPLIT_DAY
//   true NAME w0..w20                    the parameters the answers were drawn with
//   card NAME DAY:R,DAY:R,...            a card's counted reviews, R 1 right, 0 wrong
//   fit NAME w0..w20                     computeParameters(items up to SPLIT_DAY, {enableShortTerm: false})
//   eval NAME PARAMS SET LOGLOSS RMSE    FSRSBinding(PARAMS).evaluate(SET); PARAMS is
//                                        default, true or fit; SET is until, after or all;
//                                        `none` in place of the figures where it has none

import { createRequire } from "node:module";
import path from "node:path";

const modules = process.env.NODE_PATH || "/tmp/fsrs-fit/node_modules";
const require = createRequire(path.join(modules, "x.js"));
const { FSRSBinding, FSRSBindingItem, FSRSBindingReview, computeParameters } = require(
  "@open-spaced-repetition/binding",
);

// Items as model/fsrs_fit.cpp builds them: each review after a card's first
// with all the card's earlier ones, ordered by day (stable: card, then length).
function items(cards, keep = () => true) {
  const list = [];
  cards.forEach((reviews, c) => {
    for (let k = 1; k < reviews.length; ++k)
      if (keep(reviews[k][0])) list.push({ day: reviews[k][0], card: c, length: k + 1 });
  });
  list.sort((a, b) => a.day - b.day);
  return list.map(({ card, length }) => {
    const r = cards[card].slice(0, length);
    return new FSRSBindingItem(
      r.map(([day, right], k) => new FSRSBindingReview(right ? 3 : 1, k === 0 ? 0 : Math.max(day - r[k - 1][0], 0))),
    );
  });
}

// ---- The benchmark's ten years, drawn as bench/ten_years.h draws them.

function mt19937(seed) {
  const mt = new Uint32Array(624);
  let index = 624;
  mt[0] = seed >>> 0;
  for (let i = 1; i < 624; ++i) mt[i] = (Math.imul(1812433253, mt[i - 1] ^ (mt[i - 1] >>> 30)) + i) >>> 0;
  return () => {
    if (index >= 624) {
      for (let i = 0; i < 624; ++i) {
        const y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7fffffff);
        mt[i] = mt[(i + 397) % 624] ^ (y >>> 1) ^ (y & 1 ? 0x9908b0df : 0);
      }
      index = 0;
    }
    let y = mt[index++];
    y ^= y >>> 11;
    y ^= (y << 7) & 0x9d2c5680;
    y ^= (y << 15) & 0xefc60000;
    y ^= y >>> 18;
    return y >>> 0;
  };
}

function tenYears(days) {
  const rng = mt19937(4711);
  const cards = new Map();
  for (let day = 0; day < days; ++day)
    for (let i = 0; i < 100; ++i) {
      const pair = rng() % (98 * 98);
      const right = rng() % 4 !== 0;
      if (!cards.has(pair)) cards.set(pair, []);
      const reviews = cards.get(pair);
      if (reviews.length === 0 || reviews[reviews.length - 1][0] !== day) reviews.push([day, right]);
    }
  return [...cards.keys()].sort((a, b) => a - b).map((k) => cards.get(k));
}

if (process.argv[2] === "bench") {
  const runs = Number(process.argv[3] || 3);
  const days = Math.round(365 * Number(process.argv[4] || 10));
  const set = items(tenYears(days));
  const times = [];
  let w;
  for (let i = 0; i < runs; ++i) {
    const t0 = process.hrtime.bigint();
    w = await computeParameters(set, { enableShortTerm: false });
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  times.sort((a, b) => a - b);
  const e = new FSRSBinding(w).evaluate(set);
  console.log(`items ${set.length} runs ${runs} median ${times[Math.floor(runs / 2)].toFixed(0)} ms ` +
    `(all: ${times.map((t) => t.toFixed(0)).join(" ")}) logLoss ${e.logLoss.toFixed(5)} rmse ${e.rmseBins.toFixed(5)}`);
  process.exit(0);
}

// ---- Simulated learners: FSRS-6 long-term with the learner's own parameters.

// mulberry32: small, seedable and even enough for drawing answers
let seed = 20270102;
const rand = () => {
  seed = (seed + 0x6d2b79f5) >>> 0;
  let t = seed;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};

function simulate(w, { cards, introduceOver, horizon, firstRight, maxReviews = Infinity }) {
  const decay = -w[20];
  const factor = Math.pow(0.9, 1 / decay) - 1;
  const recall = (t, s) => Math.pow(1 + (factor * t) / s, decay);
  const interval = (s) => Math.max(1, Math.round((s / factor) * (Math.pow(0.9, 1 / decay) - 1)));
  const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);
  const easyD = w[4] - Math.exp(3 * w[5]) + 1;
  const nextD = (d, g) => clamp(w[7] * easyD + (1 - w[7]) * (d + ((10 - d) / 9) * -w[6] * (g - 3)), 1, 10);
  const out = [];
  for (let c = 0; c < cards; ++c) {
    let day = Math.floor(rand() * introduceOver);
    let right = rand() < firstRight;
    let g = right ? 3 : 1;
    let s = w[g - 1];
    let d = clamp(w[4] - Math.exp(w[5] * (g - 1)) + 1, 1, 10);
    const reviews = [[day, right]];
    while (reviews.length < maxReviews) {
      // the learner comes back a little early or late
      const gap = Math.max(1, Math.round(interval(s) * (0.5 + rand() * 1.5)));
      if (day + gap > horizon) break;
      day += gap;
      const r = recall(gap, s);
      right = rand() < r;
      g = right ? 3 : 1;
      if (right) {
        s *= 1 + Math.exp(w[8]) * (11 - d) * Math.pow(s, -w[9]) * (Math.exp((1 - r) * w[10]) - 1);
      } else {
        const f = w[11] * Math.pow(d, -w[12]) * (Math.pow(s + 1, w[13]) - 1) * Math.exp((1 - r) * w[14]);
        s = Math.min(f, s);
      }
      s = clamp(s, 0.001, 36500);
      d = nextD(d, g);
      reviews.push([day, right]);
    }
    out.push(reviews);
  }
  return out;
}

// the small histories' learner: they test where a fit stops, not what it finds
const small = [0.5, 1.4, 2.8, 9, 6, 0.7, 2.5, 0.01, 1.6, 0.2, 1, 1.5, 0.08, 0.3, 1.5, 0.6, 1.9, 0, 0, 0, 0.2];

const learners = [
  {
    name: "steady",
    w: [0.6, 1.6, 3.5, 12, 5.2, 0.5, 2.2, 0.04, 1.4, 0.3, 1.3, 1.9, 0.12, 0.4, 1.2, 0.6, 1.9, 0, 0, 0, 0.35],
    sim: { cards: 700, introduceOver: 300, horizon: 420, firstRight: 0.55 },
    split: 320,
  },
  {
    name: "forgetful",
    w: [0.15, 0.8, 1.2, 5, 7.4, 1.1, 3.6, 0.02, 1.1, 0.12, 0.7, 1.2, 0.05, 0.2, 2.2, 0.6, 1.9, 0, 0, 0, 0.6],
    sim: { cards: 900, introduceOver: 500, horizon: 700, firstRight: 0.35 },
    split: 560,
  },
  // 60 items, all of a card's first interval: the first four stabilities only
  { name: "short", w: small, sim: { cards: 60, introduceOver: 10, horizon: 40, firstRight: 0.5, maxReviews: 2 }, split: 40 },
  // over 100 items, but too few cards for the outlier filter to leave any
  { name: "few", w: small, sim: { cards: 30, introduceOver: 20, horizon: 40, firstRight: 0.5 }, split: 40 },
  { name: "tiny", w: small, sim: { cards: 3, introduceOver: 5, horizon: 30, firstRight: 0.5 }, split: 30 },
];

const fmt = (w) => w.map((v) => Number(v).toPrecision(8)).join("\t");
const lines = [];
for (const l of learners) {
  const cards = simulate(l.w, l.sim);
  lines.push(["learner", l.name, l.split].join("\t"));
  lines.push(["true", l.name, fmt(l.w)].join("\t"));
  for (const reviews of cards) lines.push(["card", l.name, reviews.map(([d, r]) => `${d}:${r ? 1 : 0}`).join(",")].join("\t"));
  const sets = {
    until: items(cards, (day) => day <= l.split),
    after: items(cards, (day) => day > l.split),
    all: items(cards),
  };
  const fitted = await computeParameters(sets.until, { enableShortTerm: false });
  lines.push(["fit", l.name, fmt(fitted)].join("\t"));
  for (const [which, w] of [["default", undefined], ["true", l.w], ["fit", fitted]])
    for (const [set, list] of Object.entries(sets)) {
      if (list.length === 0) continue;
      let e;
      try {
        e = new FSRSBinding(w).evaluate(list);
      } catch (error) {
        // no items left after the reference's outlier filter
        lines.push(["eval", l.name, which, set, "none"].join("\t"));
        continue;
      }
      lines.push(["eval", l.name, which, set, e.logLoss.toFixed(6), e.rmseBins.toFixed(6)].join("\t"));
    }
}
console.log("# FSRS-6 fits of simulated learners by @open-spaced-repetition/binding 0.5.0: regenerate with tools/fsrs_fit_golden.mjs");
for (const line of lines) console.log(line);
