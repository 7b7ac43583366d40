#pragma once
// A learning history with enough reviews to fit a schedule to: `pairs` pairs
// of `language`, each answered `answers` times some days apart from
// 2026-01-05, right four times in five, every third pair both ways.

void writeReviews(int pairs, int answers, int language = 1);
