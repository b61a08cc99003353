#pragma once

#include <QDialog>

#include <cstdint>

class QPushButton;
class QTreeView;
class QuestionListModel;
struct TestModel;

// "Список вопросов": the test's questions in order, with the commands that reorder, remove,
// copy and go to them. The dialog only chooses; the window carries each command out and then
// shows the list again.
class QuestionListDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionListDialog)

public:
    enum class Command { Up, Down, Remove, Copy, GoTo };

    // In view mode (editable false) only going to a question is offered.
    QuestionListDialog(const TestModel &test, bool editable, QWidget *parent = nullptr);

    // The questions as the test now holds them, the one of that number selected.
    void showQuestions(std::uint16_t selected);
    // The number of the selected question, 0 for none.
    std::uint16_t selectedQuestion() const;

Q_SIGNALS:
    void commandChosen(QuestionListDialog::Command command, std::uint16_t number);

private:
    QPushButton *addButton(const QString &name, const QString &caption, Command command);
    void addShortcut(const QKeySequence &keys, QPushButton *button);
    void updateButtons();

    const TestModel &m_test;
    const bool m_editable;
    QuestionListModel *m_rows = nullptr;
    QTreeView *m_table = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_goTo = nullptr;
    QPushButton *m_close = nullptr;
};
