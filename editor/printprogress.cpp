/*
 * Holds the busy cursor and a progress dialog made at the first at() call, until end() or the
 * destructor drops both. Each at() call reports one question and reads the cancel button. Once
 * cancelled, later calls return false without touching the dialog.
 */
#include "editor/printprogress.h"

#include <QApplication>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

PrintProgress::PrintProgress(QWidget *window) : m_window(window)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

PrintProgress::~PrintProgress()
{
    end();
}

bool PrintProgress::at(int question, int count)
{
    if (m_cancelled)
        return false;
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_window);
        m_dialog->setObjectName(u"printProgress"_s);
        m_dialog->setWindowTitle(QApplication::applicationDisplayName());
        m_dialog->setCancelButtonText(u"Отмена"_s);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(shownAfterMs);
        // Keeps the dialog up until end(), whatever value it reaches.
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
    }
    // The bar counts finished questions: at question 3 of 10 it stands at 2.
    m_dialog->setMaximum(count);
    m_dialog->setLabelText(u"Подготовка документа…\nВопрос №%1 из %2"_s.arg(question).arg(count));
    // Shows the dialog once it is due, and takes the click on its cancel button.
    m_dialog->setValue(question - 1);
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}

void PrintProgress::end()
{
    // Runs again from the destructor after an explicit call; a second restore would pop an
    // override cursor set elsewhere.
    if (m_ended)
        return;
    m_ended = true;
    delete m_dialog;
    QApplication::restoreOverrideCursor();
}
