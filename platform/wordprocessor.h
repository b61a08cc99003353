#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QImage;

// A JPEG photograph as its file's bytes, which a document can keep as they are, and the size
// its header gives, so that nothing needs to decode it.
struct JpegPicture
{
    QByteArray bytes;
    QSize size;

    bool operator==(const JpegPicture &) const = default;
};

// The word processor that a print builds its document in, driven the way an automation client
// drives one: attach or start it, show it, add a document, then put text and pictures at the
// selection. Each call returns false when it fails, and errorString() says why.
class WordProcessor
{
public:
    virtual ~WordProcessor() = default;

    // The program as its user knows it, for the notice before a print.
    virtual QString name() const = 0;

    // Attaches to a running instance or starts one.
    virtual bool connect() = 0;
    virtual bool makeVisible() = 0;
    // A new document from the default template; it becomes the active one, with the insertion
    // point at its start.
    virtual bool addDocument() = 0;
    // Puts text after the selection and extends the selection over it; a CR ends a paragraph.
    virtual bool insertAfterSelection(const QString &text) = 0;
    // Leaves an insertion point at the end of the selection.
    virtual bool collapseToEnd() = 0;
    // Puts the picture at the insertion point.
    virtual bool pastePicture(const QImage &picture) = 0;
    virtual bool pasteJpeg(const JpegPicture &picture) = 0;
    // Lets go of the word processor without quitting it: the document stays with the user.
    virtual bool release() = 0;
    // Lets go of it and of the document begun, which the user asked not to have.
    virtual void discard() = 0;

    virtual QString errorString() const = 0;
};
