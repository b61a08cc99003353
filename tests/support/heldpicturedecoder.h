#pragma once

#include "platform/picturedecoder.h"

#include <QList>
#include <QPointer>

// A picture decoder that answers only when the test says, so that a test sees the window while
// a picture is still being decoded.
class HeldPictureDecoder final : public PictureDecoder
{
public:
    // Refuses: a window must never wait for a picture.
    HelperPicture decode(const PictureRequest &request) override;
    void decodeLater(const PictureRequest &request, QObject *context, Done done) override;

    // The requests not answered yet, oldest first.
    QList<PictureRequest> pending() const;
    // Answers the oldest request, as the helper would: later, on the context's thread.
    void answerOldest(const HelperPicture &picture);

private:
    struct Held
    {
        PictureRequest request;
        QPointer<QObject> context;
        Done done;
    };
    QList<Held> m_held;
};

// A picture of width x height pixels of one colour, as the helper gives it.
HelperPicture helperPixels(QSize size, unsigned argb);
