#pragma once

#include <QFont>
#include <QString>

#include <optional>

class QPrinter;

// Every message box and file or font dialog of the editor goes through here, so that tests can
// script the user's answers and see every text that would have been shown.
class Prompts
{
public:
    enum class Answer {
        Yes,
        No,
        // The box was dismissed with its close box or Escape.
        Closed,
    };

    virtual ~Prompts() = default;

    // A notice with a single OK button.
    virtual void notice(const QString &text) = 0;
    // A question with Yes and No and no icon.
    virtual Answer question(const QString &text) = 0;
    // An error raised by the system (a file that cannot be written, say), in the standard error
    // box.
    virtual void error(const QString &text) = 0;

    // The full path of the chosen file, or an empty string when the user cancels.
    // filter is in Qt's form, "Звуковые файлы (*.wav)". defaultName is a file name in the current
    // folder, or a full path whose folder the dialog starts in (ending in "/": no name).
    virtual QString openFile(const QString &filter, const QString &defaultName) = 0;
    // The picture dialog, with a preview of the chosen picture.
    virtual QString openPicture(const QString &defaultName) = 0;

    virtual std::optional<QFont> chooseFont(const QFont &initial, int minPointSize,
                                            int maxPointSize) = 0;

    // The print dialog for a document, named by printer's document name: false when cancelled,
    // else the printer is set up as chosen (a printer, or a PDF file).
    virtual bool choosePrinter(QPrinter &printer) = 0;
};
