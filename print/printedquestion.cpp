/*
 * Gathers what a question block prints from one of two sources: the boxes on screen or a stored
 * question with its files. Both break the question text into lines with the question box's layout,
 * so paper shows the same lines as the screen. A picture ends up either as JPEG bytes or as a
 * loaded image that may carry an error, which the block composer later turns into a failure.
 */
#include "print/printedquestion.h"

#include "model/vopros.h"
#include "storage/mediafolder.h"
#include "storage/testfileformat.h"
#include "workflow/questionform.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

// The name's ending only selects candidates; the header decides. Nothing is returned for an
// unreadable file too, which leaves the error message to the general loader.
std::optional<JpegPicture> readJpegForPrint(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"jpg" && suffix != u"jpeg")
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    JpegPicture jpeg{file.readAll(), {}};
    // The reader works on the bytes already in memory, so the file is read once and the size
    // belongs to the very bytes that are kept.
    QBuffer header(&jpeg.bytes);
    header.open(QIODevice::ReadOnly);
    QImageReader reader(&header, "jpeg");
    // Asking for the size reads the header without decoding the pixels.
    jpeg.size = reader.size();
    if (!reader.canRead() || jpeg.size.isEmpty())
        return std::nullopt;
    return jpeg;
}

PrintedQuestion printedCurrentQuestion(std::uint16_t number, const Workflow::QuestionForm &boxes,
                                       const std::optional<PrintPicture> &shownPicture,
                                       const Vopros &stored, const TextBoxLayout &questionBox)
{
    PrintedQuestion printed;
    printed.number = number;
    printed.textLines = displayedLines(boxes.QuestionText, questionBox);
    // Places count from 1, the array from 0.
    for (int place = 1; place <= Vopros::PlaceCount; ++place)
        printed.answers[std::size_t(place - 1)] = {boxes.answer(place), boxes.marked(place)};
    printed.soundName = stored.SoundFile;
    // Without a shown picture the name stays empty, so no picture line is printed even if the
    // stored question names a file.
    if (shownPicture) {
        printed.pictureName = stored.PictureFile;
        if (shownPicture->isJpeg())
            printed.jpeg = shownPicture->jpeg;
        else
            printed.picture = LoadedPicture{shownPicture->picture, {}};
    }
    return printed;
}

PrintedQuestion printedStoredQuestion(std::uint16_t number, const Vopros &stored,
                                      const QString &testFolder, const TextBoxLayout &questionBox)
{
    PrintedQuestion printed;
    printed.number = number;
    printed.textLines = displayedLines(stored.QuestionText, questionBox);
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        // Only one mark character goes: a correct option stored as abc## prints as abc#.
        const bool correct = stored.correct(place) != 0;
        printed.answers[std::size_t(place - 1)] = {
            std::string(TestFileFormat::shownOption(stored.answer(place), correct)), correct};
    }
    printed.soundName = stored.SoundFile;
    printed.pictureName = stored.PictureFile;
    // Has an effect only once a picture is placed, so setting it before the early return below
    // adds no blank paragraph.
    printed.pictureParagraph = true;
    // A name read from a test file may point anywhere; only the test folder's own files print.
    if (!mediaFileExists(testFolder, stored.PictureFile))
        return printed;
    const QString path = mediaFilePath(testFolder, stored.PictureFile);
    // JPEG is tried first to keep the original bytes; whatever it turns down goes to the loader,
    // whose image or error is kept.
    printed.jpeg = readJpegForPrint(path);
    if (!printed.jpeg)
        printed.picture = loadPicture(path);
    return printed;
}
