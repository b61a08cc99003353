#include "exchange/markdowntext.h"

#include <QByteArray>

#include <md4c-html.h>

namespace {

void appendHtml(const MD_CHAR *text, MD_SIZE size, void *html)
{
    static_cast<QByteArray *>(html)->append(text, qsizetype(size));
}

} // namespace

namespace Exchange {

QString markdownToHtml(QStringView markdown)
{
    const QByteArray utf8 = markdown.toUtf8();
    QByteArray html;
    // Raw HTML in the Markdown passes through, as Moodle lets it, and readHtml drops its tags.
    if (md_html(utf8.constData(), MD_SIZE(utf8.size()), appendHtml, &html, MD_DIALECT_COMMONMARK,
                0) != 0)
        return markdown.toString().toHtmlEscaped();
    return QString::fromUtf8(html);
}

} // namespace Exchange
