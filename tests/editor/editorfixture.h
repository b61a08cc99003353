#pragma once

#include "currenttemporarydir.h"
#include "editor/tform1.h"
#include "fakesoundplayer.h"
#include "platform/fileservices.h"
#include "platform/filewriting.h"
#include "platform/picturehelper.h"
#include "recordingwordprocessor.h"
#include "scriptedprompts.h"
#include "workflow/recoverycopy.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// The editor as a user meets it: a fresh start folder as the current directory, the real window
// shown and active, and a scripted user answering its messages.
class EditorFixture final
{
public:
    // Once per test program: test paths, the application's look, no quitting on close.
    static void prepareApplication();

    // Starts the editor in a new start folder, with a new folder for its recovery copies; files
    // defaults to the real file services.
    // A save's system calls go through fileWriting when it is given.
    bool start(FileServices *files = nullptr, FileWriting *fileWriting = nullptr);
    // Starts it on the recovery copies in that folder, which it offers through the prompts
    // scripted before the call.
    bool startOnRecoveryFolder(const QString &recoveryFolder, FileServices *files = nullptr);
    // The decoder of the window's pictures from the next start on; nothing: the picture helper.
    void decodePicturesWith(PictureDecoder *decoder) { m_pictures = decoder; }
    // Checks that every scripted prompt was shown, closes the editor without asking and gives the
    // current directory back.
    void finish();

    TForm1 &form() { return *m_form; }
    ScriptedPrompts &prompts() { return m_prompts; }
    // The sound player behind MediaPlayer1, new for each start.
    FakeSoundPlayer &sound() { return *m_sound; }
    // The word processor that prints go to, new for each start.
    RecordingWordProcessor &word() { return *m_word; }
    QString startDir() const { return m_startDir->path(); }
    // The start folder stays after finish(), as the files of an editor that died do; the caller
    // removes it.
    void keepStartFolder() { m_startDir->keep(); }
    QString recoveryFolder() const { return m_recovery->folder().path(); }
    Workflow::RecoveryCopy &recovery() { return *m_recovery; }
    QString inStart(const QString &name) const;

    template <typename Control> Control *control(const QString &name) const
    {
        return m_form->findChild<Control *>(name);
    }

    // Types text key by key into the focused widget, as the keyboard would, Cyrillic included.
    static void type(QWidget *widget, const QString &text);
    // Enters a test name into Edit6 after clearing it.
    void enterName(const QString &name);
    // Names the test with the Ok button and expects it to succeed.
    bool nameTest(const QString &name);

    // Replaces what the question boxes hold, key by key: the text (lines split at "\n"), the
    // options of places 1 to 5 ("" leaves a box empty) and the ticks of the places given.
    void typeQuestion(const QString &text, const QStringList &options,
                      const QList<int> &markedPlaces = {});
    // What the question boxes show, in the same spelling.
    QString shownText() const;
    QStringList shownOptions() const;
    QList<int> shownMarks() const;
    // Clicks the named button with the mouse, then waits for the picture box as a user would.
    void click(const QString &button);
    // Triggers the named menu command, then waits for the picture box.
    void trigger(const QString &action);
    // What the picture box shows: Button3's caption and which image is up, "Удалить | Image1".
    QString pictureBox() const;
    // Waits until the picture box has the helper's answer, if it asked for one; false if it
    // never came.
    bool waitForPicture();

    // Where a control stands in its parent, "Parent: x, y, width × height", said the way
    // designPlace says the place it was drawn at; an empty design size leaves the size out, for a
    // label that sizes itself to its caption.
    static QString placeOf(const QWidget *control, const QRect &design);
    static QString designPlace(const QString &parent, const QRect &design);

    // The names in a folder, hidden ones included.
    static QStringList entriesOf(const QString &folder);

private:
    bool startWindow(FileServices *files, FileWriting *fileWriting, const QString &recoveryFolder);

    ScriptedPrompts m_prompts;
    QtFileServices m_realFiles;
    HelperPictureDecoder m_helper;
    PosixFileWriting m_fileWriting;
    PictureDecoder *m_pictures = nullptr;
    std::unique_ptr<CurrentTemporaryDir> m_startDir;
    std::unique_ptr<QTemporaryDir> m_ownRecoveryFolder;
    std::unique_ptr<Workflow::RecoveryCopy> m_recovery;
    std::unique_ptr<FakeSoundPlayer> m_sound;
    std::unique_ptr<RecordingWordProcessor> m_word;
    std::unique_ptr<TForm1> m_form;
};
