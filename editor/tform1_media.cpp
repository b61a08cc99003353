/*
 * Shows, attaches and removes the sound and the picture of the current question. Each media button
 * carries one action, Add or Remove, and a click does what the stored action says. Adding goes
 * through the dialog, the refusal check, a plan, the copy and only then the model, so that a
 * failed copy leaves the question as it was. A sound is attached within the click, a picture from
 * the callback of its loading. When a question comes on screen, showQuestionSound and
 * showQuestionPicture set the same buttons and boxes from the model.
 */
#include "editor/tform1.h"

#include "editor/shadowlabel.h"
#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "platform/prompts.h"
#include "platform/soundplayer.h"
#include "storage/mediafolder.h"
#include "widgets/mediaplayer.h"
#include "widgets/stretchedpicture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using Workflow::MediaAction;

namespace {

const QString soundFilter = u"Звуковые файлы (*.wav)"_s;

// The dialog's default name, in the folder the last file of its kind came from, if any.
QString dialogStart(const QString &lastFolder, const QString &defaultName)
{
    // With no folder remembered, the bare name goes to the dialog. Otherwise the two are joined:
    // "/home/u/tests" and "a.wav" give "/home/u/tests/a.wav".
    if (lastFolder.isEmpty())
        return defaultName;
    return QDir(lastFolder).absolutePath() + u'/' + defaultName;
}

} // namespace

void TForm1::connectMediaHandlers()
{
    MediaPlayer1->setPlayer(&m_soundPlayer);
    m_picture = new StretchedPicture(Image1, m_pictureDecoder);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(MediaPlayer1, &MediaPlayer::errorOccurred, this,
            [this](const QString &reason) { m_prompts.error(reason); });
    // The signal covers the whole application, so focus in dialogs, and focus lost altogether (a
    // null widget), arrives here too.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { rememberTypingBox(now); });
}

void TForm1::rememberTypingBox(QWidget *focused)
{
    // Only Memo1 and direct children of GroupBox2 count. Focus anywhere else leaves the last box
    // remembered, so it outlasts the click on a media button and the file dialog.
    if (focused == Memo1 || (focused && focused->parentWidget() == GroupBox2))
        m_typingBox = focused;
}

void TForm1::backToTyping()
{
    // The pointer is null until a typing box has had the focus, and a box inside a hidden parent
    // does not count as visible.
    if (m_typingBox && m_typingBox->isVisible())
        m_typingBox->setFocus();
    else
        Memo1->setFocus();
}

void TForm1::setSoundAction(MediaAction action)
{
    // The action and the caption change together, so the button says what its next click will do.
    m_soundAction = action;
    Button1->setText(Workflow::mediaActionCaption(action));
}

void TForm1::setPictureAction(MediaAction action)
{
    m_pictureAction = action;
    Button3->setText(Workflow::mediaActionCaption(action));
}

void TForm1::showPictureBox(bool picture)
{
    // shownPicture() reads this flag when printing, so it must be true only while Image1 holds a
    // loaded picture.
    m_pictureShown = picture;
    Image1->setVisible(picture);
    Image2->setVisible(!picture);
}

void TForm1::showSoundLine(const QString &text)
{
    Label2->setText(text);
    Label2->adjustSize();
}

// Missing is dealt with here in full: the line names the file and folder, the button goes back to
// Add and the player is closed. For Opened and Failed the action is left to the caller.
TForm1::SoundLoad TForm1::LoadSound(const std::string &name)
{
    const QString path = mediaFilePath(m_model.TestDir, name);
    if (!mediaFileExists(m_model.TestDir, name)) {
        showSoundLine(u"Файл \"%1\" не найден в папке \"%2\""_s.arg(Cp1251::toUnicode(name),
                                                                    RxLabel2->text()));
        setSoundAction(MediaAction::Add);
        m_soundPlayer.close();
        return SoundLoad::Missing;
    }
    m_soundPlayer.close();
    m_soundPlayer.setFileName(path);
    return m_soundPlayer.open() ? SoundLoad::Opened : SoundLoad::Failed;
}

bool TForm1::showQuestionSound()
{
    const Text &name = m_model.current().SoundFile;
    if (name.empty()) {
        showSoundLine(QString());
        m_soundPlayer.close();
        MediaPlayer1->hide();
        MediaPlayer1->setEnabled(false);
        setSoundAction(MediaAction::Add);
        return true;
    }
    showSoundLine(Cp1251::toUnicode(name));
    m_soundDialogName = Cp1251::toUnicode(name);
    MediaPlayer1->show();
    MediaPlayer1->setEnabled(true);
    m_files.setCurrentDir(m_model.TestDir);
    // LoadSound may replace the name shown above with its not-found text. Missing therefore counts
    // as handled and returns true; only a file that is there but will not open gives false.
    switch (LoadSound(name)) {
    case SoundLoad::Opened:
        setSoundAction(MediaAction::Remove);
        return true;
    case SoundLoad::Missing:
        return true;
    case SoundLoad::Failed:
        // There, though the player cannot open it: as after an attachment that would not open.
        setSoundAction(MediaAction::Remove);
        break;
    }
    return false;
}

// The two arguments choose which troubles are told to the user; RestoreQuestionBoxes passes Quiet
// for both.
void TForm1::showQuestionPicture(PictureMissing missing, PictureFault fault)
{
    const Text &name = m_model.current().PictureFile;
    // The placeholder stays up until the picture is there.
    showPictureBox(false);
    if (!name.empty() && mediaFileExists(m_model.TestDir, name)) {
        m_pictureDialogName = Cp1251::toUnicode(name);
        // The question has its picture, though it cannot be shown: it can still be removed.
        setPictureAction(MediaAction::Remove);
        m_picture->load(mediaFilePath(m_model.TestDir, name),
                        [this, fault](const QString &refusal) {
                            if (refusal.isEmpty())
                                showPictureBox(true);
                            else if (fault == PictureFault::Say)
                                m_prompts.notice(u"Ошибка открытия теста. Тест неисправен."_s);
                        });
        return;
    }
    // Reached with no picture named or with its file gone. The earlier question's picture must not
    // linger, and an empty name gives no notice even under Say.
    m_picture->clear();
    if (!name.empty() && missing == PictureMissing::Say)
        m_prompts.notice(u"Файл рисунка \"%1\" не найден.\rПроверьте папку с тестом."_s.arg(
            Cp1251::toUnicode(name)));
    setPictureAction(MediaAction::Add);
}

bool TForm1::refusedAsMedia(const QString &chosen)
{
    // An empty refusal means the file is acceptable. Otherwise the reason has been shown by the
    // time this returns true, and the caller just stops.
    const QString refusal = Workflow::chosenMediaRefusal(chosen);
    if (!refusal.isEmpty())
        m_prompts.error(refusal);
    return !refusal.isEmpty();
}

void TForm1::Button1Click()
{
    switch (m_soundAction) {
    case MediaAction::Add: {
        const QString chosen =
            m_prompts.openFile(soundFilter, dialogStart(m_soundFolder, m_soundDialogName));
        if (chosen.isEmpty() || refusedAsMedia(chosen))
            return;
        m_soundFolder = QFileInfo(chosen).absolutePath();
        m_files.setCurrentDir(m_model.TestDir);
        const MediaAttachment plan = Workflow::planMedia(m_model, MediaKind::Sound, chosen);
        // The player lets go of its file before the copy is written.
        m_soundPlayer.close();
        const Workflow::MediaCopyOutcome copy = Workflow::copyMedia(chosen, plan, m_fileWriting);
        // Leaving here skips attachMedia and the recovery copy, and the button still offers Add.
        if (!copy.copied) {
            m_prompts.notice(copy.message);
            return;
        }
        showSoundLine(QDir::toNativeSeparators(chosen));
        MediaPlayer1->show();
        MediaPlayer1->setEnabled(true);
        Workflow::attachMedia(m_model, MediaKind::Sound, plan);
        // This must come before LoadSound, which sets Add again if the copy is not found.
        setSoundAction(MediaAction::Remove);
        // A sound that will not open stays named but closed, and says nothing.
        LoadSound(plan.name);
        backToTyping();
        break;
    }
    case MediaAction::Remove:
        m_soundPlayer.close();
        m_files.setCurrentDir(m_model.TestDir);
        Workflow::removeMedia(m_files, m_model, MediaKind::Sound);
        showSoundLine(QString());
        MediaPlayer1->hide();
        setSoundAction(MediaAction::Add);
        break;
    }
    // Reached after an attachment or a removal; the early returns above have changed nothing in
    // the question.
    keepRecoveryCopy({m_model.CurrentQuestion});
}

void TForm1::Button3Click()
{
    switch (m_pictureAction) {
    case MediaAction::Add: {
        const QString chosen =
            m_prompts.openPicture(dialogStart(m_pictureFolder, m_pictureDialogName));
        if (chosen.isEmpty() || refusedAsMedia(chosen))
            return;
        // The folder is remembered even if the picture then fails to load.
        m_pictureFolder = QFileInfo(chosen).absolutePath();
        // The picture shown is the chosen file itself, not its copy; it is attached once shown,
        // and the recovery copy follows then.
        m_picture->load(chosen, [this, chosen](const QString &refusal) {
            if (refusal.isEmpty())
                attachChosenPicture(chosen);
            else
                m_prompts.error(refusal);
        });
        return;
    }
    case MediaAction::Remove:
        m_picture->clear();
        showPictureBox(false);
        m_files.setCurrentDir(m_model.TestDir);
        Workflow::removeMedia(m_files, m_model, MediaKind::Picture);
        setPictureAction(MediaAction::Add);
        break;
    }
    keepRecoveryCopy({m_model.CurrentQuestion});
}

void TForm1::attachChosenPicture(const QString &chosen)
{
    const MediaAttachment plan = Workflow::planMedia(m_model, MediaKind::Picture, chosen);
    const Workflow::MediaCopyOutcome copy = Workflow::copyMedia(chosen, plan, m_fileWriting);
    // The chosen picture is already loaded but not yet shown, so clearing it is enough: the model
    // and the button have not changed.
    if (!copy.copied) {
        m_picture->clear();
        m_prompts.notice(copy.message);
        return;
    }
    showPictureBox(true);
    Workflow::attachMedia(m_model, MediaKind::Picture, plan);
    setPictureAction(MediaAction::Remove);
    backToTyping();
    keepRecoveryCopy({m_model.CurrentQuestion});
}
