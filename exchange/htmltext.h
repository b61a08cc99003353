#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Question texts are HTML in Moodle and plain text in a test.
namespace Exchange {

struct HtmlContent
{
    // Line ends are "\n"; blanks collapse as a browser shows them.
    QString text;
    // The embedded files that the HTML shows or links, "@@PLUGINFILE@@/" taken off and
    // percent-decoded (for example "pic.png" or "sub/pic.png"), in order of appearance.
    QStringList fileReferences;
};

enum class LineEnds {
    // HTML proper: a line end in the source is a blank.
    Collapse,
    // Moodle's auto-format: a line end in the source is a line break.
    Break,
};

// Line breaks from <br> and from paragraphs and other blocks, entities decoded, tags dropped.
// Images leave no text, nor does a link to an embedded file whose words are the file's name:
// they travel as the files.
HtmlContent readHtml(QStringView html, LineEnds lineEnds = LineEnds::Collapse);

// The text escaped for HTML so that a browser shows it as it stands: line ends become <br>,
// runs of blanks and tabs are kept.
QString plainTextToHtml(QStringView text);

} // namespace Exchange
