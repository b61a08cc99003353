#pragma once

#include <QString>
#include <QStringView>

namespace Exchange {

// A Markdown text of Moodle's as the HTML it shows, for readHtml to take as any other HTML.
QString markdownToHtml(QStringView markdown);

} // namespace Exchange
