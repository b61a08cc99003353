#include "editor/tform1.h"

#include "editor/shadowlabel.h"
#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "platform/prompts.h"
#include "platform/qtsoundplayer.h"
#include "storage/mediacopy.h"
#include "storage/mediafolder.h"
#include "widgets/mediaplayer.h"
#include "widgets/stretchedpicture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString addCaption = u"Добавить"_s;
const QString removeCaption = u"Удалить"_s;
const QString soundFilter = u"Звуковые файлы (*.wav)"_s;

} // namespace

void TForm1::setSoundPlayer(SoundPlayer &player)
{
    m_soundPlayer->close();
    m_soundPlayer = &player;
    MediaPlayer1->setPlayer(m_soundPlayer);
}

void TForm1::connectMediaHandlers()
{
    m_soundPlayer = new QtSoundPlayer(this);
    MediaPlayer1->setPlayer(m_soundPlayer);
    m_picture = new StretchedPicture(Image1);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(MediaPlayer1, &MediaPlayer::errorOccurred, this,
            [this](const QString &reason) { m_prompts.error(reason); });
}

TForm1::SoundLoad TForm1::LoadSound(const std::string &name)
{
    const QString path = MediaFilePath(m_model.TestDir, name);
    if (!MediaFileExists(m_model.TestDir, name)) {
        Label2->setText(u"Файл \"%1\" не найден в папке \"%2\""_s.arg(Cp1251::toUnicode(name),
                                                                      RxLabel2->text()));
        Label2->adjustSize();
        Button1->setText(addCaption);
        m_soundPlayer->close();
        return SoundLoad::Missing;
    }
    m_soundPlayer->close();
    m_soundPlayer->setFileName(path);
    return m_soundPlayer->open() ? SoundLoad::Opened : SoundLoad::Failed;
}

bool TForm1::showQuestionSound()
{
    const Text &name = m_model.current().SoundFile;
    if (name.empty()) {
        Label2->clear();
        Label2->adjustSize();
        m_soundPlayer->close();
        MediaPlayer1->hide();
        MediaPlayer1->setEnabled(false);
        Button1->setText(addCaption);
        return true;
    }
    Label2->setText(Cp1251::toUnicode(name));
    Label2->adjustSize();
    m_soundDialogName = Cp1251::toUnicode(name);
    MediaPlayer1->show();
    MediaPlayer1->setEnabled(true);
    m_files.setCurrentDir(m_model.TestDir);
    switch (LoadSound(name)) {
    case SoundLoad::Opened:
        Button1->setText(removeCaption);
        return true;
    case SoundLoad::Missing:
        return true;
    case SoundLoad::Failed:
        // There, though the player cannot open it: as after an attachment that would not open.
        Button1->setText(removeCaption);
        break;
    }
    return false;
}

bool TForm1::showQuestionPicture(PictureMissing missing)
{
    const Text &name = m_model.current().PictureFile;
    const bool exists = !name.empty() && MediaFileExists(m_model.TestDir, name);
    if (exists) {
        m_pictureDialogName = Cp1251::toUnicode(name);
        // The question has its picture, though it cannot be shown: it can still be removed.
        Button3->setText(removeCaption);
        if (!m_picture->show(MediaFilePath(m_model.TestDir, name)).isEmpty()) {
            m_picture->clear();
            Image1->hide();
            Image2->show();
            return false;
        }
        Image2->hide();
        Image1->show();
        return true;
    }
    m_picture->clear();
    Image1->hide();
    Image2->show();
    if (!name.empty() && missing == PictureMissing::Say)
        m_prompts.notice(u"Файл рисунка \"%1\" не найден.\rПроверьте папку с тестом."_s.arg(
            Cp1251::toUnicode(name)));
    Button3->setText(addCaption);
    return true;
}

void TForm1::Button1Click()
{
    if (Button1->text() == addCaption) {
        const QString chosen = m_prompts.openFile(soundFilter, m_soundDialogName);
        if (chosen.isEmpty())
            return;
        Label2->setText(QDir::toNativeSeparators(chosen));
        Label2->adjustSize();
        MediaPlayer1->show();
        MediaPlayer1->setEnabled(true);
        m_files.setCurrentDir(m_model.TestDir);
        const MediaAttachment attachment =
            PlanMediaAttachment(m_model, m_model.CurrentQuestion, MediaKind::Sound, chosen);
        m_model.MediaFileName = attachment.name;
        m_model.current().SoundFile = attachment.name;
        // Not in the saved test file yet: closing asks before it is lost.
        m_model.TestSaved = 0;
        Button1->setText(removeCaption);
        // A copy or an open that fails leaves the sound named but closed, and says nothing.
        m_soundPlayer->close();
        if (CopyMediaFile(chosen, attachment.copyPath))
            LoadSound(attachment.name);
    } else if (Button1->text() == removeCaption) {
        m_soundPlayer->close();
        m_files.setCurrentDir(m_model.TestDir);
        DeleteMediaCopy(m_files, m_model, m_model.CurrentQuestion, MediaKind::Sound);
        Label2->clear();
        Label2->adjustSize();
        m_model.current().SoundFile.clear();
        m_model.TestSaved = 0;
        MediaPlayer1->hide();
        Button1->setText(addCaption);
    }
}

void TForm1::Button3Click()
{
    if (Button3->text() == addCaption) {
        const QString chosen = m_prompts.openPicture(m_pictureDialogName);
        if (chosen.isEmpty())
            return;
        // The picture shown is the chosen file itself, not its copy.
        const QString refusal = m_picture->show(chosen);
        if (!refusal.isEmpty()) {
            m_prompts.error(refusal);
            return;
        }
        Image2->hide();
        Image1->show();
        const MediaAttachment attachment =
            PlanMediaAttachment(m_model, m_model.CurrentQuestion, MediaKind::Picture, chosen);
        m_model.MediaFileName = attachment.name;
        m_model.current().PictureFile = attachment.name;
        m_model.TestSaved = 0;
        CopyMediaFile(chosen, attachment.copyPath);
        Button3->setText(removeCaption);
    } else if (Button3->text() == removeCaption) {
        Image1->hide();
        Image2->show();
        m_files.setCurrentDir(m_model.TestDir);
        DeleteMediaCopy(m_files, m_model, m_model.CurrentQuestion, MediaKind::Picture);
        m_model.current().PictureFile.clear();
        m_model.TestSaved = 0;
        Button3->setText(addCaption);
    }
}
