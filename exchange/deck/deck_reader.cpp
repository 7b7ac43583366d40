/*
 * Turns the bytes of an Anki deck into lessons, word pairs and reviews. Zip opens the archive,
 * Copy unpacks its collection into a temporary file, and Connection queries that file as an SQLite
 * database. Then read loads note types, decks and cards, takes the notes one by one, settles which
 * field is German, forms the lessons and last attaches the reviews; each step uses the tables
 * filled by those before it. Failures are thrown through refuse from any depth, so each resource
 * is held by an object that frees it, and readInto turns the exception into a text.
 */
#include "exchange/deck/deck_reader.h"

#include "exchange/deck/deck_text.h"
#include "exchange/german_side.h"

#include <QAtomicInt>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <map>
#include <optional>
#include <zip.h>
#include <zstd.h>

namespace exchange::deck {

namespace {

// Never returns, so the code after a failed check can rely on the condition checked.
[[noreturn]] void refuse(const QString& message)
{
    throw Refusal(Refusal::Kind::InvalidFile, message);
}

// A name from the deck in a report line: in quotes, without control characters.
QString quoted(const QString& text)
{
    // A line break or other control character in a deck's name would otherwise tear the report
    // line apart.
    QString clean;
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            clean += c;
    return QStringLiteral("„%1“").arg(clean);
}

// --- protobuf: the few fields read here, by their numbers in Anki's .proto files

// The first field `number` of a message: a varint's value, or a string's bytes.
struct ProtoField {
    // Filled for a varint field; bytes is filled for a length-delimited one. For a fixed-width
    // field both keep their defaults.
    quint64 value = 0;
    QByteArray bytes;
};

// Walks the message field by field and stops at the first match, so what follows it is not
// examined. An absent field and a malformed message both give nullopt. The bytes 08 03 show the
// path: key 8 is field 1 with wire type 0, and the varint after it gives the value 3.
std::optional<ProtoField> protoField(const QByteArray& message, int number)
{
    const auto* p = reinterpret_cast<const unsigned char*>(message.constData());
    const auto* end = p + message.size();
    // Each byte carries seven bits, lowest first, and its top bit says that another follows: 96 01
    // gives 22 + (1 << 7) = 150. Running out of bytes fails, and so does a tenth byte that still
    // announces another.
    const auto varint = [&](quint64& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p == end)
                return false;
            const unsigned char b = *p++;
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                return true;
        }
        return false;
    };
    while (p < end) {
        quint64 key;
        if (!varint(key))
            return std::nullopt;
        const int wire = int(key & 7);
        ProtoField f;
        if (wire == 0) {
            if (!varint(f.value))
                return std::nullopt;
        } else if (wire == 2) {
            quint64 len;
            // The length is compared with what is left before p moves, so a huge one cannot carry
            // p past the end.
            if (!varint(len) || len > quint64(end - p))
                return std::nullopt;
            f.bytes = QByteArray(reinterpret_cast<const char*>(p), qsizetype(len));
            p += len;
        } else if (wire == 1 || wire == 5) {
            // Fixed-width values are not needed here; they are stepped over to reach the next key.
            const qsizetype len = wire == 1 ? 8 : 4;
            if (end - p < len)
                return std::nullopt;
            p += len;
        } else {
            // The remaining wire types give no length to step over, so the walk cannot go on.
            return std::nullopt;
        }
        // Tested only after the field's content was consumed; for another number, p already stands
        // on the next key.
        if (key >> 3 == quint64(number))
            return f;
    }
    return std::nullopt;
}

// --- the zip

class Zip {
public:
    // The archive reads straight from the caller's bytes, without a copy, so they must outlive
    // this object. A constructor that throws gets no destructor call, which is why the failure
    // path frees everything by hand.
    explicit Zip(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (source)
            zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!zip_) {
            // A successful open hands the source to the archive; after a failed one it still
            // belongs to this code.
            if (source)
                zip_source_free(source);
            // Copied into a QString first, because zip_error_fini frees the text.
            const QString why = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            refuse(QStringLiteral("Die Datei ist kein lesbares Anki-Deck: Das ZIP-Archiv ist beschädigt oder "
                                  "unvollständig (%1).")
                       .arg(why));
        }
        zip_error_fini(&error);
    }
    // Closes without writing anything back, which suits an archive opened only for reading.
    ~Zip() { zip_discard(zip_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool has(const char* name) const { return zip_name_locate(zip_, name, 0) >= 0; }

    // The entry's bytes, in pieces of at most 64 KiB, to `sink`; refused as
    // soon as they pass kMaxUnpacked.
    template <typename Sink>
    void unpack(const char* name, Sink&& sink) const
    {
        const zip_int64_t index = zip_name_locate(zip_, name, 0);
        zip_stat_t st;
        zip_stat_init(&st);
        if (index < 0 || zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0)
            refuse(QStringLiteral("Im Deck fehlt %1.").arg(quoted(QString::fromLatin1(name))));
        // libzip marks in st.valid which members it filled in, so each is looked at only when its
        // flag is set.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            refuse(QStringLiteral("Das Deck kann nicht gelesen werden: %1 ist verschlüsselt.")
                       .arg(quoted(QString::fromLatin1(name))));
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
            refuse(
                QStringLiteral("Das Deck kann nicht gelesen werden: %1 ist mit einem unbekannten Verfahren "
                               "(%2) gepackt.")
                    .arg(quoted(QString::fromLatin1(name)))
                    .arg(st.comp_method));
        zip_file_t* file = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!file)
            refuse(broken(name, QString::fromUtf8(zip_strerror(zip_))));
        // Closes the entry on every way out, including an exception thrown by refuse or by the
        // sink in the middle of the loop.
        struct Closer {
            zip_file_t* f;
            ~Closer() { zip_fclose(f); }
        } closer{file};
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        qint64 total = 0;
        zip_int64_t n;
        while ((n = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            // Counts the bytes that really come out instead of relying on the size stated in the
            // archive. Exactly kMaxUnpacked bytes still pass.
            total += n;
            if (total > kMaxUnpacked)
                refuse(tooBig(name));
            sink(buffer.constData(), qsizetype(n));
        }
        // The loop ends on 0 at the end of the entry and on a negative number for an error; only
        // the latter is refused. An empty entry never calls the sink.
        if (n < 0)
            refuse(broken(name, QString::fromUtf8(zip_file_strerror(file))));
    }

    static QString tooBig(const char* name)
    {
        return QStringLiteral("Das Deck wird nicht gelesen: %1 entpackt sich zu mehr als %2 MiB.")
            .arg(quoted(QString::fromLatin1(name)))
            .arg(kMaxUnpacked / (1024 * 1024));
    }

private:
    static QString broken(const char* name, const QString& why)
    {
        return QStringLiteral("Das Deck ist beschädigt: %1 lässt sich nicht entpacken (%2).")
            .arg(quoted(QString::fromLatin1(name)), why);
    }

    zip_t* zip_ = nullptr;
};

// The collection, unpacked (and for the newest form decompressed) into a
// file of a private temporary folder, which goes with this object.
class Copy {
public:
    // Leaves a plain SQLite file behind in either case. With zstd set, the data is unpacked twice
    // in one pass: the zip entry gives compressed pieces, and each is decompressed and written at
    // once, so the whole collection is never held in memory.
    Copy(const Zip& zip, const char* entry, bool zstd)
    {
        if (!dir_.isValid())
            refuse(QStringLiteral("Für das Deck kann keine Arbeitskopie angelegt werden: %1.")
                       .arg(dir_.errorString()));
        path_ = dir_.filePath(QStringLiteral("collection"));
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly))
            refuse(writeFailed(file));
        qint64 written = 0;
        // Has its own limit, because with zstd the one in Zip::unpack counts only the compressed
        // bytes. A small entry can pass there and still be refused here once it has grown.
        const auto write = [&](const char* data, qsizetype size) {
            written += size;
            if (written > kMaxUnpacked)
                refuse(Zip::tooBig(entry));
            // A short write, as on a full disk, would leave a truncated database.
            if (file.write(data, size) != size)
                refuse(writeFailed(file));
        };
        if (!zstd) {
            zip.unpack(entry, write);
        } else {
            ZSTD_DStream* stream = ZSTD_createDStream();
            // Not a fault of the deck, so no Refusal; readInto catches it as a std::exception.
            if (!stream)
                throw std::bad_alloc();
            struct Freer {
                ZSTD_DStream* s;
                ~Freer() { ZSTD_freeDStream(s); }
            } freer{stream};
            QByteArray out(qsizetype(ZSTD_DStreamOutSize()), Qt::Uninitialized);
            // Starts at 1 so that it counts as unfinished until the decoder has reported the end
            // of a frame.
            size_t last = 1;  // 0 once a frame is complete
            bool any = false;
            zip.unpack(entry, [&](const char* data, qsizetype size) {
                any = true;
                ZSTD_inBuffer in{data, size_t(size), 0};
                // One piece of input can fill the output buffer several times, so the decoder is
                // called until it has taken the whole piece. Its state lives in stream and carries
                // over to the next piece.
                while (in.pos < in.size) {
                    ZSTD_outBuffer o{out.data(), size_t(out.size()), 0};
                    last = ZSTD_decompressStream(stream, &o, &in);
                    if (ZSTD_isError(last))
                        refuse(QStringLiteral("Das Deck ist beschädigt: %1 lässt sich nicht entpacken (%2).")
                                   .arg(quoted(QString::fromLatin1(entry)),
                                        QString::fromUtf8(ZSTD_getErrorName(last))));
                    write(out.constData(), qsizetype(o.pos));
                }
            });
            // An entry with no bytes, or one that stops inside a frame, raises no error in the
            // decoder itself and is caught here.
            if (!any || last != 0)
                refuse(QStringLiteral("Das Deck ist beschädigt: %1 ist unvollständig.")
                           .arg(quoted(QString::fromLatin1(entry))));
        }
        // QFile buffers its writes. Flushing here brings out a late write error, which the closing
        // of the file at the end of the constructor would not report.
        if (!file.flush())
            refuse(writeFailed(file));
    }
    const QString& path() const { return path_; }

private:
    static QString writeFailed(const QFile& file)
    {
        return QStringLiteral("Die Arbeitskopie des Decks kann nicht geschrieben werden: %1.")
            .arg(file.errorString());
    }

    // Removes the folder with the file in it when this object goes, so path() is good only as long
    // as the Copy lives.
    QTemporaryDir dir_;
    QString path_;
};

// --- the collection

struct NoteType {
    QString name;
    bool cloze = false;
    QStringList fields;  // in their order
    // Indexed by Card::ord, so a template that is missing or names no field must still hold its
    // place with an empty string.
    QStringList asks;    // each template's question: the field it names first ("" none)
};

// A note can have several cards, one for each template; ord tells which template made this one.
struct Card {
    qint64 note = 0;
    qint64 deck = 0;
    int ord = 0;
};

// An open read-only connection to the copy, closed and removed with this object.
class Connection {
public:
    explicit Connection(const QString& path)
    {
        // Qt keeps its connections in one table for the whole program, by name. The counter gives
        // each reading a name of its own, so two at once do not replace each other's connection.
        static QAtomicInt counter;
        name_ = QStringLiteral("wortquell-deck-%1").arg(counter.fetchAndAddRelaxed(1));
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            refuse(
                QStringLiteral("Anki-Decks können nicht gelesen werden: Der SQLite-Treiber von Qt fehlt "
                               "(Paket libqt6sql6-sqlite)."));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            refuse(notCollection(db.lastError().text()));
    }
    // No query on the connection may be left by now, since removeDatabase needs it unused. The
    // code below therefore keeps its queries in loops or blocks of their own that end earlier.
    ~Connection()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A forward-only query, run; refused as no collection when it fails.
    QSqlQuery run(const QString& sql) const
    {
        // The false keeps database() from opening a closed connection by itself.
        QSqlQuery q(QSqlDatabase::database(name_, false));
        // Rows are read once from first to last; forward-only spares Qt from caching those already
        // passed.
        q.setForwardOnly(true);
        if (!q.exec(sql))
            refuse(notCollection(q.lastError().text()));
        return q;
    }

    static QString notCollection(const QString& why)
    {
        return QStringLiteral("Die Datei ist kein Anki-Deck: Ihre Datenbank ist keine Anki-Sammlung (%1).")
            .arg(why.trimmed());
    }

private:
    QString name_;
};

// The first field a question template names: "{{Front}}", "{{type:Back}}";
// sections ("{{#Add Reverse}}") and names that are no field are passed by.
QString askedField(const QString& qfmt, const QStringList& fields)
{
    static const QRegularExpression tag(QStringLiteral("\\{\\{(.*?)\\}\\}"));
    for (auto it = tag.globalMatch(qfmt); it.hasNext();) {
        QString t = it.next().captured(1).trimmed();
        if (t.isEmpty() || t.startsWith(u'#') || t.startsWith(u'^') || t.startsWith(u'/') ||
            t.startsWith(u'!'))
            continue;
        // Drops filters in front of the name: "type:Back" has its last colon at 4, so the text
        // from 5 on, "Back", remains. Without a colon the position is -1 and the text from 0 on is
        // the whole name.
        t = t.mid(t.lastIndexOf(u':') + 1).trimmed();
        if (fields.contains(t))
            return t;
        // Only reached when no field matches exactly, so of two fields differing in case the exact
        // one wins. The field's own spelling is returned, because read later looks it up with
        // indexOf.
        for (const QString& f : fields)
            if (f.compare(t, Qt::CaseInsensitive) == 0)
                return f;
    }
    return {};
}

// Reads the JSON form, an object whose keys are the note type ids. Text that is no valid JSON
// gives an empty object and thus no types; read then reports each note as having none.
QHash<qint64, NoteType> noteTypesOf11(const QString& models)
{
    QHash<qint64, NoteType> types;
    const QJsonObject all = QJsonDocument::fromJson(models.toUtf8()).object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject m = it.value().toObject();
        NoteType t;
        t.name = m.value(QLatin1String("name")).toString();
        t.cloze = m.value(QLatin1String("type")).toInt() == 1;
        // The maps sort by ord, whatever the order in the JSON arrays. The position in fields must
        // match that of the values in a note, or words would be taken from the wrong field.
        std::map<int, QString> fields, asks;
        for (const QJsonValue& f : m.value(QLatin1String("flds")).toArray())
            fields[f.toObject().value(QLatin1String("ord")).toInt()] =
                f.toObject().value(QLatin1String("name")).toString();
        for (const auto& [ord, name] : fields)
            t.fields << name;
        // Runs after the fields are complete, since askedField only accepts names found among
        // them.
        for (const QJsonValue& tm : m.value(QLatin1String("tmpls")).toArray())
            asks[tm.toObject().value(QLatin1String("ord")).toInt()] =
                askedField(tm.toObject().value(QLatin1String("qfmt")).toString(), t.fields);
        for (const auto& [ord, field] : asks) {
            while (t.asks.size() < ord)
                t.asks << QString();
            t.asks << field;
        }
        types.insert(it.key().toLongLong(), t);
    }
    return types;
}

// Builds the same result as noteTypesOf11, but from three tables. The types come first, because
// rows of fields and templates are attached to them and dropped when their type is unknown; the
// fields come before the templates, because askedField looks names up in them.
QHash<qint64, NoteType> noteTypesOf18(const Connection& db)
{
    QHash<qint64, NoteType> types;
    for (QSqlQuery q = db.run(QStringLiteral("SELECT id, name, config FROM notetypes")); q.next();) {
        NoteType t;
        t.name = q.value(1).toString();
        // Notetype.Config: kind = 1 (KIND_CLOZE = 1)
        const auto kind = protoField(q.value(2).toByteArray(), 1);
        // Protobuf leaves out a value equal to its default, so a missing kind is normal and means
        // no cloze type.
        t.cloze = kind && kind->value == 1;
        types.insert(q.value(0).toLongLong(), t);
    }
    for (QSqlQuery q = db.run(QStringLiteral("SELECT ntid, name FROM fields ORDER BY ntid, ord")); q.next();)
        if (auto it = types.find(q.value(0).toLongLong()); it != types.end())
            it->fields << q.value(1).toString();
    for (QSqlQuery q = db.run(QStringLiteral("SELECT ntid, ord, config FROM templates ORDER BY ntid, ord"));
         q.next();) {
        auto it = types.find(q.value(0).toLongLong());
        if (it == types.end())
            continue;
        // Template.Config: q_format = 1
        const auto qfmt = protoField(q.value(2).toByteArray(), 1);
        const int ord = q.value(1).toInt();
        // Fills gaps so that the index stays equal to ord: templates 0 and 2 give an empty string
        // at 1. Filling stops at 1000, so an ord of 5000 ends with a size of 1000, fails the
        // comparison below and is left out. A repeated or negative ord fails it too.
        while (it->asks.size() < ord && it->asks.size() < 1000)
            it->asks << QString();
        if (it->asks.size() == ord)
            it->asks << (qfmt ? askedField(QString::fromUtf8(qfmt->bytes), it->fields) : QString());
    }
    return types;
}

QHash<qint64, QString> decksOf11(const QString& decks)
{
    QHash<qint64, QString> names;
    const QJsonObject all = QJsonDocument::fromJson(decks.toUtf8()).object();
    for (auto it = all.begin(); it != all.end(); ++it)
        names.insert(it.key().toLongLong(), it.value().toObject().value(QLatin1String("name")).toString());
    return names;
}

// A lesson's name from the deck's: the whole name, or its last part when the
// whole does not fit in a list's 30 characters. Control characters go.
QString lessonName(const QString& deckName, QStringList& notes)
{
    QString name = deckName;
    // Must come before control characters are removed, or the parts would run together: "Verben",
    // 0x1f, "Stark" becomes "Verben::Stark".
    name.replace(QChar(0x1f), QStringLiteral("::"));  // schema 18 joins the parts with 0x1f
    QString clean;
    for (const QChar c : std::as_const(name))
        if (c.category() != QChar::Other_Control)
            clean += c;
    clean = clean.trimmed();
    // Cleaning only takes characters away, so a different length means some were removed. Both
    // sides are trimmed, so spaces at the ends are not reported as control characters.
    if (clean.size() != name.trimmed().size())
        notes << QStringLiteral("Der Name des Decks %1 enthielt Steuerzeichen; sie wurden entfernt.")
                     .arg(quoted(clean));
    if (clean.size() > 30) {
        const QString last = clean.mid(clean.lastIndexOf(QStringLiteral("::")) + 2).trimmed();
        if (!last.isEmpty())
            return last;
    }
    return clean;
}

// The two fields of a note type that become the German and the foreign word,
// from 0; `why` says how they were chosen. Empty when the type has too few.
struct Choice {
    // Negative until chosen; read takes a negative native as a sign that the type has too few
    // fields.
    int native = -1;
    int foreign = -1;
    QString why;
    bool fromWords = false;  // no field is named German: the notes' words decide
};

// Tries three ways in turn: the sides the user gave, a field whose name means German, then the
// first two fields. The last is only provisional, and fromWords asks read to settle it once all
// notes are in.
Choice choose(const NoteType& type, Sides sides)
{
    Choice c;
    const int count = int(type.fields.size());
    if (sides.given()) {
        // Given sides count from 1, the choice from 0. Sides 3 and 1 become 2 and 0 for a type
        // with three fields; with only two fields, 3 > 2 returns the empty choice.
        if (std::max(sides.native, sides.foreign) > count)
            return c;
        c.native = sides.native - 1;
        c.foreign = sides.foreign - 1;
        c.why = QStringLiteral("so gewählt");
        return c;
    }
    if (count < 2)
        return c;
    QList<Heading> kinds;
    for (const QString& f : type.fields)
        kinds << headingOf(f);
    const int german = int(kinds.indexOf(Heading::German));
    if (german >= 0) {
        // The partner is the first other field whose heading is a language or unknown. Headings
        // recognised as something else are passed over, even when they stand earlier.
        for (int i = 0; i < count && c.foreign < 0; ++i)
            if (i != german && (kinds[i] == Heading::Language || kinds[i] == Heading::Unknown))
                c.foreign = i;
        if (c.foreign >= 0) {
            c.native = german;
            c.why = QStringLiteral("nach dem Namen des Feldes");
            return c;
        }
    }
    c.native = 0;
    c.foreign = 1;
    c.fromWords = true;
    return c;
}

QString fieldLabel(const NoteType& type, int field)
{
    return QStringLiteral("Feld %1 %2").arg(field + 1).arg(quoted(type.fields.value(field)));
}

// The words of a note type's notes say which of its first two fields is
// German; the entries are turned round when it is the second.
void chooseFromWords(const NoteType& type, Choice& c, QList<SourceEntry*> entries)
{
    QList<std::pair<QString, QString>> pairs;
    for (const SourceEntry* e : entries)
        pairs.append({e->native, e->foreign});
    // Judges all pairs of the type together, because a single word often does not tell its
    // language.
    const WordsVerdict verdict = germanFromWords(pairs);
    if (verdict.german == WordsVerdict::German::Second) {
        // The choice and the entries must turn together, since the report lines and the sides in
        // the result are made from the choice.
        std::swap(c.native, c.foreign);
        for (SourceEntry* e : entries)
            std::swap(e->native, e->foreign);
    }
    // Built after the swap, so the label names the field that finally became the foreign one.
    c.why =
        QStringLiteral("kein Feld heißt Deutsch; %1").arg(wordsReason(verdict, fieldLabel(type, c.foreign)));
}

QString countText(int n, const char* one, const char* many)
{
    return n == 1 ? QStringLiteral("1 %1").arg(QString::fromUtf8(one))
                  : QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(many));
}

const char* const kDummyText = "Please update to the latest Anki version";

}  // namespace

// Throws Refusal for whatever makes the deck as a whole unusable. Single notes that cannot be used
// are skipped and reported in source.notes, and only when none is left does that become a refusal
// too.
Deck read(const QByteArray& bytes, const QString& fileName, Sides sides)
{
    const Zip zip(bytes);

    // Which collection holds the notes: `meta` says; without it the newest
    // present, never the dummy collection.anki2 beside a newer one.
    const char* entry = nullptr;
    if (zip.has("meta")) {
        QByteArray meta;
        zip.unpack("meta", [&](const char* data, qsizetype size) {
            // Checked before appending, so no more than 4096 bytes are ever gathered.
            if (meta.size() + size > 4096)
                refuse(QStringLiteral("Die Datei ist kein Anki-Deck: Ihr Eintrag „meta“ ist zu groß."));
            meta.append(data, size);
        });
        // PackageMetadata: version = 1 (LEGACY_1, LEGACY_2, LATEST)
        const auto version = protoField(meta, 1);
        // Without a readable version this becomes 0 and is refused below like a number above 3.
        const quint64 v = version ? version->value : 0;
        if (v < 1 || v > 3)
            refuse(QStringLiteral(
                       "Das Deck stammt aus einer neueren Anki-Version, die Wortquell nicht lesen kann "
                       "(Paketversion %1). Bitte in Anki mit „Unterstützung älterer Anki-Versionen“ "
                       "neu exportieren.")
                       .arg(v));
        entry = v == 3 ? "collection.anki21b" : v == 2 ? "collection.anki21" : "collection.anki2";
    } else {
        // Runs from the newest form to the oldest; once entry is set, later names are ignored.
        for (const char* name : {"collection.anki21b", "collection.anki21", "collection.anki2"})
            if (!entry && zip.has(name))
                entry = name;
        if (!entry)
            refuse(
                QStringLiteral("Die Datei ist ein ZIP-Archiv, aber kein Anki-Deck: Sie enthält keine "
                               "Sammlung (collection.anki21b, collection.anki21 oder collection.anki2)."));
    }
    // Only this form is compressed with zstd inside the zip entry; the other two are plain SQLite
    // files.
    const bool newest = qstrcmp(entry, "collection.anki21b") == 0;
    const Copy copy(zip, entry, newest);

    Deck deck;
    Source& source = deck.source;
    QStringList& notes = source.notes;
    QHash<qint64, NoteType> types;
    QHash<qint64, QString> deckNames;
    {
        // Lives in a block of its own and was made after copy, so the database is closed before
        // the temporary folder holding it is removed.
        const Connection db(copy.path());
        int version = 0;
        {
            QSqlQuery col = db.run(QStringLiteral("SELECT ver, models, decks FROM col"));
            if (!col.next())
                refuse(Connection::notCollection(QStringLiteral("die Tabelle col ist leer")));
            version = col.value(0).toInt();
            if (version > 18)
                refuse(QStringLiteral(
                           "Das Deck stammt aus einer neueren Anki-Version: Seine Sammlung hat Schema %1, "
                           "Wortquell liest sie bis Schema 18.")
                           .arg(version));
            if (version < 11)
                refuse(Connection::notCollection(QStringLiteral("Schema %1").arg(version)));
            // Schemas 11 to 14 keep note types and decks as JSON in the row just read; from 15 on
            // they have tables, read after this query has ended.
            if (version < 15) {
                types = noteTypesOf11(col.value(1).toString());
                deckNames = decksOf11(col.value(2).toString());
            }
        }
        if (version >= 15) {
            types = noteTypesOf18(db);
            for (QSqlQuery q = db.run(QStringLiteral("SELECT id, name FROM decks")); q.next();)
                deckNames.insert(q.value(0).toLongLong(), q.value(1).toString());
        }
        source.format =
            version >= 15
                ? QStringLiteral("Anki-Deck (Schema %1)").arg(version)
                : QStringLiteral("Anki-Deck (Schema %1, %2)").arg(version).arg(QLatin1String(entry));

        QHash<qint64, Card> cards;
        QHash<qint64, Card> firstCard;  // of each note: the one of the lowest template
        // Read before the notes, because only the cards know the deck. A note with card 1 in deck
        // 7 and card 0 in deck 5 goes to deck 5, whichever row comes first.
        for (QSqlQuery q = db.run(QStringLiteral("SELECT id, nid, did, ord FROM cards")); q.next();) {
            const Card c{q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toInt()};
            cards.insert(q.value(0).toLongLong(), c);
            auto it = firstCard.find(c.note);
            if (it == firstCard.end())
                firstCard.insert(c.note, c);
            else if (c.ord < it->ord)
                *it = c;
        }

        // Each deck's entries, then one lesson per deck in the order of their names.
        std::map<qint64, QList<SourceEntry>> byDeck;
        QHash<qint64, std::pair<qint64, int>> placeOf;  // note → deck, entry
        QHash<qint64, qint64> typeOf;                   // note → its note type, for the notes taken
        QMap<qint64, Choice> choices;  // by id: the report lines in the same order every time
        QMap<qint64, int> tooFew;      // note type → notes left out
        QMap<qint64, int> used;        // note type → notes taken
        QHash<qint64, QList<std::pair<qint64, int>>>
            entriesOf;  // note type → its deck and entry, in note order
        Media media;
        int cloze = 0;
        int number = 0;
        int noteCount = 0;
        QString firstText;
        for (QSqlQuery q = db.run(QStringLiteral("SELECT id, mid, flds FROM notes ORDER BY id")); q.next();) {
            // Counts every note, including those skipped below, so the numbers in report lines and
            // entries are positions in the whole collection.
            ++number;
            ++noteCount;
            const qint64 id = q.value(0).toLongLong();
            const qint64 mid = q.value(1).toLongLong();
            const QString flds = q.value(2).toString();
            if (noteCount == 1)
                firstText = flds.left(200);
            const auto type = types.constFind(mid);
            const QStringList fields = flds.split(QChar(0x1f));
            if (type == types.cend()) {
                notes << QStringLiteral(
                             "Eintrag %1: Die Notizart der Notiz fehlt im Deck; sie wurde übersprungen.")
                             .arg(number);
                continue;
            }
            // The type's own flag is not enough here: a note of an ordinary type is also skipped
            // when one of its fields contains a cloze.
            if (type->cloze || std::any_of(fields.begin(), fields.end(), hasCloze)) {
                ++cloze;
                continue;
            }
            auto choice = choices.find(mid);
            // Decided once for each note type, at its first note, and then used for all the
            // others.
            if (choice == choices.end())
                choice = choices.insert(mid, choose(*type, sides));
            // Compared with the fields this note really has, which can be fewer than its type
            // names. The index counts from 0, so one equal to the size is already out of range.
            if (choice->native < 0 || std::max(choice->native, choice->foreign) >= fields.size()) {
                ++tooFew[mid];
                continue;
            }
            const QString& native = fields[choice->native];
            const QString& foreign = fields[choice->foreign];
            if (native.size() > kMaxField || foreign.size() > kMaxField) {
                notes << QStringLiteral(
                             "Eintrag %1: Ein Feld ist größer als %2 MiB, kein Wort; die Notiz wurde "
                             "übersprungen.")
                             .arg(number)
                             .arg(kMaxField / (1024 * 1024));
                continue;
            }
            ++used[mid];
            typeOf.insert(id, mid);
            SourceEntry e;
            e.number = number;
            e.native = fieldText(native, media);
            e.foreign = fieldText(foreign, media);
            const qint64 did = firstCard.value(id).deck;
            QList<SourceEntry>& list = byDeck[did];
            // The size before appending is the index the entry is about to get. Indexes are kept
            // instead of pointers because the lists still grow and may move their entries.
            placeOf.insert(id, {did, int(list.size())});
            entriesOf[mid].append({did, int(list.size())});
            list << e;
        }
        if (noteCount == 1 && qstrcmp(entry, "collection.anki2") == 0 &&
            firstText.startsWith(QLatin1String(kDummyText)))
            refuse(QStringLiteral(
                       "Die Datei enthält nur Ankis Hinweis „%1…“, nicht die Karten. Bitte das Deck in "
                       "Anki mit „Unterstützung älterer Anki-Versionen“ neu exportieren.")
                       .arg(QLatin1String(kDummyText)));

        // Waits until all notes are read: the verdict needs every pair of the type, and the
        // pointers taken here stay valid only because no list grows any more. Types that gave no
        // entry are passed by.
        for (auto it = choices.begin(); it != choices.end(); ++it) {
            if (!it->fromWords || !used.contains(it.key()))
                continue;
            QList<SourceEntry*> entries;
            for (const auto& [did, index] : std::as_const(entriesOf[it.key()]))
                entries << &byDeck[did][index];
            chooseFromWords(types[it.key()], *it, entries);
        }

        // The side choice of every note type that gave words, then what was left out.
        QHash<qint64, QString> sideLines;
        for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
            if (!used.contains(it.key()))
                continue;
            const NoteType& t = types[it.key()];
            const Choice& c = *it;
            // Written only now, after chooseFromWords may have swapped the sides. The line is also
            // kept by type for source.sidesNote at the end.
            sideLines[it.key()] =
                QStringLiteral("Notizart %1: Deutsch aus Feld %2 %3, die Fremdsprache aus Feld %4 %5 (%6).")
                    .arg(quoted(t.name))
                    .arg(c.native + 1)
                    .arg(quoted(t.fields.value(c.native)))
                    .arg(c.foreign + 1)
                    .arg(quoted(t.fields.value(c.foreign)), c.why);
            notes << sideLines[it.key()];
        }
        for (auto it = tooFew.cbegin(); it != tooFew.cend(); ++it) {
            const NoteType& t = types[it.key()];
            notes << QStringLiteral("Die Notizart %1 hat %2, gebraucht werden %3: %4 übersprungen.")
                         .arg(quoted(t.name), countText(int(t.fields.size()), "Feld", "Felder"),
                              sides.given()
                                  ? QStringLiteral("Feld %1 und %2").arg(sides.native).arg(sides.foreign)
                                  : QStringLiteral("zwei"),
                              countText(*it, "Notiz wurde", "Notizen wurden"));
        }
        if (cloze > 0)
            notes << (cloze == 1
                          ? QStringLiteral("1 Lückentext-Notiz (Cloze) wurde übersprungen.")
                          : QStringLiteral("%1 Lückentext-Notizen (Cloze) wurden übersprungen.").arg(cloze));
        if (media.pictures > 0 || media.sounds > 0)
            notes << QStringLiteral("Weggelassen: %1 und %2 (Anki-Medien kommen nicht mit).")
                         .arg(countText(media.pictures, "Bild", "Bilder"),
                              countText(media.sounds, "Ton", "Töne"));

        // One lesson per deck, in the order of the decks' whole names, as Anki lists them.
        QList<std::pair<QString, qint64>> order;
        for (const auto& [did, entries] : byDeck)
            order << std::pair{deckNames.value(did), did};
        // Decks whose names differ only in case keep the order of their ids, because byDeck is
        // sorted by id and the sort is stable. The same deck so gives the same lessons each time.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        QHash<qint64, int> lessonOf;
        for (const auto& [name, did] : std::as_const(order)) {
            // Taken before the lesson is appended, so it is the index that lesson gets; the
            // reviews below point to lessons by it.
            lessonOf.insert(did, int(source.lessons.size()));
            source.lessons << SourceLesson{lessonName(name, notes), byDeck[did]};
        }
        // Everything may have been skipped; the collected report lines then give the reason.
        if (source.lessons.isEmpty())
            refuse(QStringLiteral("Nichts zu importieren: %1")
                       .arg(notes.isEmpty() ? QStringLiteral("Das Deck enthält keine Notizen.")
                                            : notes.join(u' ')));

        // The reviews of the cards whose notes came in.
        int orphans = 0;
        for (QSqlQuery q = db.run(QStringLiteral("SELECT id, cid, ease FROM revlog ORDER BY id"));
             q.next();) {
            const auto card = cards.constFind(q.value(1).toLongLong());
            // The log can hold reviews of cards that are no longer in the deck. They are only
            // counted, for one line at the end.
            if (card == cards.cend()) {
                ++orphans;
                continue;
            }
            const auto place = placeOf.constFind(card->note);
            // The card exists but its note was not taken, so the review has no entry to point to.
            if (place == placeOf.cend())
                continue;
            DeckReview r;
            r.id = q.value(0).toLongLong();
            r.ease = q.value(2).toInt();
            r.note = card->note;
            r.lesson = lessonOf.value(place->first);
            r.entry = place->second;
            const auto type = types.constFind(typeOf.value(card->note));
            // An ord beyond the known templates gives an empty string, just like a template that
            // names no field.
            const QString asked = type == types.cend() ? QString() : type->asks.value(card->ord);
            // Counted from 1 so that 0 can mean none: with the fields "Front" and "Back", a
            // template asking "Back" has index 1 and gives 2.
            r.asks = asked.isEmpty() ? 0 : int(type->fields.indexOf(asked)) + 1;
            deck.reviews << r;
        }
        // The languages: the fields of the note type that gave the most words.
        qint64 main = 0;
        // The type with the most notes wins, and on a tie the lowest id. Counts of 5, 8 and 8 for
        // types 10, 20 and 30 lead from 10 to 20, and 30 does not replace it.
        for (auto it = used.cbegin(); it != used.cend(); ++it)
            if (!used.contains(main) || *it > used.value(main) ||
                (*it == used.value(main) && it.key() < main))
                main = it.key();
        source.languages = types.value(main).fields;
        // Back to counting from 1, as in the sides a caller gives. After a swap, native 1 and
        // foreign 0 become 2 and 1.
        source.sides = {choices.value(main).native + 1, choices.value(main).foreign + 1};
        source.germanNamed = !choices.value(main).fromWords;
        source.sidesNote = sideLines.value(main);
        if (orphans > 0)
            notes << QStringLiteral("%1 im Deck %2 zu keiner Karte und %3 übergangen.")
                         .arg(countText(orphans, "Wiederholung", "Wiederholungen"),
                              orphans == 1 ? QStringLiteral("gehört") : QStringLiteral("gehören"),
                              orphans == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"));
    }

    source.fallbackName = fileLessonName(fileName);
    return deck;
}

// Keeps exceptions from crossing the edge of the module. On failure out stays as it was and error
// holds the text; on success error is left untouched, so the caller must pass it in empty and test
// it afterwards.
void readInto(const QByteArray& bytes, const QString& fileName, Sides sides, Deck& out, QString& error)
{
    try {
        out = read(bytes, fileName, sides);
    } catch (const Refusal& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error =
            QStringLiteral("Das Deck konnte nicht gelesen werden: %1.").arg(QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace exchange::deck
