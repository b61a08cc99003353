#pragma once

#include "platform/prompts.h"

#include <QString>

class QDir;
class QTemporaryFile;
class QWidget;

// What the programs that take the README's pictures share: a classroom desktop offscreen, the
// window saved once it has settled, and a user who says any message a picture must not hide.

// Before the application is made: an offscreen desktop of 1024 x 768 at 96 dpi, as on many
// classroom computers, described in screen, which must live as long as the application.
bool useClassroomScreen(QTemporaryFile &screen);

// The two arguments of a screenshot program, FOLDER and MEDIA_FIXTURES; false, after the usage
// line on standard error, when they are not there.
bool screenshotFolders(int argc, char *argv[], const char *program, QDir &output, QDir &fixtures);

// Saves the window as name in folder, once the window system has delivered what showing it set
// off; says on standard error when it cannot.
bool saveScreenshot(QWidget &window, const QDir &folder, const QString &name);

// Picks the files it was given in the picture and sound dialogs, answers No, and says on
// standard error any message the window shows.
class ScreenshotPrompts final : public Prompts
{
public:
    QString picture;
    QString sound;
    bool quiet = true;

    void notice(const QString &text) override { shown(text); }
    Answer question(const QString &text) override
    {
        shown(text);
        return Answer::No;
    }
    void error(const QString &text) override { shown(text); }
    QString openFile(const QString &, const QString &) override { return sound; }
    QString openPicture(const QString &) override { return picture; }
    std::optional<QFont> chooseFont(const QFont &, int, int) override { return std::nullopt; }
    bool choosePrinter(QPrinter &) override { return false; }

private:
    void shown(const QString &text);
};
