#pragma once

#include "model/testmodel.h"
#include "platform/cp1251.h"
#include "storage/testfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Builds and takes apart test files independently of the code under test, with the mask spelled
// out: the test-running program relies on this very value.
namespace TestFileBytes {

inline constexpr char documentedMask = 0x15;

inline QByteArray cp1251(QStringView text)
{
    return QByteArray::fromStdString(Cp1251::fromUnicode(text));
}

inline QByteArray xorMask(QByteArray bytes)
{
    for (char &c : bytes)
        c = static_cast<char>(c ^ documentedMask);
    return bytes;
}

// Plain lines scrambled, each followed by lineEnd.
inline QByteArray fileOf(const QList<QByteArray> &plainLines, const QByteArray &lineEnd = "\r\n")
{
    QByteArray file;
    for (const QByteArray &line : plainLines)
        file += xorMask(line) + lineEnd;
    return file;
}

// The plain lines of a file that ends every line with CR LF. Scrambled CRs and LFs never look
// like line ends, so splitting on CR LF is safe.
inline QList<QByteArray> plainLinesOf(const QByteArray &file)
{
    QList<QByteArray> lines = file.split('\n');
    QList<QByteArray> plain;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (!line.endsWith('\r'))
            return {"<line without CR LF>"};
        line.chop(1);
        plain.append(xorMask(line));
    }
    if (!lines.constLast().isEmpty())
        plain.append("<last line without CR LF>");
    return plain;
}

// Named apart from std::quoted, which a model text would find by its namespace.
inline QString quotedBytes(std::string_view text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : Cp1251::toUnicode(text)) {
        if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'"' || c == u'\\')
            out += QStringLiteral("\\") + c;
        else if (c.unicode() < 32)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out + QChar(u'"');
}

// The test as one readable text: the counters, the title, the criteria, and every element of
// Questions that is not blank, with its index.
inline QString describe(const TestModel &model)
{
    const Criteria &criteria = model.criteria;
    QStringList lines;
    lines << QStringLiteral("name=%1 count=%2 loaded=%3 size=%4 criteria=%5,%6,%7 time=%8")
                 .arg(quotedBytes(model.TestName))
                 .arg(model.QuestionCount)
                 .arg(model.LoadedCount)
                 .arg(model.Questions.size())
                 .arg(quotedBytes(criteria.Five), quotedBytes(criteria.Four),
                      quotedBytes(criteria.Three), quotedBytes(criteria.Time));
    for (std::size_t i = 0; i < model.Questions.size(); ++i) {
        const Vopros &q = model.Questions[i];
        if (q == Vopros{})
            continue;
        QStringList answers;
        QString marks;
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            answers << quotedBytes(q.answer(place));
            marks += QString::number(q.correct(place));
        }
        lines << QStringLiteral("[%1] %2 %3 %4 %5 %6")
                     .arg(i)
                     .arg(quotedBytes(q.QuestionText), answers.join(u','), marks,
                          quotedBytes(q.SoundFile), quotedBytes(q.PictureFile));
    }
    return lines.join(u'\n');
}

} // namespace TestFileBytes
