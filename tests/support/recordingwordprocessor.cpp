/*
 * Builds the document as one string and logs the calls made on the way. Each operation asks
 * record() first, which logs it and decides whether it fails. Those that change the document do so
 * only after a true, so a failed call is in the log but not in the text or the pictures.
 */
#include "recordingwordprocessor.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

void RecordingWordProcessor::failAt(const QString &call, int occurrence, const QString &reason)
{
    m_failCall = call;
    m_failOccurrence = occurrence;
    m_failReason = reason;
}

QStringList RecordingWordProcessor::paragraphs() const
{
    return m_text.split(u'\r');
}

bool RecordingWordProcessor::connect()
{
    return record(u"connect"_s);
}

bool RecordingWordProcessor::makeVisible()
{
    return record(u"makeVisible"_s);
}

bool RecordingWordProcessor::addDocument()
{
    if (!record(u"addDocument"_s))
        return false;
    ++m_documentCount;
    m_text.clear();
    m_pictures.clear();
    return true;
}

bool RecordingWordProcessor::insertAfterSelection(const QString &text)
{
    // Only the logged copy is escaped; the document keeps the real CR, at which paragraphs()
    // splits.
    if (!record(u"insertAfterSelection"_s, QString(text).replace(u'\r', "\\r"_L1)))
        return false;
    m_text += text;
    return true;
}

bool RecordingWordProcessor::collapseToEnd()
{
    return record(u"collapseToEnd"_s);
}

bool RecordingWordProcessor::pastePicture(const QImage &picture)
{
    const QString size = u"%1x%2"_s.arg(picture.width()).arg(picture.height());
    if (!record(u"pastePicture"_s, size))
        return false;
    m_text += u"[picture "_s + size + u']';
    m_pictures.append(picture);
    return true;
}

bool RecordingWordProcessor::pasteJpeg(const JpegPicture &picture)
{
    const QString size = u"%1x%2"_s.arg(picture.size.width()).arg(picture.size.height());
    // Logged under the same name as pastePicture(), so failAt() counts both kinds of picture
    // together.
    if (!record(u"pastePicture"_s, size))
        return false;
    m_text += u"[picture "_s + size + u']';
    m_pictures.append(QImage::fromData(picture.bytes, "JPEG"));
    m_jpegs.append(picture.bytes);
    return true;
}

bool RecordingWordProcessor::release()
{
    return record(u"release"_s);
}

bool RecordingWordProcessor::record(const QString &call, const QString &detail)
{
    // The hook runs before the call is logged, so calls() does not show it yet.
    if (m_onCall)
        m_onCall(call);
    m_calls.append(detail.isNull() ? call : call + u' ' + detail);
    // The call just logged counts too, hence occurrences from 1. With occurrence 2, the first call
    // passes, the second fails and the third passes again.
    const auto occurrence = std::count_if(m_calls.cbegin(), m_calls.cend(), [&](const QString &c) {
        return c == call || c.startsWith(call + u' ');
    });
    if (call != m_failCall || occurrence != m_failOccurrence)
        return true;
    m_error = m_failReason;
    return false;
}
