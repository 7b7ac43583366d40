#!/usr/bin/env python3
"""Makes the Anki deck fixtures of tests/exchange/fixtures/decks and the
fuzz seeds of fuzz/corpus-exchange, in Anki's own table layouts:

- schema 11 (rslib/src/storage/schema11.sql: col, notes, cards, revlog,
  graves; note types and decks as JSON in col.models and col.decks),
- schema 18 (schema 11 upgraded by schema14..18_upgrade.sql: config,
  deck_config, tags, and the tables notetypes, fields, templates, decks,
  whose config blobs are the protobuf messages of proto/anki/notetypes.proto
  and decks.proto; deck names joined by 0x1f),
- the package: `meta` (PackageMetadata, proto/anki/import_export.proto),
  `collection.anki21b` (zstd, in a stored entry), the dummy
  `collection.anki2` a newer export carries, and `media`.

Needs Python's sqlite3 and zipfile and the `zstd` command.

    tools/make_decks.py [--bench N] [OUT_FOLDER]

With --bench N it writes only bench-N.apkg: N notes of the newest form and
ten reviews for each.
"""

import io
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import zipfile

DUMMY_TEXT = "Please update to the latest Anki version, then import the .colpkg/.apkg file again."
T0 = 1700000000  # 2023-11-14, seconds


def varint(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def pb_varint(field, value):
    return varint(field << 3) + varint(value)


def pb_bytes(field, data):
    if isinstance(data, str):
        data = data.encode()
    return varint((field << 3) | 2) + varint(len(data)) + data


def zstd(data):
    return subprocess.run(["zstd", "-q", "-c", "-19"], input=data, stdout=subprocess.PIPE, check=True).stdout


SCHEMA11 = """
create table col (id integer primary key, crt integer not null, mod integer not null,
  scm integer not null, ver integer not null, dty integer not null, usn integer not null,
  ls integer not null, conf text not null, models text not null, decks text not null,
  dconf text not null, tags text not null);
create table notes (id integer primary key, guid text not null, mid integer not null,
  mod integer not null, usn integer not null, tags text not null, flds text not null,
  sfld integer not null, csum integer not null, flags integer not null, data text not null);
create table cards (id integer primary key, nid integer not null, did integer not null,
  ord integer not null, mod integer not null, usn integer not null, type integer not null,
  queue integer not null, due integer not null, ivl integer not null, factor integer not null,
  reps integer not null, lapses integer not null, left integer not null, odue integer not null,
  odid integer not null, flags integer not null, data text not null);
create table revlog (id integer primary key, cid integer not null, usn integer not null,
  ease integer not null, ivl integer not null, lastIvl integer not null, factor integer not null,
  time integer not null, type integer not null);
create table graves (usn integer not null, oid integer not null, type integer not null);
create index ix_notes_usn on notes (usn);
create index ix_cards_usn on cards (usn);
create index ix_revlog_usn on revlog (usn);
create index ix_cards_nid on cards (nid);
create index ix_cards_sched on cards (did, queue, due);
create index ix_revlog_cid on revlog (cid);
create index ix_notes_csum on notes (csum);
"""

# What schema14..18_upgrade.sql and the upgrade code add to schema 11.
SCHEMA18 = """
create table config (KEY text not null primary key, usn integer not null,
  mtime_secs integer not null, val blob not null) without rowid;
create table deck_config (id integer primary key not null, name text not null collate unicase,
  mtime_secs integer not null, usn integer not null, config blob not null);
create table tags (id integer primary key not null, name text not null collate unicase,
  usn integer not null, config blob not null);
create table fields (ntid integer not null, ord integer not null, name text not null collate unicase,
  config blob not null, primary key (ntid, ord)) without rowid;
create unique index idx_fields_name_ntid on fields (name, ntid);
create table templates (ntid integer not null, ord integer not null, name text not null collate unicase,
  mtime_secs integer not null, usn integer not null, config blob not null,
  primary key (ntid, ord)) without rowid;
create unique index idx_templates_name_ntid on templates (name, ntid);
create index idx_templates_usn on templates (usn);
create table notetypes (id integer not null primary key, name text not null collate unicase,
  mtime_secs integer not null, usn integer not null, config blob not null);
create unique index idx_notetypes_name on notetypes (name);
create index idx_notetypes_usn on notetypes (usn);
create table decks (id integer primary key not null, name text not null collate unicase,
  mtime_secs integer not null, usn integer not null, common blob not null, kind blob not null);
create unique index idx_decks_name on decks (name);
create index idx_notes_mid on notes (mid);
create index idx_cards_odid on cards (odid) where odid != 0;
drop table graves;
create table graves (oid integer not null, type integer not null, usn integer not null,
  primary key (oid, type)) without rowid;
create index idx_graves_pending on graves (usn);
"""


class NoteType:
    def __init__(self, ntid, name, fields, templates, cloze=False):
        self.id, self.name, self.fields, self.templates, self.cloze = ntid, name, fields, templates, cloze


BASIC_REVERSED = NoteType(1600000000001, "Basic (and reversed card)", ["Front", "Back"],
                          [("Card 1", "{{Front}}", "{{FrontSide}}<hr id=answer>{{Back}}"),
                           ("Card 2", "{{Back}}", "{{FrontSide}}<hr id=answer>{{Front}}")])
CLOZE = NoteType(1600000000002, "Cloze", ["Text", "Back Extra"],
                 [("Cloze", "{{cloze:Text}}", "{{cloze:Text}}<br>{{Back Extra}}")], cloze=True)
# German second by its name; the second card's question names a section first.
FRENCH = NoteType(1600000000004, "Vokabel", ["Französisch", "Deutsch", "Notiz"],
                  [("Hin", "{{Französisch}}", "{{Deutsch}}"),
                   ("Her", "{{#Deutsch}}{{type:Deutsch}}{{/Deutsch}}", "{{Französisch}}")])
BASIC = NoteType(1600000000003, "Basic", ["Front", "Back"],
                 [("Card 1", "{{Front}}", "{{FrontSide}}<hr id=answer>{{Back}}")])
# A third card asks the example, neither word.
THREE = NoteType(1600000000005, "Drei Seiten", ["Wort", "Übersetzung", "Beispiel"],
                 [("Hin", "{{Wort}}", "{{Übersetzung}}"), ("Zurück", "{{Übersetzung}}", "{{Wort}}"),
                  ("Beispiel", "{{Beispiel}}", "{{Wort}}")])


class Collection:
    """A collection's contents, written in either schema."""

    def __init__(self, notetypes, decks):
        self.notetypes = notetypes
        self.decks = decks  # [(id, "Parent::Child")]
        self.notes = []     # (id, mid, [fields], tags)
        self.cards = []     # (id, nid, did, ord)
        self.revlog = []    # (id, cid, ease)
        self.ver = None

    def note(self, nid, notetype, fields, did, tags=""):
        self.notes.append((nid, notetype.id, fields, tags))
        for ord_ in range(len(notetype.templates)):
            self.cards.append((nid * 10 + ord_, nid, did, ord_))

    def write(self, path, schema):
        if os.path.exists(path):
            os.remove(path)
        db = sqlite3.connect(path)
        db.create_collation("unicase", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
        db.executescript(SCHEMA11)
        models = decks = ""
        if schema == 11:
            models = json.dumps({str(nt.id): self.model_json(nt) for nt in self.notetypes})
            decks = json.dumps({str(d): self.deck_json(d, name) for d, name in self.decks})
        else:
            db.executescript(SCHEMA18)
            self.write_tables(db)
        ver = self.ver if self.ver is not None else schema
        db.execute("insert into col values (1,?,?,?,?,0,0,0,'{}',?,?,'{}','{}')",
                   (T0, T0 * 1000, T0 * 1000, ver, models, decks))
        for nid, mid, fields, tags in self.notes:
            flds = "\x1f".join(fields)
            db.execute("insert into notes values (?,?,?,?,0,?,?,?,0,0,'')",
                       (nid, "g%d" % nid, mid, T0, tags, flds, fields[0] if fields else ""))
        for cid, nid, did, ord_ in self.cards:
            db.execute("insert into cards values (?,?,?,?,?,0,2,2,100,10,2500,3,0,0,0,0,0,'')",
                       (cid, nid, did, ord_, T0))
        for rid, cid, ease in self.revlog:
            db.execute("insert into revlog values (?,?,0,?,1,0,2500,5000,1)", (rid, cid, ease))
        db.commit()
        db.close()

    def model_json(self, nt):
        return {"id": nt.id, "name": nt.name, "type": 1 if nt.cloze else 0, "mod": T0, "usn": 0,
                "sortf": 0, "did": 1, "tags": [], "vers": [], "css": ".card {}",
                "latexPre": "", "latexPost": "", "latexsvg": False, "req": [[0, "any", [0]]],
                "flds": [{"name": f, "ord": i, "sticky": False, "rtl": False, "font": "Arial",
                          "size": 20, "media": []} for i, f in enumerate(nt.fields)],
                "tmpls": [{"name": n, "ord": i, "qfmt": q, "afmt": a, "did": None, "bqfmt": "",
                           "bafmt": ""} for i, (n, q, a) in enumerate(nt.templates)]}

    def deck_json(self, did, name):
        return {"id": did, "name": name, "mod": T0, "usn": 0, "dyn": 0, "conf": 1, "desc": "",
                "collapsed": False, "newToday": [0, 0], "revToday": [0, 0], "lrnToday": [0, 0],
                "timeToday": [0, 0], "extendNew": 0, "extendRev": 0}

    def write_tables(self, db):
        for nt in self.notetypes:
            config = pb_varint(1, 1 if nt.cloze else 0) + pb_bytes(3, ".card {}")
            db.execute("insert into notetypes values (?,?,?,0,?)", (nt.id, nt.name, T0, config))
            for i, f in enumerate(nt.fields):
                db.execute("insert into fields values (?,?,?,?)", (nt.id, i, f, pb_bytes(3, "Arial")))
            for i, (n, q, a) in enumerate(nt.templates):
                db.execute("insert into templates values (?,?,?,?,0,?)",
                           (nt.id, i, n, T0, pb_bytes(1, q) + pb_bytes(2, a)))
        for did, name in self.decks:
            # DeckKind { Normal normal = 1; }
            db.execute("insert into decks values (?,?,?,0,?,?)",
                       (did, name.replace("::", "\x1f"), T0, b"", pb_bytes(1, b"")))
        db.execute("insert into deck_config values (1,'Default',?,0,?)", (T0, b""))


def dummy_collection(path):
    c = Collection([BASIC], [(1, "Default")])
    c.note(1, BASIC, [DUMMY_TEXT, ""], 1)
    c.write(path, 11)


def put(z, name, data, method=zipfile.ZIP_DEFLATED):
    """An entry with a fixed date, so the fixtures come out the same every time."""
    info = zipfile.ZipInfo(name, date_time=(2023, 11, 14, 12, 0, 0))
    info.compress_type = method
    z.writestr(info, data)


def package(out, form, col, tmp, extra=None):
    """form: "latest" (meta, anki21b, dummy), "anki21" (no meta, anki21 and dummy), "anki2"."""
    db = os.path.join(tmp, "col.db")
    files = []
    if form == "latest":
        col.write(db, 18)
        files.append(("meta", pb_varint(1, 3), zipfile.ZIP_STORED))
        files.append(("collection.anki21b", zstd(open(db, "rb").read()), zipfile.ZIP_STORED))
        dummy = os.path.join(tmp, "dummy.db")
        dummy_collection(dummy)
        files.append(("collection.anki2", open(dummy, "rb").read(), zipfile.ZIP_DEFLATED))
        files.append(("media", zstd(b""), zipfile.ZIP_STORED))
    elif form == "anki21":
        col.write(db, 11)
        files.append(("collection.anki21", open(db, "rb").read(), zipfile.ZIP_DEFLATED))
        dummy = os.path.join(tmp, "dummy.db")
        dummy_collection(dummy)
        files.append(("collection.anki2", open(dummy, "rb").read(), zipfile.ZIP_DEFLATED))
        files.append(("media", b"{}", zipfile.ZIP_DEFLATED))
    else:
        col.write(db, 11)
        files.append(("collection.anki2", open(db, "rb").read(), zipfile.ZIP_DEFLATED))
        files.append(("media", b"{}", zipfile.ZIP_DEFLATED))
    files += extra or []
    with zipfile.ZipFile(out, "w") as z:
        for name, data, method in files:
            put(z, name, data, method)


def spanish():
    """Two decks of Spanish words with their reviews, in every field form the reader meets."""
    c = Collection([BASIC_REVERSED, CLOZE], [(1, "Default"), (1700000000100, "Spanisch::Essen und Trinken im Alltag")])
    food = 1700000000100
    words = [
        ("der <b>Apfel</b>", "la manzana"),
        ("das Brot<br>", "el pan&nbsp;"),
        ("die Stra&szlig;e", "la calle"),
        ("das Flugzeug", "el avi&oacute;n"),
        ("[sound:agua.mp3]das Wasser", "el agua"),
        ("<div>der K&auml;se</div><img src=\"queso.jpg\">", "el queso"),
        ("&#x4B;affee &amp; Milch", "caf&eacute; con leche"),
    ]
    for i, (de, es) in enumerate(words):
        c.note(1700000001000 + i, BASIC_REVERSED, [de, es], food, tags="essen")
    c.note(1700000001100, CLOZE, ["{{c1::der Tisch}} ist gro&szlig;", ""], food)
    c.note(1700000001200, BASIC_REVERSED, ["guten Tag", "buenos d&iacute;as"], 1)
    apple = 1700000001000
    # card 1 (ord 0) asks Front, card 2 (ord 1) asks Back
    c.revlog += [((T0 + 86400) * 1000, apple * 10, 3), ((T0 + 2 * 86400) * 1000, apple * 10 + 1, 1),
                 ((T0 + 3 * 86400) * 1000, apple * 10 + 1, 0), ((T0 + 4 * 86400) * 1000, apple * 10, 4),
                 ((T0 + 5 * 86400) * 1000, (apple + 2) * 10, 2),
                 ((T0 + 6 * 86400) * 1000, 999, 3),  # a card that is not in the file
                 ((T0 + 7 * 86400) * 1000, 1700000001100 * 10, 3)]  # the cloze, not imported
    return c


def foreign_first():
    """A shared deck with the Spanish word on the front, German on the back, and no field named so."""
    c = Collection([BASIC_REVERSED], [(1, "Spanisch - Deutsch")])
    words = [("la manzana", "der Apfel"), ("el pan", "das Brot"), ("la calle", "die Stra&szlig;e"),
             ("el avi&oacute;n", "das Flugzeug"), ("el queso", "der K&auml;se")]
    for i, (es, de) in enumerate(words):
        c.note(1700000004000 + i, BASIC_REVERSED, [es, de], 1)
    # the apple's first card asks the Spanish front
    c.revlog += [((T0 + 86400) * 1000, 1700000004000 * 10, 3)]
    return c


def one(notetype, fields, deck="Vokabeln"):
    c = Collection([notetype], [(1, deck)])
    c.note(1700000002000, notetype, fields, 1)
    return c


def history():
    """Reviews in winter and in summer (an offset of their own each), of a word
    the rules cut, of a note the rules skip, of a card that asks neither word,
    and one of an impossible time."""
    c = Collection([THREE], [(1, "Verlauf")])
    umbrella, empty = 1700000005000, 1700000005001
    c.note(umbrella, THREE, ["der Regenschirm aus dem Fundbüro am Bahnhof", "el paraguas", "Llueve."], 1)
    c.note(empty, THREE, ["", "vac&iacute;o", ""], 1)
    winter, summer, day = 1705320000, 1721044800, 86400  # 2024-01-15 and 2024-07-15, 12:00 UTC
    c.revlog += [(winter * 1000, umbrella * 10, 1),
                 (summer * 1000, umbrella * 10 + 1, 2),
                 ((summer + day) * 1000, umbrella * 10, 4),
                 ((summer + 2 * day) * 1000, umbrella * 10 + 2, 3),  # the example asked
                 ((summer + 3 * day) * 1000, umbrella * 10, 0),  # rescheduled by hand
                 ((summer + 4 * day) * 1000 + 999, umbrella * 10 + 1, 3),
                 (10 ** 17, umbrella * 10, 3),  # the year 3170843: no time a line can hold
                 ((summer + 5 * day) * 1000, empty * 10, 3)]
    return c


def write_fixtures(out):
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        p = lambda name: os.path.join(out, name)
        package(p("spanisch.apkg"), "latest", spanish(), tmp)
        package(p("spanisch-anki21.apkg"), "anki21", spanish(), tmp)
        package(p("spanisch-anki2.apkg"), "anki2", spanish(), tmp)
        package(p("verlauf.apkg"), "latest", history(), tmp)
        # a whole collection: three decks, one nested deeper
        col = Collection([BASIC_REVERSED, BASIC, FRENCH],
                         [(1, "Default"), (11, "Französisch"), (12, "Französisch::Kapitel 1::Die Familie im Haus")])
        col.note(1700000003000, BASIC, ["die Mutter", "la m&egrave;re"], 12)
        col.note(1700000003001, BASIC, ["der Vater", "le p&egrave;re"], 12)
        col.note(1700000003002, BASIC_REVERSED, ["ja", "oui"], 11)
        col.note(1700000003003, BASIC_REVERSED, ["nein", "non"], 11)
        col.note(1700000003004, FRENCH, ["la maison", "das Haus", "f."], 11)
        col.revlog += [(T0 * 1000 + 5, 17000000030020, 3), (T0 * 1000 + 6, 17000000030021, 1),
                       (T0 * 1000 + 7, 17000000030040, 1), (T0 * 1000 + 8, 17000000030041, 4)]
        package(p("sammlung.colpkg"), "latest", col, tmp)
        package(p("spanisch-zuerst.apkg"), "latest", foreign_first(), tmp)

        # Bad input
        whole = open(p("spanisch.apkg"), "rb").read()
        open(p("truncated.apkg"), "wb").write(whole[: len(whole) // 2])
        package(p("schema-19.apkg"), "latest", with_ver(spanish(), 19), tmp)
        package(p("one-field.apkg"), "latest",
                one(NoteType(1600000000009, "Nur ein Feld", ["Wort"], [("Karte", "{{Wort}}", "{{Wort}}")]), ["Haus"]),
                tmp)
        package(p("big-field.apkg"), "latest", one(BASIC, ["x" * (10 * 1024 * 1024), "casa"]), tmp)
        package(p("big-back.apkg"), "latest", one(BASIC, ["Haus", "x" * (10 * 1024 * 1024)]), tmp)
        package(p("control-name.apkg"), "latest", one(BASIC, ["das Haus", "la casa"], deck="Spa\x07nisch\x1b[31m"), tmp)
        not_collection(p("not-a-collection.apkg"), tmp)
        only_dummy(p("only-dummy.apkg"), tmp)
        encrypted(p("encrypted.apkg"), p("spanisch-anki2.apkg"))
        zstd_bomb(p("bomb-zstd.apkg"))
        zip_bomb(p("bomb-zip.apkg"))


def with_ver(c, ver):
    c.ver = ver
    return c


def not_collection(out, tmp):
    db = os.path.join(tmp, "other.db")
    if os.path.exists(db):
        os.remove(db)
    con = sqlite3.connect(db)
    con.execute("create table things (id integer primary key, name text)")
    con.execute("insert into things values (1, 'Haus')")
    con.commit()
    con.close()
    with zipfile.ZipFile(out, "w") as z:
        put(z, "meta", pb_varint(1, 3), zipfile.ZIP_STORED)
        put(z, "collection.anki21b", zstd(open(db, "rb").read()), zipfile.ZIP_STORED)
        put(z, "media", zstd(b""), zipfile.ZIP_STORED)


def only_dummy(out, tmp):
    db = os.path.join(tmp, "dummy-only.db")
    dummy_collection(db)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        put(z, "collection.anki2", open(db, "rb").read())
        put(z, "media", "{}")


def encrypted(out, source):
    """The zip of `source` with every entry marked as encrypted (traditional PKWARE)."""
    data = bytearray(open(source, "rb").read())
    for sig, flag_at in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
        i = data.find(sig)
        while i >= 0:
            data[i + flag_at] |= 1
            i = data.find(sig, i + 4)
    open(out, "wb").write(bytes(data))


BOMB = 600 * 1024 * 1024


def zstd_bomb(out):
    """A collection that unpacks to 600 MiB of zeros: a few KiB in the zip."""
    big = subprocess.run(f"head -c {BOMB} /dev/zero | zstd -q -c -1", shell=True, stdout=subprocess.PIPE,
                         check=True).stdout
    with zipfile.ZipFile(out, "w") as z:
        put(z, "meta", pb_varint(1, 3), zipfile.ZIP_STORED)
        put(z, "collection.anki21b", big, zipfile.ZIP_STORED)


def zip_bomb(out):
    """A bzip2 entry of 600 MiB of zeros whose headers say it holds 1 KiB."""
    chunk = bytes(1024 * 1024)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_BZIP2) as z:
        with z.open("collection.anki21", "w", force_zip64=True) as f:
            for _ in range(BOMB // len(chunk)):
                f.write(chunk)
    data = bytearray(open(out, "rb").read())
    lie(data)
    open(out, "wb").write(bytes(data))


def lie(data):
    """Sets the uncompressed size of every header (and its zip64 extra) to 1024."""
    import struct
    # local header: sizes at 22, lengths at 26, 30 bytes; central: 24, 28, 46
    for sig, size_at, lengths_at, header in ((b"PK\x03\x04", 22, 26, 30), (b"PK\x01\x02", 24, 28, 46)):
        i = data.find(sig)
        while i >= 0:
            name_len, extra_len = struct.unpack_from("<HH", data, i + lengths_at)
            struct.pack_into("<I", data, i + size_at, 1024)
            patch_zip64(data, i + header + name_len, extra_len, 0)
            i = data.find(sig, i + 4)
    i = data.find(b"PK\x07\x08")  # the data descriptor, zip64: crc, compressed, uncompressed
    while i >= 0:
        struct.pack_into("<Q", data, i + 16, 1024)
        i = data.find(b"PK\x07\x08", i + 4)


def patch_zip64(data, at, length, _):
    import struct
    end = at + length
    while at + 4 <= end:
        tag, size = struct.unpack_from("<HH", data, at)
        if tag == 1 and size >= 8:
            struct.pack_into("<Q", data, at + 4, 1024)
        at += 4 + size


def bench_deck(out, notes):
    """`notes` notes in one deck, ten reviews each. Of 10,000, the last 396 are
    cloze notes (skipped), so the words fill a language's 98 lists of 98."""
    c = Collection([BASIC_REVERSED, CLOZE], [(1, "Default"), (1700000000200, "Bench::Wörter")])
    words = min(notes, 98 * 98)
    rnd = random.Random(7)
    for i in range(notes):
        nid = 1700000100000 + i
        if i < words:
            c.note(nid, BASIC_REVERSED, ["das <b>Wort</b> %d&nbsp;" % i, "la palabra %d" % i], 1700000000200)
        else:
            c.note(nid, CLOZE, ["{{c1::Wort}} %d" % i, ""], 1700000000200)
        for r in range(10):
            cid = nid * 10 + (r % 2 if i < words else 0)
            c.revlog.append(((T0 + i * 60 + r * 86400) * 1000 + r, cid, rnd.choice([1, 2, 3, 3, 4])))
    with tempfile.TemporaryDirectory() as tmp:
        package(out, "latest", c, tmp)


# Seeds of the importer's fuzz target: flags, list and name bytes (see
# fuzz/fuzz_exchange.cpp), then the deck. The bombs and the 10 MB field stay
# out: each would take a second of a fuzzer's time.
SEEDS = [("deck-latest", "spanisch.apkg", 0x05), ("deck-anki21", "spanisch-anki21.apkg", 0x01),
         ("deck-anki2-other-sides", "spanisch-anki2.apkg", 0x81), ("deck-colpkg-filled", "sammlung.colpkg", 0x02),
         ("deck-npm-export", "npm-export.apkg", 0x00), ("deck-truncated", "truncated.apkg", 0x01),
         ("deck-encrypted", "encrypted.apkg", 0x01), ("deck-schema-19", "schema-19.apkg", 0x01),
         ("deck-one-field", "one-field.apkg", 0x01), ("deck-control-name", "control-name.apkg", 0x01),
         ("deck-only-dummy", "only-dummy.apkg", 0x01), ("deck-not-a-collection", "not-a-collection.apkg", 0x01),
         ("deck-history", "verlauf.apkg", 0x41)]


def write_seeds(fixtures, corpus):
    for seed, name, flags in SEEDS:
        path = os.path.join(fixtures, name)
        if os.path.exists(path):
            open(os.path.join(corpus, seed), "wb").write(bytes([flags, 1, 0]) + open(path, "rb").read())


def main(argv):
    if len(argv) >= 2 and argv[0] == "--bench":
        notes = int(argv[1])
        out = argv[2] if len(argv) > 2 else "."
        os.makedirs(out, exist_ok=True)
        bench_deck(os.path.join(out, "bench-%d.apkg" % notes), notes)
        return
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = argv[0] if argv else os.path.join(root, "tests", "exchange", "fixtures", "decks")
    write_fixtures(out)
    if not argv:
        write_seeds(out, os.path.join(root, "fuzz", "corpus-exchange"))


if __name__ == "__main__":
    main(sys.argv[1:])
