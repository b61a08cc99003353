/*
 * Reads GIFT text into questions a test can hold and gives a reason for each question left out.
 * readGift decodes the bytes and evens out the line ends, questionSources cuts the text at blank
 * lines, and GiftReader takes each chunk apart into name, text and options, gathering everything
 * in one result. Escapes are resolved late: markers are looked for in the raw text through
 * GiftSource, and just the pieces cut out are unescaped, so that an escaped brace or tilde cannot
 * split a question.
 */
#include "exchange/fractions.h"
#include "exchange/gift.h"
#include "exchange/htmltext.h"
#include "exchange/markdowntext.h"
#include "exchange/quiztext.h"

#include "platform/cp1251.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

constexpr QStringView specials = u"~=#{}:";

// Which characters of a question stand behind a backslash and so lose their meaning.
class GiftSource final
{
public:
    // Runs left to right, so that an escaped backslash does not escape what follows it: in \\= the
    // second backslash is escaped and the = still counts as a marker. The object keeps a view, so
    // the text must outlive it.
    explicit GiftSource(QStringView text) : m_text(text), m_escaped(text.size(), false)
    {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == u'\\' && !m_escaped[i])
                m_escaped[i + 1] = true;
        }
    }

    QStringView text() const { return m_text; }

    // Finds the needle where its first character is a marker, or gives -1. Positions count from
    // the start of the view passed to the constructor, not of the whole file.
    qsizetype indexOf(QStringView needle, qsizetype from = 0) const
    {
        for (qsizetype at = m_text.indexOf(needle, from); at >= 0;
             at = m_text.indexOf(needle, at + 1)) {
            if (isMarker(at))
                return at;
        }
        return -1;
    }

    // A character that counts as itself: neither escaped nor the backslash that escapes.
    bool isMarker(qsizetype at) const { return !m_escaped[at] && m_text[at] != u'\\'; }

private:
    QStringView m_text;
    QList<bool> m_escaped;
};

// Drops the backslash before another backslash or one of the specials, and turns \n into a line
// feed. Other pairs and a lone backslash at the end stay as they are: \dir is kept, while \new
// becomes a line feed and "ew".
QString unescapeGift(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'n') {
                plain += u'\n';
                ++i;
                continue;
            }
            if (next == u'\\' || specials.contains(next)) {
                plain += next;
                ++i;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

enum class TextFormat { Moodle, Html, Plain, Markdown };

// Brings every format down to plain text. Unescaping comes first, so that the HTML and Markdown
// readers see an = or # without its backslash.
QString textIn(TextFormat format, QStringView escaped)
{
    const QString text = unescapeGift(escaped).trimmed();
    switch (format) {
    case TextFormat::Plain:
        return Exchange::plainQuizText(text);
    case TextFormat::Html:
        return Exchange::readHtml(text).text;
    case TextFormat::Markdown:
        return Exchange::readHtml(Exchange::markdownToHtml(text)).text;
    case TextFormat::Moodle:
        break;
    }
    // Of the four formats this one alone asks readHtml explicitly to take line ends as breaks.
    return Exchange::readHtml(text, Exchange::LineEnds::Break).text;
}

// "[plain]" and its kin before a text; an answer may have one of its own.
TextFormat takeFormat(QStringView &text, TextFormat inherited)
{
    // On a match the view is moved past the marker; otherwise it stays untouched. The comparison
    // is case-sensitive, so "[HTML]" remains part of the text.
    const QStringView trimmed = text.trimmed();
    static const std::pair<QStringView, TextFormat> formats[] = {
        {u"[moodle]", TextFormat::Moodle},
        {u"[html]", TextFormat::Html},
        {u"[plain]", TextFormat::Plain},
        {u"[markdown]", TextFormat::Markdown},
    };
    for (const auto &[marker, format] : formats) {
        if (trimmed.startsWith(marker)) {
            text = trimmed.sliced(marker.size());
            return format;
        }
    }
    return inherited;
}

// The chunks of a file between blank lines, comment lines taken out into notes.
QStringList questionSources(const QString &gift, QStringList &notes)
{
    QStringList sources;
    QString current;
    const QStringList lines = gift.split(u'\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        // A comment line does not end the chunk, so a question may have comments between its
        // lines.
        if (trimmed.startsWith(u"//")) {
            notes.append(trimmed.sliced(2).trimmed());
            continue;
        }
        if (trimmed.startsWith(u"$CATEGORY:"))
            continue;
        if (trimmed.isEmpty()) {
            // Several blank lines in a row leave nothing in current, and no empty chunk is added.
            if (!current.trimmed().isEmpty())
                sources.append(current);
            current.clear();
            continue;
        }
        // The line goes in untrimmed and with its line end, which the text formats may need as a
        // break.
        current += line + u'\n';
    }
    // The last question need not be followed by a blank line.
    if (!current.trimmed().isEmpty())
        sources.append(current);
    return sources;
}

// Collects one result over all calls of readQuestion. m_position counts chunks, taken or skipped,
// so an unnamed third chunk is "question 3" even when the second was left out.
class GiftReader final
{
public:
    Exchange::ReadResult result;

    void readQuestion(const QString &source)
    {
        ++m_position;
        QStringView rest = QStringView(source).trimmed();
        QString name;
        if (rest.startsWith(u"::")) {
            // The search starts behind the opening "::". In "::Sum::2+2" it finds 5, so the name
            // is the three characters from 2 and the rest starts at 7. A name that is not closed
            // stays in the question text.
            const qsizetype end = GiftSource(rest).indexOf(u"::", 2);
            if (end > 0) {
                name = unescapeGift(rest.sliced(2, end - 2)).simplified();
                rest = rest.sliced(end + 2);
            }
        }
        if (name.isEmpty())
            name = u"question %1"_s.arg(m_position);
        const QString reason = takeQuestion(rest, name);
        if (!reason.isEmpty())
            result.skipped.append({name, reason});
    }

private:
    // Returns the reason for leaving the question out, or an empty string once it is in the
    // result. Questions and warnings are added after the last check, so a skipped question leaves
    // no trace in either list.
    QString takeQuestion(QStringView rest, const QString &name)
    {
        // Has to come before GiftSource is built, because it may move the start of rest, and the
        // positions found below count from there.
        const TextFormat format = takeFormat(rest, TextFormat::Moodle);
        // Moodle's answers run from the first "{" to the first "}" after it; later braces are
        // text.
        const GiftSource source(rest);
        const qsizetype open = source.indexOf(u"{");
        // With a "{" found, a "}" before it is passed over. Without one the search covers the
        // whole text, just to tell a description from a stray "}".
        const qsizetype close = source.indexOf(u"}", open < 0 ? 0 : open + 1);
        if (open < 0 && close < 0)
            return u"a description without answers"_s;
        if (close < 0)
            return u"its \"{\" is not closed"_s;
        if (open < 0)
            return u"its \"}\" closes no \"{\""_s;

        // Where the answers stand inside the text Moodle shows a blank, unless the question
        // ends with a "}".
        const bool endsWithBrace = rest.endsWith(u'}') && source.isMarker(rest.size() - 1);
        const QString text =
            textIn(format, rest.left(open).toString() + (endsWithBrace ? u""_s : u"_____"_s) +
                               rest.sliced(close + 1).toString());

        QStringView block = rest.sliced(open + 1, close - open - 1);
        // Feedback on the whole question is cut off before the options are looked for; an = or ~
        // in it would otherwise start an option.
        const qsizetype generalFeedback = GiftSource(block).indexOf(u"####");
        if (generalFeedback >= 0)
            block = block.left(generalFeedback);
        block = block.trimmed();
        const QString kind = kindOf(block);
        if (!kind.isEmpty())
            return kind + u", not multiple choice"_s;

        Exchange::Question taken;
        taken.name = name;
        taken.text = text;
        const GiftSource answers(block);
        // An option runs from its marker to the next one: "=4 ~5 ~6" gives the starts 0, 3 and 6.
        QList<qsizetype> starts;
        for (qsizetype i = 0; i < block.size(); ++i) {
            if ((block[i] == u'=' || block[i] == u'~') && answers.isMarker(i))
                starts.append(i);
        }
        if (starts.size() < 2 || starts.size() > 5)
            return u"%1 options; a test question has 2 to 5"_s.arg(starts.size());
        // Moodle's rule: answers with an "=" make a one-answer question.
        bool oneAnswer = false;
        QList<Exchange::GradedOption> graded;
        for (qsizetype n = 0; n < starts.size(); ++n) {
            const qsizetype end = n + 1 < starts.size() ? starts[n + 1] : block.size();
            const bool right = block[starts[n]] == u'=';
            oneAnswer = oneAnswer || right;
            QStringView answer = block.sliced(starts[n] + 1, end - starts[n] - 1);
            double fraction = right ? 100 : 0;
            if (!right) {
                // "~%50%Red" is worth 50 and leaves "Red"; a negative weight is read too. Without
                // a weight a "~" option is worth 0, and an "=" option always counts 100.
                static const QRegularExpression weight(u"^\\s*%(-?[0-9]+(?:\\.[0-9]*)?)%"_s);
                const QRegularExpressionMatch match = weight.match(answer.toString());
                if (match.hasMatch()) {
                    fraction = match.capturedView(1).toDouble();
                    answer = answer.sliced(match.capturedEnd());
                }
            }
            // Cut while the text is still escaped, since after unescaping a \# could not be told
            // from the start of feedback.
            const qsizetype feedback = GiftSource(answer).indexOf(u"#");
            if (feedback >= 0)
                answer = answer.left(feedback);
            const TextFormat answerFormat = takeFormat(answer, format);
            const QString optionText = Exchange::oneLine(textIn(answerFormat, answer));
            // Tested after conversion, because an option made of markup alone can end up without
            // text.
            if (optionText.trimmed().isEmpty())
                return u"option %1 has no text"_s.arg(n + 1);
            graded.append({optionText, fraction});
        }
        const Exchange::MarkedOptions marked = Exchange::markOptions(graded, oneAnswer);
        taken.options = marked.options;
        if (std::none_of(taken.options.cbegin(), taken.options.cend(),
                         [](const Exchange::Option &option) { return option.correct; }))
            return u"no option is correct"_s;
        for (const QString &unmarked : marked.unmarked)
            result.warnings.append(name + u": "_s + unmarked);
        result.questions.append(taken);
        return {};
    }

    // The kind of a question that is not multiple choice, by the answers as Moodle tells them.
    static QString kindOf(QStringView block)
    {
        // An empty block stands for an essay; an empty result of this function means multiple
        // choice.
        if (block.isEmpty())
            return u"an essay question"_s;
        if (block.startsWith(u'#'))
            return u"a numerical question"_s;
        const GiftSource source(block);
        const qsizetype feedback = source.indexOf(u"#");
        // The feedback is cut off and the case evened out, so that "true#Well done" is recognised
        // as well.
        const QString answer =
            block.left(feedback < 0 ? block.size() : feedback).trimmed().toString().toUpper();
        // Moodle asks in this order: a "~" makes multiple choice, whatever arrows the texts hold.
        if (source.indexOf(u"~") >= 0)
            return {};
        if (source.indexOf(u"->") >= 0 && source.indexOf(u"=") >= 0)
            return u"a matching question"_s;
        if (answer == u"T" || answer == u"F" || answer == u"TRUE" || answer == u"FALSE")
            return u"a true/false question"_s;
        // Answers that all begin with "=" end here too: "=4 =four" lists accepted spellings, not
        // choices.
        return u"a short-answer question"_s;
    }

    int m_position = 0;
};

} // namespace

namespace Exchange {

ReadResult readGift(const QByteArray &gift)
{
    // Moodle takes GIFT in UTF-8; a file saved by a Russian Windows editor as "ANSI" is code
    // page 1251, which no UTF-8 file of Cyrillic text can be mistaken for.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding takes place as the result is turned into a QString, so hasError can be asked
    // only after this line.
    QString text = utf8.decode(gift);
    if (utf8.hasError())
        text = Cp1251::toUnicode(std::string_view(gift.constData(), std::size_t(gift.size())));
    // A byte order mark left in front would keep a "//" or "::" at the start of the file from
    // being recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The pairs go first: replaced one by one, "\r\n" would become two line feeds, and the empty
    // line between them would cut a question apart.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    GiftReader reader;
    for (const QString &source : questionSources(text, reader.result.notes))
        reader.readQuestion(source);
    return reader.result;
}

} // namespace Exchange
