#pragma once

#include <QPointer>

class QProgressDialog;
class QWidget;

// What a long composition shows: the busy cursor from the start and, once it has taken about
// half a second, "Подготовка документа…" with the question being composed and a cancel button.
class PrintProgress final
{
    Q_DISABLE_COPY_MOVE(PrintProgress)

public:
    static constexpr int shownAfterMs = 500;

    explicit PrintProgress(QWidget *window);
    ~PrintProgress();

    // The composition is at question of count; false once the user cancelled.
    bool at(int question, int count);
    bool cancelled() const { return m_cancelled; }
    // The cursor and the dialog go, for a message to be read.
    void end();

private:
    QWidget *m_window = nullptr;
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
    bool m_ended = false;
};
