#include "exchange/fractions.h"
#include "exchange/gift.h"
#include "exchange/moodlecategory.h"

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

constexpr QStringView specials = u"~=#{}:";

// A comment ends at the line end, so a line end in the text must not reach it.
QString commentLine(QString text)
{
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return u"// "_s + text + u'\n';
}

QString answerLine(const Exchange::Option &option, const QString &fraction, bool weighted)
{
    QString text = Exchange::escapeGift(option.text);
    // GIFT has no escape for "[": a text that starts like a format marker gets one of its own.
    if (option.text.trimmed().startsWith(u'['))
        text.prepend(u"[plain]"_s);
    if (weighted)
        return u"~%"_s + fraction + u'%' + text;
    if (option.correct)
        return u'=' + text;
    // Nor for "%": a wrong option that starts like a weight gets its weight written out.
    return (option.text.trimmed().startsWith(u'%') ? u"~%0%"_s : u"~"_s) + text;
}

// A question without "=" is one in which several options may be ticked: Moodle gives it
// Moodle's weights. One correct option is "=", which Moodle reads as a one-answer question
// (it tells multiple choice by its "~" before it looks for the "->" of a matching question).
bool needsWeights(const Exchange::Question &question)
{
    return std::count_if(question.options.cbegin(), question.options.cend(),
                         [](const Exchange::Option &option) { return option.correct; }) > 1;
}

} // namespace

namespace Exchange {

QString escapeGift(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || specials.contains(c)) {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\n') {
            escaped += u"\\n";
        } else if (c != u'\r') {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray writeGift(const Test &test)
{
    QString gift = commentLine(test.title);
    for (const QString &note : test.notes)
        gift += commentLine(note);
    // A category stands alone, a blank line after it.
    gift += u"\n$CATEGORY: "_s + Exchange::moodleCategory(test.title) + u'\n';

    for (const Question &question : test.questions) {
        gift += u'\n';
        if (question.picture)
            gift += commentLine(u"Картинка: "_s + question.picture->name);
        if (question.sound)
            gift += commentLine(u"Звук: "_s + question.sound->name);
        // [plain]: Moodle would otherwise read "<" in a text as the start of an HTML tag.
        gift += u"::"_s + escapeGift(question.name) + u"::[plain]"_s + escapeGift(question.text) +
                u"{\n"_s;

        QList<bool> correct;
        for (const Option &option : question.options)
            correct.append(option.correct);
        const bool weighted = needsWeights(question);
        const QStringList fractions = optionFractions(correct);
        for (qsizetype i = 0; i < question.options.size(); ++i)
            gift += u'\t' + answerLine(question.options[i], fractions[i], weighted) + u'\n';
        gift += u"}\n"_s;
    }
    return gift.toUtf8();
}

} // namespace Exchange
