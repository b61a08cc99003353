/*
 * Drives the word processor through one print: connect, show it, make a document, compose, insert
 * the items in order, then release or discard. Composing waits until the document exists, so
 * nothing is composed for a word processor that cannot be used. A failure on the way does not skip
 * the release, while a cancelled composition is discarded instead.
 */
#include "print/sendtoword.h"

#include "platform/cp1251.h"
#include "platform/wordprocessor.h"

#include <QStringList>

namespace {

// Fills the new document; the first failure's message, or nothing. A composition the user
// stopped fills nothing.
std::optional<QString> build(WordProcessor &wordProcessor,
                             const std::function<PrintDocument()> &compose, bool &cancelled)
{
    if (!wordProcessor.makeVisible() || !wordProcessor.addDocument())
        return wordProcessor.errorString();
    const PrintDocument document = compose();
    cancelled = document.cancelled();
    if (cancelled)
        return std::nullopt;
    // Text is added after the selection; a picture first needs the selection collapsed to the end,
    // and is not pasted when that fails. The first failing step ends the loop.
    for (const PrintItem &item : document.items()) {
        if (const auto *text = std::get_if<PrintText>(&item)) {
            if (!wordProcessor.insertAfterSelection(Cp1251::toUnicode(text->text)))
                return wordProcessor.errorString();
        } else if (const auto &picture = std::get<PrintPicture>(item);
                   !wordProcessor.collapseToEnd() ||
                   !(picture.isJpeg() ? wordProcessor.pasteJpeg(picture.jpeg)
                                      : wordProcessor.pastePicture(picture.picture))) {
            return wordProcessor.errorString();
        }
    }
    // Checked only after the items are in, so that everything composed before the failure reaches
    // the document.
    if (document.failure())
        return document.failure();
    if (!wordProcessor.collapseToEnd())
        return wordProcessor.errorString();
    return std::nullopt;
}

} // namespace

std::optional<QString> SendToWord(WordProcessor &wordProcessor,
                                  const std::function<PrintDocument()> &compose,
                                  const std::function<void(const QString &)> &tellBeforeHandOver)
{
    if (!wordProcessor.connect())
        return wordProcessor.errorString();
    QStringList failures;
    bool cancelled = false;
    if (const std::optional<QString> failure = build(wordProcessor, compose, cancelled)) {
        // A failure told here is not returned as well, which keeps the user from reading it twice.
        if (tellBeforeHandOver)
            tellBeforeHandOver(*failure);
        else
            failures.append(*failure);
    }
    // A cancelled build reports no failure, so nothing has been told by now and the caller gets
    // the same empty result as after a success.
    if (cancelled) {
        wordProcessor.discard();
        return std::nullopt;
    }
    // Also after a failure: what went in before it is the user's.
    if (!wordProcessor.release())
        failures.append(wordProcessor.errorString());
    if (failures.isEmpty())
        return std::nullopt;
    // Both a failed build and a failed release can be listed here, one message to a line.
    return failures.join(u'\n');
}
