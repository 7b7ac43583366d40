/*
 * Turns one word list into an A4 PDF held in memory, and words the line that reports the saved
 * file. makeSheet reads the list, shuffles and swaps the pairs in a copy and decides which parts
 * to print. renderSheet opens one writer and one painter for these parts, and drawPart lays out
 * and paints a part and returns its page count. The counts travel back in SheetResult to
 * sheetLine, which works out from them where the answer key begins. Exam and key are drawn from
 * the same copy, which keeps their numbers in step.
 */
#include "exchange/sheet.h"

#include "exchange/exporter.h"
#include "exchange/placement.h"
#include "exchange/words.h"
#include "model/random_order.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace exchange {

namespace {

constexpr int kDpi = 300;

double mm(double millimetres)
{
    // 25.4 mm are one inch, so mm(25.4) is 300 and mm(6) about 70.9 pixels. This holds only while
    // renderSheet gives the writer the same resolution.
    return millimetres * kDpi / 25.4;
}

QFont sheetFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Where DejaVu Sans is not installed, the hint has Qt look for another sans-serif font. The
    // layout measures its text, so it follows whichever font is found.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// One run of pages of a sheet: the exam, or its answer key behind it.
struct Part {
    QString title;
    bool exam = false;  // a line for name and date, the second column as lines to write on
    QString pageLabel;  // put before "Seite N von M"
};

// The part on pages of its own, the list's pairs in the order they stand;
// `secondHeading` names the column written on an exam. Returns its pages.
int drawPart(QPdfWriter& writer, QPainter& p, const BookList& list, const Part& part, bool newPage,
             const QString& firstHeading, const QString& secondHeading)
{
    const bool exam = part.exam;
    // The area inside the margins, with (0, 0) at its upper left corner: 174 mm between the side
    // margins of an A4 page, about 2055 pixels.
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));

    // The words must fit their columns whole (a cut word would be lost to the
    // reader and to a search): the font shrinks for long ones.
    double points = 12;
    // The last number has the most digits, so its width serves for the whole number column.
    const QString lastNumber = QStringLiteral("%1.").arg(list.pairs.size());
    double numberWidth = 0, columnWidth = 0;
    const double gap = mm(6);
    // Tries 12, 11.5 and so on down to 6.5 and stops at the first size at which the widest word
    // fits. A smaller font also narrows the number column, so the column width is worked out anew
    // for each size. Measuring against the writer gives widths at its resolution instead of the
    // screen's. An exam leaves the foreign words out of the measure because it does not print
    // them.
    for (; points > 6; points -= 0.5) {
        const QFontMetricsF fm(sheetFont(points), &writer);
        numberWidth = fm.horizontalAdvance(lastNumber) + mm(3);
        columnWidth = (page.width() - numberWidth - gap) / 2;
        double widest = 0;
        for (const BookPair& pair : list.pairs)
            widest = std::max(
                {widest, fm.horizontalAdvance(pair.native), exam ? 0.0 : fm.horizontalAdvance(pair.foreign)});
        if (widest <= columnWidth)
            break;
    }
    // A title or heading too wide for its place gets a smaller font, never a cut.
    auto fitting = [&](const QString& text, double size, double width) {
        // Goes down in half points, to 6 at the lowest; a heading that starts at a body size of 6
        // keeps it.
        QFont f = sheetFont(size, true);
        while (f.pointSizeF() > 6 && QFontMetricsF(f, &writer).horizontalAdvance(text) > width)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        return f;
    };
    const QFont body = sheetFont(points);
    // Both headings share one font, sized for the one with more characters, so that they look
    // alike.
    const QFont heading = fitting(firstHeading.size() > secondHeading.size() ? firstHeading : secondHeading,
                                  points, columnWidth);
    const QFont title = fitting(part.title, 16, page.width());
    const QFont small = sheetFont(9);
    const double lineHeight = QFontMetricsF(body, &writer).height();
    // Rows of an exam are at least 9 mm high (about 106 pixels), which leaves room for handwriting
    // however small the font has become. Other rows follow the font alone, so a key can need fewer
    // pages than its exam.
    const double rowHeight = exam ? std::max(mm(9), lineHeight * 1.8) : lineHeight * 1.5;
    const double titleHeight = QFontMetricsF(title, &writer).height() * 1.6;
    const double headHeight = lineHeight * 1.6;
    const QString nameLine = QStringLiteral("Name: ____________________    Datum: ______________");
    const double nameHeight = exam ? lineHeight * 2 : 0;
    const double footHeight = QFontMetricsF(small, &writer).height() * 2;
    // Title, name line, headings and footer come off the height of each page, not just the first.
    // At least one row remains, because the page count below divides by this number.
    const int perPage =
        std::max(1, int((page.height() - titleHeight - nameHeight - headHeight - footHeight) / rowHeight));
    // Rounded up: at 30 rows a page, 98 pairs give (98 + 29) / 30 = 4 pages, the last with 8 rows.
    // An empty list would give 0 pages; makeSheet turns it away before.
    const int pages = int((list.pairs.size() + perPage - 1) / perPage);
    const double nativeX = numberWidth;
    const double foreignX = numberWidth + columnWidth + gap;

    for (int pageNo = 1; pageNo <= pages; ++pageNo) {
        // The painter already stands on a fresh page when the document begins, so the very first
        // page must not ask for another, or the PDF would open with a blank one.
        if (pageNo > 1 || newPage)
            writer.newPage();
        double y = 0;
        p.setFont(title);
        p.drawText(QRectF(0, y, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignTop, part.title);
        y += titleHeight;
        if (exam) {
            p.setFont(body);
            p.drawText(QRectF(0, y, page.width(), nameHeight), Qt::AlignLeft | Qt::AlignTop, nameLine);
            y += nameHeight;
        }
        p.setFont(heading);
        p.drawText(QRectF(nativeX, y, columnWidth, headHeight), Qt::AlignLeft | Qt::AlignTop, firstHeading);
        p.drawText(QRectF(foreignX, y, columnWidth, headHeight), Qt::AlignLeft | Qt::AlignTop, secondHeading);
        p.setPen(QPen(Qt::black, mm(0.3)));
        p.drawLine(QPointF(0, y + lineHeight * 1.25), QPointF(page.width(), y + lineHeight * 1.25));
        y += headHeight;

        p.setFont(body);
        // At 30 rows a page, page 2 takes the indexes 30 to 59 and prints them as 31. to 60.: the
        // numbers run on across pages.
        const int first = (pageNo - 1) * perPage;
        const int last = std::min(int(list.pairs.size()), first + perPage);
        for (int k = first; k < last; ++k) {
            const BookPair& pair = list.pairs[k];
            const QRectF row(0, y, page.width(), rowHeight);
            const Qt::Alignment middle = Qt::AlignVCenter;
            p.drawText(QRectF(0, row.top(), numberWidth - mm(3), rowHeight), Qt::AlignRight | middle,
                       QStringLiteral("%1.").arg(k + 1));
            p.drawText(QRectF(nativeX, row.top(), columnWidth, rowHeight), Qt::AlignLeft | middle,
                       pair.native);
            if (exam) {
                p.setPen(QPen(Qt::gray, mm(0.2)));
                p.drawLine(QPointF(foreignX, row.bottom() - mm(1.5)),
                           QPointF(foreignX + columnWidth, row.bottom() - mm(1.5)));
                // Text takes its colour from the pen, so without this the next row's number and
                // word would come out gray.
                p.setPen(Qt::black);
            } else {
                p.drawText(QRectF(foreignX, row.top(), columnWidth, rowHeight), Qt::AlignLeft | middle,
                           pair.foreign);
            }
            y += rowHeight;
        }

        // The count is that of the part, not of the PDF: a key starts again at "Lösung, Seite 1
        // von …".
        p.setFont(small);
        p.drawText(QRectF(0, page.height() - footHeight, page.width(), footHeight),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   part.pageLabel + QStringLiteral("Seite %1 von %2").arg(pageNo).arg(pages));
    }
    return pages;
}

// The sheet of the book's first list, each part from a new page; the pages
// of each part.
QByteArray renderSheet(const Book& book, const QList<Part>& parts, const QString& firstHeading,
                       const QString& secondHeading, QList<int>* pages)
{
    // Declared before the buffer, writer and painter, so that it outlives them: they write into
    // it.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Resolution, page size and margins have to stand before the painter begins the first page;
    // drawPart takes its measures from them.
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 15), QPageLayout::Millimeter);
    writer.setTitle(book.title);
    writer.setCreator(QStringLiteral("Wortquell"));
    QPainter p(&writer);
    // `pages` must come in empty: while it is, drawPart uses the page already open, and each later
    // part asks for a new one.
    for (const Part& part : parts)
        *pages << drawPart(writer, p, book.lists.front(), part, !pages->isEmpty(), firstHeading,
                           secondHeading);
    // Ending the painter writes the rest of the PDF into the buffer. Without it the bytes would be
    // returned before the document is complete.
    p.end();
    return pdf;
}

}  // namespace

SheetResult makeSheet(const DataFolder& folder, const SheetRequest& request)
{
    SheetResult result;
    if (request.list == 0) {
        result.message = QStringLiteral("Ein Bogen braucht eine Liste.");
        return result;
    }
    // A Refusal becomes the message of a result whose `ok` is still false; other exceptions pass
    // through to the caller.
    try {
        const Book book = readBook(folder, request.language, request.list);
        const BookList& list = book.lists.front();
        if (list.pairs.isEmpty()) {
            result.message = QStringLiteral("Liste %1 %2 ist leer: Es gibt nichts zu drucken.")
                                 .arg(request.list)
                                 .arg(quoted(list.name));
            return result;
        }
        // Shuffling and swapping change this copy only; `book` and the `list` that refers into it
        // stay as read.
        Book shown = book;
        QList<BookPair>& pairs = shown.lists.front().pairs;
        if (request.shuffle) {
            ListOrder order;
            order.shuffle(int(pairs.size()));
            QList<BookPair> mixed;
            // Order counts from 1, in its index and in its values: Order[1] = 3 puts the third
            // pair first. The pairs are gathered in a second list, since overwriting them in place
            // would lose some.
            for (int p = 1; p <= pairs.size(); ++p)
                mixed.append(pairs[order.Order[p] - 1]);
            pairs = mixed;
        }
        QString first = QStringLiteral("Deutsch"), second = book.language;
        if (request.reverse) {
            // The headings are swapped along with the words. drawPart always prints `native` and
            // leaves out `foreign` on an exam, so a reversed exam shows the foreign word and asks
            // for the German one.
            for (BookPair& pair : pairs)
                std::swap(pair.native, pair.foreign);
            std::swap(first, second);
        }
        QList<Part> parts{{book.title, request.exam, {}}};
        // An order drawn afresh exists nowhere else: its key comes with it, on pages of its own.
        if (request.exam && request.shuffle)
            parts.append({QStringLiteral("Lösung: ") + book.title, false, QStringLiteral("Lösung, ")});
        QList<int> pages;
        result.pdf = renderSheet(shown, parts, first, second, &pages);
        // One entry for each part, the sheet first; a second entry exists only when a key was
        // added.
        result.pages = pages.front();
        result.keyPages = pages.size() > 1 ? pages.back() : 0;
        result.pairs = int(pairs.size());
        result.listName = list.name;
        result.ok = true;
    } catch (const Refusal& e) {
        result.message = e.message();
    }
    return result;
}

QString sheetLine(const SheetRequest& request, const SheetResult& result, const QString& path)
{
    QStringList how;
    if (request.shuffle)
        how << QStringLiteral("gemischt");
    if (request.reverse)
        how << QStringLiteral("umgekehrt");
    // Page numbers here count through the whole PDF, as a print dialog does, unlike the footers: 3
    // pages of exam and 2 of key give "Lösung auf Seite 4 bis 5".
    QString size =
        result.pages == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(result.pages);
    // Which pages not to print for the class.
    if (result.keyPages == 1)
        size += QStringLiteral(", Lösung auf Seite %1").arg(result.pages + 1);
    else if (result.keyPages > 1)
        size += QStringLiteral(", Lösung auf Seite %1 bis %2")
                    .arg(result.pages + 1)
                    .arg(result.pages + result.keyPages);
    // The six texts go in by a single call, which fills the places in one pass; a "%1" within a
    // list name or a path is therefore left as it is.
    return QStringLiteral("%1%2 der Liste %3 (%4, %5) als PDF gespeichert: %6")
        .arg(request.exam ? QStringLiteral("Prüfungsbogen") : QStringLiteral("Bogen"),
             how.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(how.join(QStringLiteral(", "))),
             quoted(result.listName), pairsText(result.pairs), size,
             QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

}  // namespace exchange
