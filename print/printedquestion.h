#pragma once

#include "platform/pictureloader.h"
#include "platform/wordprocessor.h"
#include "print/printdocument.h"
#include "print/questionlines.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Vopros;
namespace Workflow {
struct QuestionForm;
}

// What one question block prints. Texts are code page 1251.
struct PrintedQuestion
{
    struct Answer
    {
        std::string text;
        bool correct = false;
    };

    std::uint16_t number = 0;
    std::vector<std::string> textLines;
    std::array<Answer, 5> answers;
    std::string soundName;
    // Empty: no picture line.
    std::string pictureName;
    // The picture to place, or the failure to read it; nothing: no picture.
    std::optional<LoadedPicture> picture;
    // A JPEG photograph goes as its file's bytes instead, undecoded.
    std::optional<JpegPicture> jpeg;
    // Whether a paragraph end follows the placed picture.
    bool pictureParagraph = false;
};

// The current question as its boxes hold it now, stored or not; only its sound and picture
// names come from the stored question, and the picture is the one the picture box shows, if it
// shows one rather than its placeholder.
PrintedQuestion printedCurrentQuestion(std::uint16_t number, const Workflow::QuestionForm &boxes,
                                       const std::optional<PrintPicture> &shownPicture,
                                       const Vopros &stored, const TextBoxLayout &questionBox);

// A JPEG file whose header reads, as its bytes and its size, for the document to keep as they
// are; nothing for any other file, which the picture loader reads and tells about.
std::optional<JpegPicture> readJpegForPrint(const QString &path);

// A stored question, its options without their mark character; its picture is read from the
// test folder, and a name whose file is missing there still gets its picture line.
PrintedQuestion printedStoredQuestion(std::uint16_t number, const Vopros &stored,
                                      const QString &testFolder, const TextBoxLayout &questionBox);
