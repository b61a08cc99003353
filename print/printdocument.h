#pragma once

#include "platform/wordprocessor.h"

#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <variant>
#include <vector>

// A piece of text, code page 1251, appended at the end of the document; every CR (13) in it
// ends a paragraph, so a paragraph may be built from several pieces.
struct PrintText
{
    std::string text;

    bool operator==(const PrintText &) const = default;
};

// A picture put at the current end of the document: a JPEG photograph as its own bytes, any
// other picture as its image.
struct PrintPicture
{
    QImage picture;
    JpegPicture jpeg;

    bool isJpeg() const { return !jpeg.bytes.isEmpty(); }
    QSize size() const { return isJpeg() ? jpeg.size : picture.size(); }

    bool operator==(const PrintPicture &) const = default;
};

using PrintItem = std::variant<PrintText, PrintPicture>;

// The items of one print in order, as far as they could be composed: a step that fails ends the
// composition there, and the items before it stand, as they would in a word processor that got
// them one by one.
class PrintDocument
{
public:
    const std::vector<PrintItem> &items() const { return m_items; }
    // Why the composition stopped early, in the words of the layer that failed.
    const std::optional<QString> &failure() const { return m_failure; }
    bool failed() const { return m_failure.has_value(); }
    // The user stopped the composition: nothing of it is to be handed over.
    bool cancelled() const { return m_cancelled; }

    // Nothing is appended once the composition has failed.
    void appendText(std::string piece);
    void appendPicture(QImage picture);
    void appendJpeg(JpegPicture picture);
    void fail(QString reason);
    void cancel() { m_cancelled = true; }

private:
    std::vector<PrintItem> m_items;
    std::optional<QString> m_failure;
    bool m_cancelled = false;
};
