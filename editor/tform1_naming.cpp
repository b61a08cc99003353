#include "editor/tform1.h"

#include "editor/mediaplayer.h"
#include "editor/shadowlabel.h"
#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "platform/prompts.h"
#include "storage/testfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

void TForm1::Button4Click()
{
    namingStep();
}

void TForm1::Edit6KeyPress()
{
    namingStep();
}

void TForm1::namingStep()
{
    if (m_model.ViewMode == 1)
        restoreEditingPresentation();
    m_model.Questions.assign(2, Vopros{});
    m_model.QuestionCount = 1;
    if (!ConfirmTestName())
        return;

    N11->setEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_model.CurrentQuestion = 1;
    RxLabel3->setText(u"1"_s);
    m_model.TestName = Cp1251::fromUnicode(Edit6->text());
    // A new test has not been saved, whatever happened to the one before it.
    m_model.TestSaved = 0;
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(true);
    showBlankQuestion();
}

// An open command whose dialog was cancelled, or whose file was faulty, leaves view mode on while
// the naming box is still showing.
void TForm1::restoreEditingPresentation()
{
    m_model.ViewMode = 0;
    BitBtn3->setText(u"Запомнить"_s);
    BitBtn3->setToolTip(u"Запись текущего вопроса в тест"_s);
    Button6->setText(u"Сохранить тест и закончить работу"_s);
    Button6->setToolTip(u"Переход к вводу критериев оценки и окончанию работы"_s);
    Button5->setText(u"Сохранить"_s);
    Button5->setToolTip(u"Сохранить тест"_s);
}

bool TForm1::ConfirmTestName()
{
    const QString name = Edit6->text();
    if (name.isEmpty()) {
        m_prompts.notice(u"Нужно ввести название теста"_s);
        Edit6->setFocus();
        return false;
    }
    RxLabel2->setText(name);
    if (!makeTestFolder(name))
        return false;

    m_namingBox.hide();
    m_questionScreen.show();
    m_files.setCurrentDir(m_model.TestDir);
    N10->setEnabled(true);
    GroupBox1->setFocus();
    return true;
}

bool TForm1::makeTestFolder(const QString &name)
{
    switch (CreateTestFolder(m_files, m_model, name)) {
    case TestFolderOutcome::Created:
        return true;
    case TestFolderOutcome::AlreadyExists:
        m_prompts.notice(u"Не могу создать папку \""_s + name + u"\". Она уже существует."_s);
        Edit6->setFocus();
        return false;
    case TestFolderOutcome::CannotCreate:
        m_prompts.notice(u"Непредвиденная ошибка. Невозможно создать папку с таким именем."_s);
        return false;
    }
    return false;
}

// The first question of a newly named test is always blank.
void TForm1::showBlankQuestion()
{
    Memo1->clear();
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        answerBox(place)->clear();
        markBox(place)->setChecked(false);
    }
    Label2->clear();
    Label2->adjustSize();
    MediaPlayer1->hide();
    MediaPlayer1->setEnabled(false);
    Button1->setText(u"Добавить"_s);
    Image1->setPixmap(QPixmap());
    Image1->hide();
    Image2->show();
    Button3->setText(u"Добавить"_s);
}
