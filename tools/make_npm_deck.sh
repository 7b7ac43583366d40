#!/usr/bin/env bash
# Makes tests/exchange/fixtures/decks/npm-export.apkg with anki-apkg-export
# from the npm registry (a third-party writer of decks: sql.js and JSZip),
# so the deck reader is tested against more than our own tools/make_decks.py.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/tests/exchange/fixtures/decks/npm-export.apkg}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
npm init -y >/dev/null
npm install --silent --no-audit --no-fund anki-apkg-export@4.0.3 >/dev/null
cat > make.js <<'JS'
const fs = require('fs');
const AnkiExport = require('anki-apkg-export').default;
const deck = new AnkiExport('Italienisch::Reisen');
deck.addCard('der Bahnhof', 'la stazione');
deck.addCard('die Fahrkarte', 'il biglietto', { tags: ['reise'] });
deck.addCard('<b>das Zimmer</b>', 'la camera&nbsp;');
deck.addCard('Gute Reise!', 'Buon viaggio!');
deck.save().then((zip) => fs.writeFileSync(process.argv[2], zip, 'binary'));
JS
node make.js "$out"
echo "$out"
