#include "exchange/htmltext.h"
#include "exchange/mediakinds.h"
#include "exchange/moodlexml.h"
#include "exchange/quiztext.h"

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
    QString text;
    QList<Element> children;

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

    QString childText(QStringView key) const
    {
        const Element *element = child(key);
        const Element *text = element ? element->child(u"text") : nullptr;
        return text ? text->text : QString();
    }

    QString attribute(QStringView key) const { return attributes.value(key.toString()).toString(); }

    int fileCount() const
    {
        int count = name == u"file" ? 1 : 0;
        for (const Element &element : children)
            count += element.fileCount();
        return count;
    }
};

Element readElement(QXmlStreamReader &xml, int depth)
{
    Element element;
    element.name = xml.name().toString();
    element.attributes = xml.attributes();
    if (depth > maxDepth) {
        xml.raiseError(u"elements nested more than %1 deep"_s.arg(maxDepth));
        return element;
    }
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::StartElement)
            element.children.append(readElement(xml, depth + 1));
        else if (token == QXmlStreamReader::Characters)
            element.text += xml.text();
    }
    return element;
}

Exchange::HtmlContent contentOf(const Element *text)
{
    if (!text)
        return {};
    const QString format = text->attribute(u"format");
    const Element *body = text->child(u"text");
    const QString value = body ? body->text : QString();
    if (format == u"plain_text" || format == u"markdown")
        return {Exchange::plainQuizText(value), {}};
    return Exchange::readHtml(value, format == u"moodle_auto_format"
                                         ? Exchange::LineEnds::Break
                                         : Exchange::LineEnds::Collapse);
}

// "/" and "" stand for the top folder of a question's files.
QString fileKey(const Element &file)
{
    QString path = file.attribute(u"path");
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path + file.attribute(u"name");
}

std::optional<Exchange::EmbeddedFile> decodeFile(const Element &file)
{
    if (file.attribute(u"encoding") != u"base64")
        return std::nullopt;
    QByteArray base64 = file.text.toLatin1();
    base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return Exchange::EmbeddedFile{file.attribute(u"name"), *decoded};
}

class QuizReader final
{
public:
    Exchange::ReadResult result;

    void readQuestion(const Element &question)
    {
        const QString type = question.attribute(u"type");
        if (type == u"category")
            return;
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

        Exchange::Question taken;
        taken.name = name;
        const Element *questionText = question.child(u"questiontext");
        const Exchange::HtmlContent content = contentOf(questionText);
        taken.text = content.text;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const Exchange::HtmlContent option = contentOf(answers[i]);
            if (option.text.trimmed().isEmpty())
                return u"option %1 has no text"_s.arg(i + 1);
            // Moodle reads a fraction that is no number as 0, and so does this.
            const double fraction = answers[i]->attribute(u"fraction").toDouble();
            taken.options.append({option.text, fraction > 0});
        }
        if (std::none_of(taken.options.cbegin(), taken.options.cend(),
                         [](const Exchange::Option &option) { return option.correct; }))
            return u"no option is correct"_s;

        int filesTaken = 0;
        if (questionText) {
            for (const QString &reference : content.fileReferences) {
                const Element *file = fileNamed(*questionText, reference);
                if (!file)
                    continue;
                const QString fileName = file->attribute(u"name");
                std::optional<Exchange::EmbeddedFile> *place = nullptr;
                if (!taken.picture &&
                    (Exchange::isTestPicture(fileName) || Exchange::isConvertiblePicture(fileName)))
                    place = &taken.picture;
                else if (!taken.sound && Exchange::isWaveSound(fileName))
                    place = &taken.sound;
                if (!place)
                    continue;
                *place = decodeFile(*file);
                if (*place)
                    ++filesTaken;
            }
        }
        result.filesLeftOut += question.fileCount() - filesTaken;
        result.questions.append(taken);
        return {};
    }

    static const Element *fileNamed(const Element &text, const QString &reference)
    {
        for (const Element *file : text.childrenNamed(u"file")) {
            if (fileKey(*file) == reference)
                return file;
        }
        return nullptr;
    }

    int m_position = 0;
};

} // namespace

namespace Exchange {

ReadResult readMoodleXml(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QuizReader quiz;
    bool inQuiz = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            reader.raiseError(u"the file declares a document type, which a Moodle quiz has not"_s);
            break;
        }
        if (token == QXmlStreamReader::Comment && !inQuiz) {
            for (const QString &line : reader.text().toString().split(u'\n')) {
                if (!line.trimmed().isEmpty())
                    quiz.result.notes.append(line.trimmed());
            }
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!inQuiz) {
            if (reader.name() != u"quiz") {
                reader.raiseError(u"<%1> where a Moodle quiz has <quiz>"_s.arg(reader.name()));
                break;
            }
            inQuiz = true;
        } else if (reader.name() == u"question") {
            const Element question = readElement(reader, 1);
            if (!reader.hasError())
                quiz.readQuestion(question);
        } else {
            reader.skipCurrentElement();
        }
    }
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
