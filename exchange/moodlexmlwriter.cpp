/*
 * Serializes a test into the bytes of a Moodle XML quiz. writeMoodleXml drives one stream writer
 * from top to bottom: the notes as a comment, a category entry, then one element for each
 * question. The helpers write to that same stream, so each has to close the elements it opens
 * before it returns. Names and the category pass through xmlSafe and the writer's own escaping,
 * while question and option texts are first built as HTML and then stored as CDATA.
 */
#include "exchange/fractions.h"
#include "exchange/htmltext.h"
#include "exchange/moodlecategory.h"
#include "exchange/moodlexml.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace {

using namespace Qt::StringLiterals;

// XML holds no control characters but TAB and the line ends.
QString xmlSafe(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 32 && c != u'\t' && c != u'\n' && c != u'\r')
            c = u' ';
    }
    return text;
}

// "--" may not stand in an XML comment, nor "-" at its end.
QString commentSafe(QString text)
{
    text = xmlSafe(std::move(text));
    // One pass is not enough for longer runs: "---" becomes "- --", and only the second pass gives
    // "- - -".
    while (text.contains(u"--"))
        text.replace(u"--"_s, u"- -"_s);
    if (text.endsWith(u'-'))
        text += u' ';
    return text;
}

// Link to a file embedded in the same question: "a b.png" gives "@@PLUGINFILE@@/a%20b.png", where
// Moodle puts the real address in place of the marker.
QString pluginFileUrl(const QString &name)
{
    return u"@@PLUGINFILE@@/"_s + QString::fromUtf8(QUrl::toPercentEncoding(name));
}

QString attributeSafe(QString text)
{
    // The ampersand goes first; replaced last, it would turn the "&quot;" made from a quote into
    // "&amp;quot;".
    return text.replace(u'&', u"&amp;"_s).replace(u'"', u"&quot;"_s).replace(u'<', u"&lt;"_s);
}

QString questionHtml(const Exchange::Question &question)
{
    QString html = u"<p>"_s + Exchange::plainTextToHtml(question.text) + u"</p>"_s;
    if (question.picture) {
        // Both values go into one arg() call, which fills the places in a single pass. A comma in
        // the name is encoded as "%2C", and a second chained arg() would take its "%2" for a place
        // to fill.
        html += u"<p><img src=\"%1\" alt=\"%2\"></p>"_s.arg(
            attributeSafe(pluginFileUrl(question.picture->name)),
            attributeSafe(question.picture->name));
    }
    if (question.sound) {
        html += u"<p><a href=\"%1\">%2</a></p>"_s.arg(
            attributeSafe(pluginFileUrl(question.sound->name)),
            Exchange::plainTextToHtml(question.sound->name));
    }
    return html;
}

void writeTextElement(QXmlStreamWriter &xml, const QString &element, const QString &text)
{
    xml.writeStartElement(element);
    xml.writeTextElement(u"text"_s, xmlSafe(text));
    xml.writeEndElement();
}

void writeFile(QXmlStreamWriter &xml, const Exchange::EmbeddedFile &file)
{
    xml.writeStartElement(u"file"_s);
    xml.writeAttribute(u"name"_s, xmlSafe(file.name));
    xml.writeAttribute(u"path"_s, u"/"_s);
    xml.writeAttribute(u"encoding"_s, u"base64"_s);
    xml.writeCharacters(QString::fromLatin1(file.data.toBase64()));
    xml.writeEndElement();
}

void writeQuestion(QXmlStreamWriter &xml, const Exchange::Question &question)
{
    xml.writeStartElement(u"question"_s);
    xml.writeAttribute(u"type"_s, u"multichoice"_s);
    writeTextElement(xml, u"name"_s, question.name);

    xml.writeStartElement(u"questiontext"_s);
    xml.writeAttribute(u"format"_s, u"html"_s);
    xml.writeStartElement(u"text"_s);
    xml.writeCDATA(questionHtml(question));
    xml.writeEndElement();
    // The files stand inside questiontext, next to the HTML whose links name them.
    if (question.picture)
        writeFile(xml, *question.picture);
    if (question.sound)
        writeFile(xml, *question.sound);
    xml.writeEndElement();

    QList<bool> correct;
    for (const Exchange::Option &option : question.options)
        correct.append(option.correct);
    xml.writeTextElement(u"defaultgrade"_s, u"1"_s);
    // Only exactly one correct option makes a single choice; none or several give "false".
    xml.writeTextElement(u"single"_s, correct.count(true) == 1 ? u"true"_s : u"false"_s);
    xml.writeTextElement(u"shuffleanswers"_s, u"0"_s);
    xml.writeTextElement(u"answernumbering"_s, u"abc"_s);

    // The flags were gathered in option order, so fractions[i] belongs to options[i].
    const QStringList fractions = Exchange::optionFractions(correct);
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        xml.writeStartElement(u"answer"_s);
        xml.writeAttribute(u"fraction"_s, fractions[i]);
        xml.writeAttribute(u"format"_s, u"html"_s);
        xml.writeStartElement(u"text"_s);
        xml.writeCDATA(Exchange::plainTextToHtml(question.options[i].text));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

namespace Exchange {

QByteArray writeMoodleXml(const Test &test)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    if (!test.notes.isEmpty())
        xml.writeComment(u'\n' + commentSafe(test.notes.join(u'\n')) + u'\n');
    xml.writeStartElement(u"quiz"_s);

    // Moodle files the questions that follow a category entry under it, so this one comes before
    // them all.
    xml.writeStartElement(u"question"_s);
    xml.writeAttribute(u"type"_s, u"category"_s);
    writeTextElement(xml, u"category"_s, Exchange::moodleCategory(test.title));
    xml.writeEndElement();

    for (const Question &question : test.questions)
        writeQuestion(xml, question);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace Exchange
