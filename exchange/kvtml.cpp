/*
 * Reads KVTML of both generations into a Source and writes a Book back out as KVTML 2.0. readKvtml
 * checks the root element and lets its version attribute pick one of two readers, which share the
 * caller's QXmlStreamReader. Each works in two steps: read() walks the children of the root and
 * collects raw entries, lessons and language names, and source() turns them into lessons once the
 * whole document has proved well-formed. Sides are 1-based positions among the file's languages,
 * so source() settles them before it picks a word. In the writer, a running entry number is what
 * ties lessons to entries.
 */
#include "exchange/kvtml.h"

#include <QHash>
#include <QMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <vector>

namespace exchange {

namespace {

// Locales for the language names people give most often; KWordQuiz and Parley
// use them for the keyboard layout and the column headings. Others stay empty.
QString localeOf(const QString& languageName)
{
    // Keys are lower case to match the trimmed and lowered name, so " Englisch" finds "en". A name
    // that is not listed gives an empty string, and the writer then puts out an empty locale
    // element.
    static const QHash<QString, QString> known = {
        {QStringLiteral("deutsch"), QStringLiteral("de")},
        {QStringLiteral("englisch"), QStringLiteral("en")},
        {QStringLiteral("französisch"), QStringLiteral("fr")},
        {QStringLiteral("spanisch"), QStringLiteral("es")},
        {QStringLiteral("italienisch"), QStringLiteral("it")},
        {QStringLiteral("niederländisch"), QStringLiteral("nl")},
        {QStringLiteral("portugiesisch"), QStringLiteral("pt")},
        {QStringLiteral("schwedisch"), QStringLiteral("sv")},
        {QStringLiteral("dänisch"), QStringLiteral("da")},
        {QStringLiteral("norwegisch"), QStringLiteral("nb")},
        {QStringLiteral("finnisch"), QStringLiteral("fi")},
        {QStringLiteral("polnisch"), QStringLiteral("pl")},
        {QStringLiteral("tschechisch"), QStringLiteral("cs")},
        {QStringLiteral("ungarisch"), QStringLiteral("hu")},
        {QStringLiteral("türkisch"), QStringLiteral("tr")},
        {QStringLiteral("latein"), QStringLiteral("la")},
        {QStringLiteral("griechisch"), QStringLiteral("el")},
        {QStringLiteral("russisch"), QStringLiteral("ru")},
    };
    return known.value(languageName.trimmed().toLower());
}

// An identifier is German when its name or its locale says so; any other is
// a language all the same.
Heading kindOf(const QString& name, const QString& locale)
{
    // Either one is enough, so an identifier with an unrecognised name still counts through its
    // locale. KVTML 1 has one string per language and passes it as the name, with an empty locale.
    if (headingOf(name) == Heading::German || headingOf(locale) == Heading::German)
        return Heading::German;
    return Heading::Language;
}

// Turns the stream's error into a Refusal that carries the position. Meant for after hasError()
// has said yes, since it throws whatever the state is.
[[noreturn]] void failXml(const QXmlStreamReader& xml)
{
    // A file cut short is told apart from one with a mistake in it: the column and the parser's
    // wording would not help there.
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        throw Refusal(Refusal::Kind::InvalidFile,
                      QStringLiteral("Zeile %1: Die Datei endet mitten im XML.").arg(xml.lineNumber()));
    throw Refusal(Refusal::Kind::InvalidFile, QStringLiteral("Zeile %1, Spalte %2: kein gültiges XML (%3).")
                                                  .arg(xml.lineNumber())
                                                  .arg(xml.columnNumber())
                                                  .arg(xml.errorString()));
}

// Takes in the text of child elements too; readElementText's default would raise an XML error on a
// word with markup inside. Leaves the reader on the element's end tag, which the loops over
// readNextStartElement rely on.
QString text(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// A missing attribute reads as an empty string, which toInt rejects, so *ok is false for an absent
// number as well as for a malformed one; the result is 0 then.
int intAttribute(const QXmlStreamReader& xml, const char* name, bool* ok)
{
    return xml.attributes().value(QLatin1String(name)).toInt(ok);
}

// ---- KVTML 2 ----

struct Entry2 {
    // Line of the start tag, and below it the entry's place among all entries, counted from 1.
    int line = 0;
    int number = 0;
    QHash<int, QString> texts;  // by identifier id
    // Set when source() hands the entry to a lesson. Entries still unset after the last lesson go
    // into the extra one.
    bool placed = false;
};

// The refs are ids as the file writes them, not indexes. They are resolved only in source(),
// because the lessons may stand before the entries in the file.
struct Lesson2 {
    QString name;
    QList<int> refs;
};

// Call read() once and then source() once: source() marks the entries it hands out, so a second
// call would find none left. The stream is held by reference and must outlive the object.
class Kvtml2 {
public:
    explicit Kvtml2(QXmlStreamReader& xml) : xml_(xml) {}

    void read()
    {
        // Takes the sections in whatever order they come. Each branch must leave the reader on its
        // section's end tag, or the next call would descend into leftover children. On an XML
        // error readNextStartElement returns false, so the loops just end here and readKvtml
        // reports the error.
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == QLatin1String("information"))
                readInformation();
            else if (name == QLatin1String("identifiers"))
                readIdentifiers();
            else if (name == QLatin1String("entries"))
                readEntries();
            else if (name == QLatin1String("lessons"))
                readLessons();
            else
                xml_.skipCurrentElement();
        }
    }

    Source source(const QString& fileName, Sides sides)
    {
        QList<int> languages = identifiers_;
        if (languages.isEmpty()) {  // no identifiers: the translations say which there are
            for (const Entry2& e : entries_)
                for (auto it = e.texts.begin(); it != e.texts.end(); ++it)
                    if (!languages.contains(it.key()))
                        languages.append(it.key());
            // Hash order is arbitrary; sorting makes side 1 the lowest id found, the same on each
            // run.
            std::sort(languages.begin(), languages.end());
        }
        Source out;
        // Sides the caller gave are taken as they are. Otherwise they are chosen from headings and
        // names, which must run parallel to `languages` because the chosen sides are positions in
        // that list.
        if (!sides.given()) {
            QList<Heading> kinds;
            QStringList names;
            for (int id : languages) {
                kinds.append(kindOf(names_.value(id), locales_.value(id)));
                names.append(names_.value(id));
            }
            sides = chooseSides(kinds, names, out.notes);
            out.germanNamed = kinds.contains(Heading::German);
        }
        // The lookups below index with side - 1, so both sides must lie in 1..languages.size()
        // from here on. With ids 0 and 3, sides 1 and 2 give nativeId 0 and foreignId 3.
        checkSides(int(languages.size()), sides);
        const int nativeId = languages[sides.native - 1];
        const int foreignId = languages[sides.foreign - 1];

        out.format = QStringLiteral("KVTML 2");
        out.own = own_;
        out.sides = sides;
        for (int id : languages)
            out.languages.append(names_.value(id).isEmpty() ? locales_.value(id) : names_.value(id));
        out.nativeLanguage = names_.value(nativeId);
        out.foreignLanguage = names_.value(foreignId);
        // Marks the entry while converting it, so no caller can take one and forget the mark. A
        // language the entry has no translation for gives an empty word, which prepare() later
        // reports as missing.
        auto entryOf = [&](Entry2& e) {
            e.placed = true;
            return SourceEntry{e.line, e.number, e.texts.value(nativeId), e.texts.value(foreignId)};
        };
        // With lesson A naming 5 and 6 and lesson B naming 6 and 7, entry 6 goes to A only. Ids
        // that no entry has are passed over. A lesson that ends up without entries is still
        // appended; prepare() drops it.
        for (const Lesson2& lesson : lessons_) {
            SourceLesson l{lesson.name, {}};
            for (int ref : lesson.refs) {
                const int index = byId_.value(ref, -1);
                // An entry belongs to the first lesson that names it.
                if (index >= 0 && !entries_[index].placed)
                    l.entries.append(entryOf(entries_[index]));
            }
            out.lessons.append(l);
        }
        // Collects what no lesson took, in file order. The title is trimmed for the test only;
        // when it is blank the file name serves.
        SourceLesson rest{title_.trimmed().isEmpty() ? fileLessonName(fileName) : title_, {}};
        for (Entry2& e : entries_)
            if (!e.placed)
                rest.entries.append(entryOf(e));
        if (!rest.entries.isEmpty())
            out.lessons.append(rest);
        return out;
    }

private:
    // The generator text decides own_, and with it whether prepare() keeps generic lesson names as
    // they are. The prefix tested here has to match the generator text writeKvtml puts out.
    void readInformation()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("title"))
                title_ = text(xml_);
            else if (xml_.name() == QLatin1String("generator"))
                own_ = text(xml_).startsWith(QLatin1String("Wortquell"));
            else
                xml_.skipCurrentElement();
        }
    }

    void readIdentifiers()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("identifier")) {
                xml_.skipCurrentElement();
                continue;
            }
            bool ok = false;
            const int id = intAttribute(xml_, "id", &ok);
            // Words are keyed by identifier id, so an identifier without a number could not be
            // matched to any word. The file is refused here, whereas an entry without an id is
            // merely kept outside the lessons.
            if (!ok)
                throw Refusal(
                    Refusal::Kind::InvalidFile,
                    QStringLiteral("Zeile %1: <identifier> ohne gültige id.").arg(xml_.lineNumber()));
            QString name, locale;
            while (xml_.readNextStartElement()) {
                if (xml_.name() == QLatin1String("name"))
                    name = text(xml_);
                else if (xml_.name() == QLatin1String("locale"))
                    locale = text(xml_);
                else
                    xml_.skipCurrentElement();
            }
            // The first identifier with a given id counts, and a later one is dropped whole. A
            // nameless identifier goes by its locale, so its name stays empty only when both are.
            if (!identifiers_.contains(id)) {
                identifiers_.append(id);
                names_.insert(id, name.isEmpty() ? locale : name);
                locales_.insert(id, locale);
            }
        }
    }

    void readEntries()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("entry")) {
                xml_.skipCurrentElement();
                continue;
            }
            Entry2 e;
            e.line = int(xml_.lineNumber());
            e.number = int(entries_.size()) + 1;
            bool hasId = false;
            const int id = intAttribute(xml_, "id", &hasId);
            int position = 0;
            while (xml_.readNextStartElement()) {
                if (xml_.name() != QLatin1String("translation")) {
                    xml_.skipCurrentElement();
                    continue;
                }
                bool ok = false;
                int language = intAttribute(xml_, "id", &ok);
                // A translation without a numeric id is given its 0-based position in the entry,
                // which fits identifiers numbered 0, 1 and so on. The position advances for
                // translations with an id too, so a second one without an id still becomes
                // language 1.
                if (!ok)
                    language = position;
                ++position;
                QString word;
                while (xml_.readNextStartElement()) {
                    if (xml_.name() == QLatin1String("text"))
                        word = text(xml_);
                    else
                        xml_.skipCurrentElement();
                }
                // The first translation for a language wins; a repeated one is ignored.
                if (!e.texts.contains(language))
                    e.texts.insert(language, word);
            }
            // An entry whose id another already has cannot be named by a lesson;
            // it is kept with the entries in no lesson.
            if (hasId && !byId_.contains(id))
                byId_.insert(id, int(entries_.size()));
            // Must follow the byId_ insert, which takes the size before this append as the entry's
            // index.
            entries_.append(e);
        }
    }

    // Containers nest to any depth; read without recursion, in document order.
    void readLessons()
    {
        std::vector<int> open;    // the lessons whose containers are open
        std::vector<bool> stack;  // for every open element below <lessons>: is it a container
        // `stack` has one flag for each element entered and not yet closed, and `open` one lesson
        // index for each true flag among them. Names and entries inside a container are consumed
        // up to their end tags on the spot, so they never appear on the stack.
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement()) {
                // An end tag with nothing open belongs to the lessons element itself. Returning
                // here leaves the reader on it, as read() needs.
                if (stack.empty())
                    return;
                if (stack.back())
                    open.pop_back();
                stack.pop_back();
                continue;
            }
            if (!xml_.isStartElement())
                continue;
            const bool inContainer = !stack.empty() && stack.back();
            const auto name = xml_.name();
            // A container counts at the top level or directly inside another one. Its lesson is
            // created at the start tag, so a parent comes before its children: B nested in A gives
            // A, B. An index is kept because lessons_ grows while outer containers are still open.
            if (name == QLatin1String("container") && (stack.empty() || inContainer)) {
                open.push_back(int(lessons_.size()));
                lessons_.append(Lesson2{});
                stack.push_back(true);
            } else if (inContainer && name == QLatin1String("name")) {
                lessons_[open.back()].name = text(xml_);
            } else if (inContainer && name == QLatin1String("entry")) {
                bool ok = false;
                const int id = intAttribute(xml_, "id", &ok);
                // A reference without a numeric id is dropped; the entry it may have meant then
                // ends up with those in no lesson.
                if (ok)
                    lessons_[open.back()].refs.append(id);
                xml_.skipCurrentElement();
            } else {
                // Any other element is entered, not skipped, so its end tag needs a flag to pop.
                // As its flag is false, containers, names and entries below it land here as well
                // and are ignored.
                stack.push_back(false);
            }
        }
    }

    QXmlStreamReader& xml_;
    QString title_;
    bool own_ = false;
    QList<int> identifiers_;  // in document order
    // Keyed by identifier id, like locales_; holds the locale where the file gives no name.
    QHash<int, QString> names_;
    QHash<int, QString> locales_;
    QList<Entry2> entries_;
    // Entry id to index in entries_; the first entry with an id keeps it.
    QHash<int, int> byId_;
    QList<Lesson2> lessons_;
};

// ---- KVTML 1 ----

struct Entry1 {
    int line = 0;
    int number = 0;
    // The lesson's number in the file; 0 means in no lesson.
    int lesson = 0;
    QStringList texts;  // <o>, then each <t>
};

// Same two steps as Kvtml2, but here the entries name their lesson instead of the lessons naming
// their entries, so no entry can be claimed twice.
class Kvtml1 {
public:
    explicit Kvtml1(QXmlStreamReader& xml) : xml_(xml)
    {
        // KVTML 1 keeps the title on the root element, so the object must be built while the
        // reader still stands on the root's start tag.
        title_ = xml_.attributes().value(QLatin1String("title")).toString();
    }

    void read()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("lesson"))
                readLessons();
            else if (xml_.name() == QLatin1String("e"))
                readEntry();
            else
                xml_.skipCurrentElement();
        }
    }

    Source source(const QString& fileName, Sides sides)
    {
        // The longest entry says how many languages there are, not the list of names, since a file
        // may name fewer than it uses.
        int count = 0;
        for (const Entry1& e : entries_)
            count = std::max(count, int(e.texts.size()));
        Source out;
        if (!sides.given()) {
            QList<Heading> kinds;
            for (const QString& l : languages_)
                kinds.append(kindOf(l, {}));
            sides = chooseSides(kinds, languages_, out.notes);
            out.germanNamed = kinds.contains(Heading::German);
        }
        checkSides(count, sides);
        out.format = QStringLiteral("KVTML 1");
        out.sides = sides;
        // Cut or padded to `count`: three words per entry with the names "de" and "en" give "de",
        // "en" and an empty third name.
        out.languages = languages_.mid(0, count);
        while (out.languages.size() < count)
            out.languages.append(QString());
        out.nativeLanguage = languages_.value(sides.native - 1);
        out.foreignLanguage = languages_.value(sides.foreign - 1);
        // Lessons as declared, then those only entries name, then the entries in none.
        QList<int> order = declared_;
        for (const Entry1& e : entries_)
            if (e.lesson > 0 && !order.contains(e.lesson))
                order.append(e.lesson);
        // Lesson number to position in out.lessons, needed because numbers may have gaps. If 2 and
        // 5 are declared and an entry names 3, the positions are 0, 1 and 2, and the last lesson
        // is called "Lektion 3".
        QMap<int, int> index;
        for (int no : order) {
            index.insert(no, int(out.lessons.size()));
            out.lessons.append({names_.value(no, QStringLiteral("Lektion %1").arg(no)), {}});
        }
        SourceLesson rest{title_.trimmed().isEmpty() ? fileLessonName(fileName) : title_, {}};
        for (const Entry1& e : entries_) {
            // value() gives an empty word where an entry is shorter than the side asked for.
            SourceEntry entry{e.line, e.number, e.texts.value(sides.native - 1),
                              e.texts.value(sides.foreign - 1)};
            // Every positive number has an index by now, since the undeclared ones were added to
            // `order` above; the lookup cannot fall back to 0 and hit the wrong lesson.
            if (e.lesson > 0)
                out.lessons[index.value(e.lesson)].entries.append(entry);
            else
                rest.entries.append(entry);
        }
        if (!rest.entries.isEmpty())
            out.lessons.append(rest);
        return out;
    }

private:
    void readLessons()
    {
        while (xml_.readNextStartElement()) {
            bool ok = false;
            const int no = intAttribute(xml_, "no", &ok);
            // Only numbers above 0 are taken, as 0 marks an entry in no lesson. The first
            // description of a number wins.
            if (xml_.name() == QLatin1String("desc") && ok && no > 0 && !declared_.contains(no)) {
                declared_.append(no);
                names_.insert(no, text(xml_));
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    // The word is the element's own text; conjugations and the like inside it are not.
    QString ownText()
    {
        // Nested elements are skipped whole, so the first end tag met is the word's own. Text on
        // both sides of a nested element is joined: "ge", an inner element and "hen" give "gehen".
        // text() would mix the inner content in.
        QString out;
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isCharacters())
                out += xml_.text();
            else if (xml_.isStartElement())
                xml_.skipCurrentElement();
            else if (xml_.isEndElement())
                break;
        }
        return out;
    }

    void readEntry()
    {
        Entry1 e;
        e.line = int(xml_.lineNumber());
        e.number = int(entries_.size()) + 1;
        bool ok = false;
        // A missing or malformed number reads as 0, and a negative one is raised to 0, so all of
        // them mean no lesson.
        e.lesson = std::max(0, intAttribute(xml_, "m", &ok));
        const bool first = entries_.isEmpty();
        while (xml_.readNextStartElement()) {
            const bool original = xml_.name() == QLatin1String("o");
            if (!original && xml_.name() != QLatin1String("t")) {
                xml_.skipCurrentElement();
                continue;
            }
            // The languages are named in the first entry only.
            if (first)
                languages_.append(xml_.attributes().value(QLatin1String("l")).toString());
            // Moves the reader on to the end tag, so the language attribute above has to be read
            // before it.
            const QString word = ownText();
            if (original)
                e.texts.prepend(word);
            else
                e.texts.append(word);
        }
        entries_.append(e);
    }

    QXmlStreamReader& xml_;
    QString title_;
    // Lesson numbers in the order of their descriptions; source() lists these first.
    QList<int> declared_;
    QHash<int, QString> names_;
    QStringList languages_;
    QList<Entry1> entries_;
};

}  // namespace

Source readKvtml(const QByteArray& bytes, const QString& fileName, Sides sides)
{
    QXmlStreamReader xml(bytes);
    // Passes over the XML declaration, the DTD and comments in front of the root element.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    // Checked first, because broken XML also ends the loop without a start element and would
    // otherwise get the less exact message below.
    if (xml.hasError())
        failXml(xml);
    if (!xml.isStartElement())
        throw Refusal(Refusal::Kind::InvalidFile, QStringLiteral("Die Datei enthält kein XML-Element."));
    if (xml.name() != QLatin1String("kvtml"))
        throw Refusal(
            Refusal::Kind::InvalidFile,
            QStringLiteral("Zeile %1: keine KVTML-Datei (das Wurzelelement ist <%2>, nicht <kvtml>).")
                .arg(xml.lineNumber())
                .arg(xml.name().toString()));
    // The whole document must be well-formed, the part behind what we read too.
    auto readAll = [&](auto&& reader) {
        // read() stops at the root's end tag or at an error, and the loop then drains what
        // follows. source() runs only after the error check, so sides are never discussed for a
        // file that is broken further down.
        reader.read();
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            failXml(xml);
        return reader.source(fileName, sides);
    };
    // "2.0" reads as 2 and goes to the newer reader. A missing or non-numeric version reads as 0
    // and falls to KVTML 1.
    if (xml.attributes().value(QLatin1String("version")).toDouble() >= 2)
        return readAll(Kvtml2(xml));
    return readAll(Kvtml1(xml));
}

namespace {

// As libkeduvocdocument writes it; its readers take the first of each child.
// A grade stands on the translation typed, "fromid" names the one asked
// from, which KDE 4's reader needs and later ones pass over. The date as
// Qt's ISO form of a local time, which is what those readers parse.
void writeGrade(QXmlStreamWriter& xml, const history::PairState& state, int fromId)
{
    // Needs the translation element still open, with its text already written. The caller passes
    // only states with at least one review.
    xml.writeStartElement(QStringLiteral("grade"));
    xml.writeAttribute(QStringLiteral("fromid"), QString::number(fromId));
    xml.writeTextElement(QStringLiteral("currentgrade"),
                         QString::number(gradeOfInterval(state.card.interval)));
    xml.writeTextElement(QStringLiteral("count"), QString::number(state.reviews));
    xml.writeTextElement(QStringLiteral("errorcount"), QString::number(state.agains));
    // Written out, so no time zone's missing midnight can move the day.
    xml.writeTextElement(QStringLiteral("date"),
                         state.lastReview.toString(Qt::ISODate) + QStringLiteral("T00:00:00"));
    xml.writeEndElement();
}

}  // namespace

int gradeOfInterval(int intervalDays)
{
    // Counts the blocks the interval reaches and stops at the first it does not, so the blocks
    // must ascend. 10 days reach 1, 2, 4 and 7 but not 14, which gives grade 4; 60 and more give
    // 7, zero or less gives 0.
    static constexpr std::array<int, 7> kBlocks = {1, 2, 4, 7, 14, 30, 60};
    int grade = 0;
    while (grade < int(kBlocks.size()) && kBlocks[size_t(grade)] <= intervalDays)
        ++grade;
    return grade;
}

QByteArray writeKvtml(const Book& book)
{
    QByteArray out;
    // Appends UTF-8 to `out` and escapes reserved characters in names and words, so they are
    // passed in raw.
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDTD(
        QStringLiteral("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));

    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Wortquell " WORTQUELL_VERSION));
    xml.writeTextElement(QStringLiteral("title"), book.title);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("identifiers"));
    // The index is the identifier id. The translations and "fromid" below use the same numbering,
    // so the order here must not change alone.
    const QString names[] = {QStringLiteral("Deutsch"), book.language};
    for (int id = 0; id < 2; ++id) {
        xml.writeStartElement(QStringLiteral("identifier"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(id));
        xml.writeTextElement(QStringLiteral("name"), names[id]);
        xml.writeTextElement(QStringLiteral("locale"), localeOf(names[id]));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("entries"));
    // Runs on across all lists instead of starting again for each, so every entry in the file has
    // its own id.
    int id = 0;
    for (const BookList& list : book.lists)
        for (const BookPair& pair : list.pairs) {
            xml.writeStartElement(QStringLiteral("entry"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(id++));
            const QString* words[] = {&pair.native, &pair.foreign};
            for (int side = 0; side < 2; ++side) {
                xml.writeStartElement(QStringLiteral("translation"));
                xml.writeAttribute(QStringLiteral("id"), QString::number(side));
                xml.writeTextElement(QStringLiteral("text"), *words[side]);
                // Each way's memory on the word typed: the foreign one asked
                // from the German (0), the German one asked from the foreign (1).
                const std::optional<history::PairState>& memory =
                    side == 1 ? pair.memory : pair.memoryToNative;
                // A pair without reviews gets no grade element at all. 1 - side is the other
                // language, the one asked from.
                if (memory && memory->reviews > 0)
                    writeGrade(xml, *memory, 1 - side);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("lessons"));
    // Counts through the same pairs in the same order as the entries loop, so the ids meet: lists
    // of 2 and 3 pairs refer to 0, 1 and to 2, 3, 4. A pair left out of one loop would have to be
    // left out of the other, or all later references shift.
    id = 0;
    for (const BookList& list : book.lists) {
        xml.writeStartElement(QStringLiteral("container"));
        xml.writeTextElement(QStringLiteral("name"), list.name);
        xml.writeTextElement(QStringLiteral("inpractice"), QStringLiteral("true"));
        // An empty list still gets its container, just without entries; on reading back, prepare()
        // drops such a lesson.
        for (qsizetype k = 0; k < list.pairs.size(); ++k) {
            // The element stays open for attributes until the next write, so the id still lands on
            // it.
            xml.writeEmptyElement(QStringLiteral("entry"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(id++));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace exchange
