#pragma once

#include "platform/wordprocessor.h"
#include "platform/wordprocessorprogram.h"

#include <QHash>
#include <QSizeF>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <optional>

// The word processor of this platform: the document is built in memory, written as OpenDocument
// text into a folder of the editor's own when it is let go, and opened there by LibreOffice
// Writer or the desktop's default application. The editor never waits for that program and
// never quits it.
class OpenDocumentWordProcessor final : public WordProcessor
{
public:
    // Documents older than a day are removed from the folder: the program that opened them has
    // long read them.
    explicit OpenDocumentWordProcessor(const QString &documentFolder = defaultDocumentFolder());

    // Under the user's cache folder, never beside the test: the test folder goes to the pupils
    // as it is.
    static QString defaultDocumentFolder();

    QString name() const override;

    bool connect() override;
    bool makeVisible() override;
    bool addDocument() override;
    bool insertAfterSelection(const QString &text) override;
    bool collapseToEnd() override;
    // A picture is kept at no more than it prints at, about 300 dots per inch at its size on the
    // page; a JPEG photograph that small already goes in as its own bytes.
    bool pastePicture(const QImage &picture) override;
    bool pasteJpeg(const JpegPicture &picture) override;
    bool release() override;
    void discard() override;

    QString errorString() const override { return m_error; }

    // The file that the last release handed over.
    QString lastDocumentFile() const { return m_lastFile; }

private:
    bool fail(const QString &reason);
    bool requireDocument();
    // Writes the document into a new file of the document folder; its path, or nothing.
    std::optional<QString> writeDocument(const QTextDocument &document);
    // The pieces of text given since the last picture or collapse go in together, as one
    // insertion; the selection then spans the last of them, as if each had gone in by itself.
    void insertPendingText();
    // Inserts an image resource, placed at size.
    void insertPicture(const QString &resource, QSizeF size);

    QString m_documentFolder;
    std::optional<WordProcessorProgram> m_program;
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_selection;
    // Text to insert after the selection, and where its last piece starts.
    QString m_pending;
    qsizetype m_pendingLast = 0;
    int m_pictureCount = 0;
    // The JPEG bytes that the written document's pictures of these resources are to hold.
    QHash<QString, QByteArray> m_jpegs;
    QString m_lastFile;
    QString m_error;
};
