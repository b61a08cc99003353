/*
 * Builds the closing screen and fills it with the session's count, mark and time.
 * createResultScreen sets the fixed texts and layout, and showResult writes what depends on the
 * attempt. Either the mark with its caption or the reason for its absence is visible, never both.
 * The line about saving is decided by m_attemptPath, so the attempt has to be written before
 * showResult runs.
 */
#include "runner/loadedtest.h"
#include "runwindow/runwindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void RunWindow::createResultScreen()
{
    m_resultScreen = new QWidget(m_screens);
    m_resultScreen->setObjectName(u"resultScreen"_s);

    // Each label becomes a child of m_resultScreen, so the screen must exist before the first
    // call.
    const auto label = [this](const QString &objectName) {
        auto *shown = new QLabel(m_resultScreen);
        shown->setObjectName(objectName);
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(true);
        shown->setAlignment(Qt::AlignCenter);
        return shown;
    };
    auto *heading = label(u"resultHeading"_s);
    heading->setText(u"Тест закончен"_s);
    QFont headingFont = heading->font();
    // Multiplying first keeps the half in whole-number arithmetic: 9 points give 27 / 2 = 13,
    // while 3 / 2 on its own would be 1.
    headingFont.setPointSize(headingFont.pointSize() * 3 / 2);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    m_resultCount = label(u"resultCount"_s);
    m_markCaption = label(u"markCaption"_s);
    m_markCaption->setText(u"Оценка"_s);
    m_resultMark = label(u"resultMark"_s);
    QFont large = m_resultMark->font();
    large.setPointSize(large.pointSize() * 6);
    large.setBold(true);
    m_resultMark->setFont(large);
    m_noMarkReason = label(u"noMarkReason"_s);
    m_resultTime = label(u"resultTime"_s);
    m_resultSaved = label(u"resultSaved"_s);

    auto *closeButton = new QPushButton(u"Закрыть"_s, m_resultScreen);
    closeButton->setObjectName(u"closeButton"_s);
    closeButton->setAccessibleName(u"Закрыть"_s);
    // Lets Enter press the button while it has the focus; outside a dialog a push button does not
    // do so by default.
    closeButton->setAutoDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &RunWindow::close);

    auto *column = new QVBoxLayout(m_resultScreen);
    column->addStretch();
    for (QLabel *shown : {heading, m_resultCount, m_markCaption, m_resultMark, m_noMarkReason,
                          m_resultTime, m_resultSaved})
        column->addWidget(shown);
    column->addWidget(closeButton, 0, Qt::AlignHCenter);
    column->addStretch();
    m_screens->addWidget(m_resultScreen);
}

void RunWindow::showResult()
{
    const QString count =
        u"Верных ответов: %1 из %2"_s.arg(m_session.correctCount()).arg(m_session.questionCount());
    m_resultCount->setText(count);
    m_resultCount->setAccessibleName(count);
    // An empty mark means that none was given, and it alone switches the three labels below.
    const QString mark = m_session.mark();
    m_resultMark->setText(mark);
    m_resultMark->setAccessibleName(u"Оценка: %1"_s.arg(mark));
    m_resultMark->setVisible(!mark.isEmpty());
    m_markCaption->setVisible(!mark.isEmpty());
    m_noMarkReason->setText(m_test.grading.whyNoMark);
    m_noMarkReason->setVisible(mark.isEmpty());
    const QString time = u"Время: %1"_s.arg(durationText(m_session.elapsedMilliseconds()));
    m_resultTime->setText(time);
    m_resultTime->setAccessibleName(time);
    m_resultSaved->setText(m_attemptPath.isEmpty() ? u"Результат не записан."_s
                                                   : u"Результат записан."_s);
    m_resultSaved->setAccessibleName(m_resultSaved->text());
    // The button has no field of its own, so the object name here must match the one set in
    // createResultScreen.
    m_resultScreen->findChild<QPushButton *>(u"closeButton"_s)->setFocus();
}
