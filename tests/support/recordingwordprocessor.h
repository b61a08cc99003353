#pragma once

#include "platform/wordprocessor.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <functional>

// A word processor that keeps the calls made on it and the document they build, and fails one
// call on request.
class RecordingWordProcessor final : public WordProcessor
{
public:
    // The occurrence-th call (from 1) of that name fails with reason; names as in calls().
    void failAt(const QString &call, int occurrence, const QString &reason);
    void setName(const QString &name) { m_name = name; }
    // Runs at every call, for a test that looks at the world at that moment.
    void setOnCall(std::function<void(const QString &call)> onCall)
    {
        m_onCall = std::move(onCall);
    }

    // "connect", "makeVisible", "addDocument", "insertAfterSelection <text>", "collapseToEnd",
    // "pastePicture <width>x<height>", "release", in order; a CR shows as "\r".
    QStringList calls() const { return m_calls; }
    // The document's paragraphs as they stand, a picture as "[picture WxH]" where it went.
    QStringList paragraphs() const;
    QList<QImage> pictures() const { return m_pictures; }
    int documentCount() const { return m_documentCount; }

    QString name() const override { return m_name; }
    bool connect() override;
    bool makeVisible() override;
    bool addDocument() override;
    bool insertAfterSelection(const QString &text) override;
    bool collapseToEnd() override;
    bool pastePicture(const QImage &picture) override;
    // Recorded as a pasted picture of its size; its bytes are kept as they came.
    bool pasteJpeg(const JpegPicture &picture) override;
    QList<QByteArray> jpegs() const { return m_jpegs; }
    bool release() override;
    void discard() override { record(QStringLiteral("discard")); }
    QString errorString() const override { return m_error; }

private:
    // Records the call; false when it is the one to fail.
    bool record(const QString &call, const QString &detail = {});

    QString m_name = QStringLiteral("Recording Writer");
    QStringList m_calls;
    QString m_text;
    QList<QImage> m_pictures;
    QList<QByteArray> m_jpegs;
    int m_documentCount = 0;
    QString m_failCall;
    int m_failOccurrence = 0;
    QString m_failReason;
    QString m_error;
    std::function<void(const QString &)> m_onCall;
};
