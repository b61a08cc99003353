/*
 * Builds the first screen from the test's title, question count and time notice, with fields for
 * the pupil's name and class. The results folder is checked while the screen is being built, and a
 * problem with it is shown and keeps the start button disabled. The button's click and Enter in
 * either field all lead to startClicked. The test and the results folder must therefore be set
 * before createStartScreen is called.
 */
#include "runner/loadedtest.h"
#include "runner/resultsfolder.h"
#include "runwindow/runwindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void RunWindow::createStartScreen()
{
    m_startScreen = new QWidget(m_screens);
    m_startScreen->setObjectName(u"startScreen"_s);

    auto *title = new QLabel(m_test.title(), m_startScreen);
    title->setObjectName(u"testTitle"_s);
    // The title comes from the test, so it is shown literally even if it looks like markup.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAccessibleName(u"Название теста"_s);

    auto *questionCount =
        new QLabel(u"Вопросов в тесте: %1"_s.arg(m_test.questionCount()), m_startScreen);
    questionCount->setObjectName(u"questionCount"_s);
    auto *timeNotice = new QLabel(m_test.timeLimit.notice, m_startScreen);
    timeNotice->setObjectName(u"timeNotice"_s);
    timeNotice->setTextFormat(Qt::PlainText);
    timeNotice->setWordWrap(true);

    m_pupilName = new QLineEdit(m_startScreen);
    m_pupilName->setObjectName(u"pupilName"_s);
    m_pupilName->setAccessibleName(u"Фамилия и имя"_s);
    m_className = new QLineEdit(m_startScreen);
    m_className->setObjectName(u"className"_s);
    m_className->setAccessibleName(u"Класс"_s);
    auto *form = new QFormLayout;
    // The ampersand marks the letter that, with Alt, moves the focus to the field; the form layout
    // ties the label to it.
    form->addRow(u"&Фамилия и имя:"_s, m_pupilName);
    form->addRow(u"&Класс:"_s, m_className);

    m_resultsProblem = new QLabel(m_startScreen);
    m_resultsProblem->setObjectName(u"resultsProblem"_s);
    m_resultsProblem->setTextFormat(Qt::PlainText);
    m_resultsProblem->setWordWrap(true);
    m_resultsProblem->setStyleSheet(u"color: #b00000"_s);
    m_resultsProblem->setAccessibleName(u"Папка результатов"_s);

    m_startButton = new QPushButton(u"Начать тест"_s, m_startScreen);
    m_startButton->setObjectName(u"startButton"_s);
    m_startButton->setAccessibleName(u"Начать тест"_s);
    // Enter also presses the button when the focus is on it, not only from the two fields.
    m_startButton->setAutoDefault(true);
    connect(m_startButton, &QPushButton::clicked, this, &RunWindow::startClicked);
    // Enter goes through the button instead of calling startClicked directly, so it does nothing
    // while the button is disabled.
    connect(m_pupilName, &QLineEdit::returnPressed, m_startButton, &QPushButton::click);
    connect(m_className, &QLineEdit::returnPressed, m_startButton, &QPushButton::click);

    // An empty text means the folder can be used. The check is made once here, so the button does
    // not react to later changes in the folder.
    const QString problem = resultsFolderProblem(m_resultsFolder, m_test.folder());
    m_resultsProblem->setText(problem);
    m_resultsProblem->setVisible(!problem.isEmpty());
    m_startButton->setEnabled(problem.isEmpty());

    auto *column = new QVBoxLayout(m_startScreen);
    column->addStretch();
    column->addWidget(title);
    column->addSpacing(12);
    column->addWidget(questionCount, 0, Qt::AlignHCenter);
    column->addWidget(timeNotice, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addLayout(form);
    column->addWidget(m_resultsProblem);
    column->addWidget(m_startButton, 0, Qt::AlignHCenter);
    column->addStretch();
    m_screens->addWidget(m_startScreen);
}
