/*
 * Holds an ini-style text as a list of lines, so that one value can change while the other lines
 * keep their wording. parse() tags each line with its section and, where there is one, its key and
 * value; value() and setValue() search these tags, and bytes() writes only the texts. The typed
 * getters and setters go through value() and setValue(), and change() wraps read, edit and write
 * in the folder's lock.
 */
#include "model/folder_settings.h"

#include "model/fsrs_fit.h"
#include "store/io_error.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>

namespace {

QString languageSection(int language)
{
    return QStringLiteral("Sprache%1").arg(DataFolder::language(language));
}

const QString kDirection = QStringLiteral("Richtung");
const QString kWeights = QStringLiteral("Parameter");
const QString kRetention = QStringLiteral("Behalten");

// Works on a local copy and fills `weights` only when all 21 numbers pass, so that schedule()
// keeps the defaults untouched after a failure.
bool readWeights(const QString& text, std::array<double, 21>& weights)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != int(weights.size()))
        return false;
    fsrs_fit::Parameters w;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        w[size_t(i)] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(w[size_t(i)]))
            return false;
    }
    if (!fsrs_fit::inBounds(w))
        return false;
    std::copy(w.begin(), w.end(), weights.begin());
    return true;
}

bool readRetention(const QString& text, double& retention)
{
    bool ok = false;
    const double r = text.trimmed().toDouble(&ok);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!ok || !(r >= fsrs::kMinRetention && r <= fsrs::kMaxRetention))
        return false;
    retention = r;
    return true;
}

QString number(double x)
{
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

// A failed write says what the system said, or that it failed at all.
[[noreturn]] void fail(const QString& path)
{
    throw InOutError(errno != 0 ? errno : EIO, path);
}

}  // namespace

FolderSettings FolderSettings::parse(const QByteArray& bytes)
{
    FolderSettings settings;
    if (bytes.contains('\0'))
        return settings;
    // Stateless makes a multi-byte character cut off at the end of the file an error instead of a
    // remainder kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return settings;
    QString section;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // "a\n" splits into "a" and an empty piece. Since bytes() ends each line with a newline,
        // keeping that piece would add a blank line at each change.
        if (i == lines.size() - 1 && line.isEmpty())
            break;  // the end of the last line
        if (line.endsWith(u'\r'))
            line.chop(1);
        Line l{line, section, {}, {}};
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            // The header counts as a line of the section it opens, so setValue() finds a section
            // that has no keys yet.
            section = t.mid(1, t.size() - 2).trimmed();
            l.section = section;
        } else if (!t.startsWith(u'#') && !t.startsWith(u';') && t.contains(u'=')) {
            // The first equals sign divides: "a=b=c" is key "a" with value "b=c". With nothing
            // before the sign the key stays empty and the line is kept as mere text.
            const qsizetype eq = t.indexOf(u'=');
            l.key = t.left(eq).trimmed();
            l.value = t.mid(eq + 1).trimmed();
        }
        settings.lines_.append(l);
    }
    return settings;
}

FolderSettings FolderSettings::read(const DataFolder& folder)
{
    QFile file(folder.folderSettingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

void FolderSettings::change(const DataFolder& folder, const std::function<void(FolderSettings&)>& edit)
{
    // Held until the function returns: a change made between the read and the commit by another
    // holder of the lock would otherwise be overwritten.
    const DataFolder::Lock lock = folder.lock();
    FolderSettings settings = read(folder);
    edit(settings);
    const QByteArray bytes = settings.bytes();
    QSaveFile file(folder.folderSettingsPath());
    // Cleared so that fail() cannot report a leftover from an earlier call.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        fail(file.fileName());
    if (file.write(bytes) != bytes.size()) {
        // cancelWriting() may itself change errno, so the cause of the failed write is carried
        // past it.
        const int err = errno;
        file.cancelWriting();
        errno = err;
        fail(file.fileName());
    }
    if (!file.commit())
        fail(file.fileName());
}

std::optional<QString> FolderSettings::value(const QString& section, const QString& key) const
{
    for (const Line& l : lines_) {
        // The first match wins, as in setValue(), so a duplicate key further down has no effect.
        if (!l.key.isEmpty() && l.section == section && l.key == key)
            return l.value;
    }
    return std::nullopt;
}

void FolderSettings::setValue(const QString& section, const QString& key, const QString& value)
{
    // Comments and blank lines count as part of their section. With [Sprache1], Richtung=F,
    // [Sprache2] the last line of Sprache1 has index 1, and a new key goes in at index 2.
    qsizetype last = -1;  // the last line of the section
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (l.section != section)
            continue;
        if (!l.key.isEmpty() && l.key == key) {
            l.value = value;
            // The text must change along with the value, because bytes() writes only the text.
            // Spaces are not kept: "Richtung = D" becomes "Richtung=F".
            l.text = key + u'=' + value;
            return;
        }
        last = i;
    }
    const Line entry{key + u'=' + value, section, key, value};
    if (last < 0) {
        lines_.append({u'[' + section + u']', section, {}, {}});
        lines_.append(entry);
    } else {
        lines_.insert(last + 1, entry);
    }
}

Direction FolderSettings::direction(int language) const
{
    // A missing key is an empty optional, which equals no string and so falls to ToForeign.
    return value(languageSection(language), kDirection) == QStringLiteral("F") ? Direction::ToNative
                                                                               : Direction::ToForeign;
}

void FolderSettings::setDirection(int language, Direction direction)
{
    setValue(languageSection(language), kDirection,
             direction == Direction::ToNative ? QStringLiteral("F") : QStringLiteral("D"));
}

std::array<Direction, 3> FolderSettings::directions() const
{
    return {direction(1), direction(2), direction(3)};
}

fsrs::Parameters FolderSettings::schedule(int language, QString* problem) const
{
    // Starts as the defaults; the two keys are judged separately, so a damaged retention leaves
    // good weights in force.
    fsrs::Parameters p;
    const QString section = languageSection(language);
    QStringList bad;
    if (const auto w = value(section, kWeights); w && !readWeights(*w, p.weights))
        bad << kWeights;
    if (const auto r = value(section, kRetention); r && !readRetention(*r, p.retention))
        bad << kRetention;
    // `problem` is written only when something was bad; otherwise the caller's string stays as it
    // was.
    if (!bad.isEmpty() && problem)
        *problem = QStringLiteral(
                       "%1: %2 in [%3] beschädigt oder außerhalb der Grenzen; es gelten die "
                       "Standardwerte.")
                       .arg(QStringLiteral("wortquell.ini"), bad.join(QStringLiteral(" und ")), section);
    return p;
}

void FolderSettings::setWeights(int language, const std::array<double, 21>& weights)
{
    QStringList w;
    for (const double x : weights)
        w << number(x);
    setValue(languageSection(language), kWeights, w.join(u' '));
}

void FolderSettings::setRetention(int language, double retention)
{
    setValue(languageSection(language), kRetention, number(retention));
}

QByteArray FolderSettings::bytes() const
{
    QByteArray out;
    for (const Line& l : lines_)
        out += l.text.toUtf8() + '\n';
    return out;
}
