/*
 * Pours the composed items into one rich-text document laid out for the target device, then paints
 * that document page by page between a header band and a footer band. The same text area serves
 * layout and painting: its height sets both the page count and the slice of the document each page
 * shows, so the two must not drift apart. Device failures come back as a message; a composition
 * failure recorded in the document is not looked at here, and the items before it are printed.
 */
#include "print/paperprint.h"

#include "platform/cp1251.h"
#include "platform/pictureloader.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A picture that says nothing of its resolution is taken at the screen's usual 96 dots per inch.
constexpr double defaultPictureDpi = 96.0;
// Images keep their resolution in dots per metre; 11811 of them divided by this give 300 dots per
// inch.
constexpr double inchesPerMetre = 39.37;

QFont bodyFont()
{
    return QFont(u"Liberation Serif"_s, 12);
}

// The picture's size on paper, no larger than the text area. A text document measures pictures
// in dots of 96 to the inch on any device, and scales them to the device's own dots itself.
QSizeF placedSize(const QImage &picture, const QPagedPaintDevice &pages, const QSizeF &textArea)
{
    // A picture 3000 dots wide at 300 dots per inch becomes 3000 * 96 / 300 = 960 units. Width and
    // height use their own resolutions, so a picture with unequal ones keeps its true proportions.
    constexpr double documentDpi = 96.0;
    const auto dpi = [](int dotsPerMetre) {
        return dotsPerMetre > 0 ? dotsPerMetre / inchesPerMetre : defaultPictureDpi;
    };
    const QSizeF size(picture.width() * documentDpi / dpi(picture.dotsPerMeterX()),
                      picture.height() * documentDpi / dpi(picture.dotsPerMeterY()));
    // The text area is in device dots and must be brought to the same 96 to the inch before
    // comparing: 4800 dots at 600 per inch are 768 units.
    const QSizeF limit(textArea.width() * documentDpi / pages.logicalDpiX(),
                       textArea.height() * documentDpi / pages.logicalDpiY());
    if (size.width() <= limit.width() && size.height() <= limit.height())
        return size;
    return size.scaled(limit, Qt::KeepAspectRatio);
}

std::unique_ptr<QTextDocument> laidOut(const PrintDocument &document, QPagedPaintDevice &pages,
                                       const QSizeF &textArea)
{
    auto text = std::make_unique<QTextDocument>();
    // Fonts are then measured at the device's resolution, the unit the page size below is given
    // in; measured for the screen, the lines would not fit the page.
    text->documentLayout()->setPaintDevice(&pages);
    text->setDefaultFont(bodyFont());
    // The header and footer bands are already taken off the text area, so a margin here would
    // narrow the text a second time.
    text->setDocumentMargin(0);
    text->setPageSize(textArea);
    QTextCursor cursor(text.get());
    int pictureCount = 0;
    for (const PrintItem &item : document.items()) {
        if (const auto *piece = std::get_if<PrintText>(&item)) {
            // Every CR ends a paragraph, also one followed by LF.
            const QStringList paragraphs = Cp1251::toUnicode(piece->text).split(u'\r');
            // "a\rb\r" splits into "a", "b" and an empty piece, so two blocks are inserted and the
            // cursor waits in a fresh paragraph. Text without a CR stays in the current paragraph,
            // which the next item continues.
            for (qsizetype i = 0; i < paragraphs.size(); ++i) {
                if (i > 0)
                    cursor.insertBlock();
                cursor.insertText(paragraphs[i]);
            }
            continue;
        }
        const PrintPicture &placed = std::get<PrintPicture>(item);
        // A photograph comes as its file's bytes; paper needs its pixels, which the picture
        // helper decodes.
        const QImage picture =
            placed.isJpeg() ? loadPictureBytes(placed.jpeg.bytes) : placed.picture;
        if (picture.isNull())
            continue;
        // The layout finds a picture by its name, so each needs its own; a shared name would show
        // one picture in several places.
        const QString name = u"picture%1"_s.arg(++pictureCount);
        text->addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat format;
        format.setName(name);
        const QSizeF size = placedSize(picture, pages, textArea);
        format.setWidth(size.width());
        format.setHeight(size.height());
        cursor.insertImage(format);
    }
    return text;
}

} // namespace

QString pageFooter(int page, int pageCount)
{
    return u"Страница %1 из %2"_s.arg(page).arg(pageCount);
}

std::optional<QString> printOnPages(const PrintDocument &document, const QString &title,
                                    QPagedPaintDevice &pages)
{
    const QRectF page(QPointF(0, 0),
                      pages.pageLayout().paintRectPixels(pages.logicalDpiX()).size());
    const QFont marginFont(u"Liberation Sans"_s, 9);
    // Two line heights: one for the line itself, one as a gap towards the text.
    const double marginHeight = QFontMetricsF(marginFont, &pages).height() * 2;
    const QSizeF textArea(page.width(), page.height() - 2 * marginHeight);
    const std::unique_ptr<QTextDocument> text = laidOut(document, pages, textArea);

    QPainter painter;
    if (!painter.begin(&pages))
        return u"Не удалось начать печать."_s;
    // The layout is complete before painting starts, so the first footer can already tell the
    // total.
    const int pageCount = text->pageCount();
    for (int number = 1; number <= pageCount; ++number) {
        // The device starts on its first page; asking for a new one there too would leave a blank
        // sheet in front.
        if (number > 1 && !pages.newPage())
            return u"Не удалось начать новую страницу."_s;
        painter.setFont(marginFont);
        painter.drawText(QRectF(0, 0, page.width(), marginHeight), Qt::AlignHCenter | Qt::AlignTop,
                         title);
        painter.drawText(QRectF(0, page.height() - marginHeight, page.width(), marginHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, pageFooter(number, pageCount));
        painter.save();
        // With a text area 1000 high and a band of 50, page 3 starts at 2000 in the document; the
        // shift of 50 - 2000 = -1950 brings that to 50, just below the header. The shift is undone
        // after each page, or the offsets would add up.
        const double top = (number - 1) * textArea.height();
        painter.translate(0, marginHeight - top);
        text->drawContents(&painter, QRectF(QPointF(0, top), textArea));
        painter.restore();
    }
    // Ended by hand rather than by the destructor, which could not report a failure.
    if (!painter.end())
        return u"Не удалось завершить печать."_s;
    return std::nullopt;
}
