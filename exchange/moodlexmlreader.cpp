/*
 * Reads a Moodle XML quiz into test questions, with its notes, warnings, skipped questions and a
 * count of files left out. readMoodleXml has the raw bytes checked, then streams the document and
 * loads one question at a time as a tree of Element. QuizReader takes that tree apart: options
 * first, then which of them are correct, then the files, and adds the question to its result only
 * when the checks have passed. An XML error at any point gives up what was read before it and
 * returns the error alone.
 */
#include "exchange/fractions.h"
#include "exchange/htmltext.h"
#include "exchange/markdowntext.h"
#include "exchange/mediakinds.h"
#include "exchange/moodlexml.h"
#include "exchange/quiztext.h"
#include "exchange/xmlprescan.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

// A question of Moodle's is a few levels deep; deeper nesting is an attack on the stack.
constexpr int maxDepth = 32;

// One question's elements, read whole so that its parts can be taken in any order.
struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
    // The character data directly inside this element, joined over its pieces; the text of
    // children stays with them.
    QString text;
    QList<Element> children;

    // Looks one level down and gives the first match. The pointer leads into children, so it holds
    // only while the tree lives unchanged.
    const Element *child(QStringView key) const
    {
        for (const Element &element : children) {
            if (element.name == key)
                return &element;
        }
        return nullptr;
    }

    QList<const Element *> childrenNamed(QStringView key) const
    {
        QList<const Element *> found;
        for (const Element &element : children) {
            if (element.name == key)
                found.append(&element);
        }
        return found;
    }

    // Moodle wraps many of its strings in a <text> of their own, so this goes two levels down. A
    // missing level gives an empty string.
    QString childText(QStringView key) const
    {
        const Element *element = child(key);
        const Element *text = element ? element->child(u"text") : nullptr;
        return text ? text->text : QString();
    }

    QString attribute(QStringView key) const { return attributes.value(key.toString()).toString(); }

    // Counts through the whole subtree, so files in answers and feedback are included and not only
    // those of the question text.
    int fileCount() const
    {
        int count = name == u"file" ? 1 : 0;
        for (const Element &element : children)
            count += element.fileCount();
        return count;
    }
};

// The reader must stand on the start tag of the element. It is left on the matching end tag, from
// where the caller's loop goes on with the next sibling.
Element readElement(QXmlStreamReader &xml, int depth)
{
    Element element;
    element.name = xml.name().toString();
    element.attributes = xml.attributes();
    // The question itself is at depth 1, so 32 levels pass and the 33rd is an error. After
    // raiseError the reader's atEnd() is true, which ends the loops of all the outer calls as
    // well.
    if (depth > maxDepth) {
        xml.raiseError(u"elements nested more than %1 deep"_s.arg(maxDepth));
        return element;
    }
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // This can only be the element's own end: each child's end tag was taken by the call that
        // read the child.
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::StartElement)
            element.children.append(readElement(xml, depth + 1));
        else if (token == QXmlStreamReader::Characters)
            element.text += xml.text();
    }
    return element;
}

// Serves the question text and the answers alike. A missing element gives empty content, and a
// format that is missing or not named here is read as HTML.
Exchange::HtmlContent contentOf(const Element *text)
{
    if (!text)
        return {};
    const QString format = text->attribute(u"format");
    const Element *body = text->child(u"text");
    const QString value = body ? body->text : QString();
    // Plain text is not searched for references, so the files beside it are not taken by name.
    if (format == u"plain_text")
        return {Exchange::plainQuizText(value), {}};
    if (format == u"markdown")
        return Exchange::readHtml(Exchange::markdownToHtml(value));
    return Exchange::readHtml(value, format == u"moodle_auto_format"
                                         ? Exchange::LineEnds::Break
                                         : Exchange::LineEnds::Collapse);
}

// "/" and "" stand for the top folder of a question's files.
QString fileKey(const Element &file)
{
    // Gives the form in which readHtml lists its references: path "/sub" and name "a.png" make
    // "sub/a.png", path "/" makes "a.png".
    QString path = file.attribute(u"path");
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path + file.attribute(u"name");
}

std::optional<QByteArray> decodeBase64(const QString &text)
{
    QByteArray base64 = text.toLatin1();
    // Base64 in XML is often broken into lines, and the strict decoding below would fail at the
    // first line end.
    base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Nullopt for an encoding that is missing or other than base64, and for data that does not decode.
std::optional<Exchange::EmbeddedFile> decodeFile(const Element &file)
{
    if (file.attribute(u"encoding") != u"base64")
        return std::nullopt;
    const std::optional<QByteArray> data = decodeBase64(file.text);
    if (!data)
        return std::nullopt;
    return Exchange::EmbeddedFile{file.attribute(u"name"), *data};
}

// Moodle's files before 2.0: <image> names the question's picture, <image_base64> holds it, and
// Moodle shows it after the question text. The name was a path among the course's files.
std::optional<Exchange::EmbeddedFile> oldImageTag(const Element &question)
{
    const Element *data = question.child(u"image_base64");
    if (!data)
        return std::nullopt;
    const Element *image = question.child(u"image");
    QString name = image ? image->text.trimmed() : QString();
    // Without a "/" lastIndexOf gives -1, and the slice from 0 keeps the whole name. Without
    // <image> the name is empty, and take() refuses it for want of an extension.
    name = name.sliced(name.lastIndexOf(u'/') + 1);
    const std::optional<QByteArray> decoded = decodeBase64(data->text);
    if (!decoded)
        return std::nullopt;
    return Exchange::EmbeddedFile{name, *decoded};
}

// Moodle's rule: a question without <single> is a one-answer question, and "false", "0" or
// nothing in it makes a question in which several options may be ticked.
bool isOneAnswer(const Element &question)
{
    const Element *single = question.child(u"single");
    if (!single)
        return true;
    const QString value = single->text.trimmed();
    return !(value.isEmpty() || value == u"false" || value == u"0");
}

// The files of a question text by the name its HTML refers to them, the first of each name.
QHash<QString, const Element *> filesByKey(const Element *text)
{
    // Points into the children of the question text, so the map must not outlive the question's
    // tree.
    QHash<QString, const Element *> files;
    if (!text)
        return files;
    for (const Element &element : text->children) {
        if (element.name == u"file" && !files.contains(fileKey(element)))
            files.insert(fileKey(element), &element);
    }
    return files;
}

// Gathers the result of one document. It needs a fresh object for each, as the position and the
// result run on from question to question.
class QuizReader final
{
public:
    Exchange::ReadResult result;

    void readQuestion(const Element &question)
    {
        const QString type = question.attribute(u"type");
        if (type == u"category")
            return;
        // Skipped questions count but categories do not, so "question 3" is the third question in
        // the file, whatever became of the first two.
        ++m_position;
        QString name = question.childText(u"name").simplified();
        if (name.isEmpty())
            name = u"question %1"_s.arg(m_position);
        const QString reason = takeQuestion(question, name);
        if (!reason.isEmpty())
            result.skipped.append({name, reason});
    }

private:
    // Empty when the question came in.
    QString takeQuestion(const Element &question, const QString &name)
    {
        const QString type = question.attribute(u"type");
        if (type != u"multichoice")
            return u"a question of type \"%1\", not multiple choice"_s.arg(type);
        const QList<const Element *> answers = question.childrenNamed(u"answer");
        if (answers.size() < 2 || answers.size() > 5)
            return u"%1 options; a test question has 2 to 5"_s.arg(answers.size());

        // Until the last check is passed all goes into this local question and nothing into
        // result, so a skipped question leaves no warnings and its files are not counted as left
        // out.
        Exchange::Question taken;
        taken.name = name;
        const Element *questionText = question.child(u"questiontext");
        const Exchange::HtmlContent content = contentOf(questionText);
        taken.text = content.text;
        QList<Exchange::GradedOption> graded;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const Exchange::HtmlContent option = contentOf(answers[i]);
            // An option that is only a picture ends here too, because images leave no text.
            if (option.text.trimmed().isEmpty())
                return u"option %1 has no text"_s.arg(i + 1);
            // Moodle reads a fraction that is no number as 0, and so does this.
            graded.append(
                {Exchange::oneLine(option.text), answers[i]->attribute(u"fraction").toDouble()});
        }
        // The fractions are judged by the kind of question, so isOneAnswer has to be settled from
        // the same tree.
        const Exchange::MarkedOptions marked = Exchange::markOptions(graded, isOneAnswer(question));
        taken.options = marked.options;
        // Checked on the marked options and not on the fractions. With notes in unmarked there
        // were options that earned something short of the mark, hence the second message.
        if (std::none_of(taken.options.cbegin(), taken.options.cend(),
                         [](const Exchange::Option &option) { return option.correct; }))
            return marked.unmarked.isEmpty()
                       ? u"no option is correct"_s
                       : u"no option of this one-answer question earns 100 %"_s;

        int filesTaken = 0;
        const QHash<QString, const Element *> files = filesByKey(questionText);
        for (const QString &reference : content.fileReferences) {
            const Element *file = files.value(reference);
            // Decoding is handed over as a function, so that base64 is decoded only for a file
            // that has a place to go to.
            if (file && take(taken, file->attribute(u"name"), [file] { return decodeFile(*file); }))
                ++filesTaken;
        }
        // With three files in the whole question and one taken as the picture, two are left out.
        int leftOut = question.fileCount() - filesTaken;
        if (question.child(u"image_base64")) {
            const std::optional<Exchange::EmbeddedFile> image = oldImageTag(question);
            if (!image || !take(taken, image->name, [&image] { return image; }))
                ++leftOut;
        }
        result.filesLeftOut += leftOut;
        for (const QString &unmarked : marked.unmarked)
            result.warnings.append(name + u": "_s + unmarked);
        result.questions.append(taken);
        return {};
    }

    // The first picture becomes the question's picture and the first wave sound its sound;
    // whether the file named fileName came in.
    template <typename Decode>
    static bool take(Exchange::Question &question, const QString &fileName, Decode decode)
    {
        std::optional<Exchange::EmbeddedFile> *place = nullptr;
        if (!question.picture &&
            (Exchange::isTestPicture(fileName) || Exchange::isConvertiblePicture(fileName)))
            place = &question.picture;
        else if (!question.sound && Exchange::isWaveSound(fileName))
            place = &question.sound;
        // Reached with no place for a file of another kind, and for a second picture or sound.
        if (!place)
            return false;
        *place = decode();
        // A failed decode leaves the place empty, so a later file can still fill it.
        return place->has_value();
    }

    // Questions met so far, categories aside.
    int m_position = 0;
};

} // namespace

namespace Exchange {

ReadResult readMoodleXml(const QByteArray &xml)
{
    // Works on the bytes before any parser sees them; an empty string lets the document through.
    if (const QString refused = refusedBeforeParsing(xml); !refused.isEmpty()) {
        ReadResult failed;
        failed.error = refused;
        return failed;
    }
    // Through a device the reader decodes the bytes a piece at a time, not all into one string.
    QBuffer device;
    // The buffer holds the data and the reader only points to the buffer, so the device has to be
    // declared before the reader and outlive it.
    device.setData(xml);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    QuizReader quiz;
    bool inQuiz = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            reader.raiseError(u"the file declares a document type, which a Moodle quiz has not"_s);
            break;
        }
        // Only comments ahead of <quiz> are notes, one for each line that is not blank; later ones
        // are passed over.
        if (token == QXmlStreamReader::Comment && !inQuiz) {
            for (const QString &line : reader.text().toString().split(u'\n')) {
                if (!line.trimmed().isEmpty())
                    quiz.result.notes.append(line.trimmed());
            }
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!inQuiz) {
            // The root decides: any other first element ends the reading with an error.
            if (reader.name() != u"quiz") {
                reader.raiseError(u"<%1> where a Moodle quiz has <quiz>"_s.arg(reader.name()));
                break;
            }
            inQuiz = true;
        } else if (reader.name() == u"question") {
            const Element question = readElement(reader, 1);
            // After an error the tree is cut short, and a question made from it could lack options
            // or files. The error itself is reported after the loop.
            if (!reader.hasError())
                quiz.readQuestion(question);
        } else {
            // Passes over the whole subtree; a <question> nested in an unknown element would
            // otherwise be taken as one of the quiz's own.
            reader.skipCurrentElement();
        }
    }
    // The errors raised above come out here as well as the parser's own, each with its place in
    // the file.
    if (reader.hasError()) {
        ReadResult failed;
        failed.error = u"line %1, column %2: %3"_s.arg(reader.lineNumber())
                           .arg(reader.columnNumber())
                           .arg(reader.errorString());
        return failed;
    }
    if (!inQuiz) {
        ReadResult failed;
        failed.error = u"no Moodle quiz in the file"_s;
        return failed;
    }
    return quiz.result;
}

} // namespace Exchange
