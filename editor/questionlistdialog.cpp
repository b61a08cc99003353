/*
 * Shows the questions in a table beside a column of buttons, and turns a button's click into
 * commandChosen with the command and the selected question's number. Shortcuts and a double click
 * go through the same buttons, so the enabled state set by updateButtons() holds for them too.
 * Nothing here changes the test: after a change, showQuestions() must be called to reread the
 * rows, select one and set the buttons anew. The test is kept by reference and must outlive the
 * dialog.
 */
#include "editor/questionlistdialog.h"

#include "editor/questionlistmodel.h"
#include "model/testmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QuestionListDialog::QuestionListDialog(const TestModel &test, bool editable, QWidget *parent)
    : QDialog(parent), m_test(test), m_editable(editable)
{
    setObjectName(u"QuestionList"_s);
    setWindowTitle(u"Список вопросов"_s);

    m_rows = new QuestionListModel(test, this);
    m_table = new QTreeView(this);
    m_table->setObjectName(u"QuestionTable"_s);
    m_table->setAccessibleName(u"Вопросы теста"_s);
    m_table->setModel(m_rows);
    m_table->setRootIsDecorated(false);
    // Lets the view take one row's height for all instead of measuring each row of a long test.
    m_table->setUniformRowHeights(true);
    m_table->setAllColumnsShowFocus(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTextElideMode(Qt::ElideRight);
    QHeaderView *header = m_table->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must come after setModel(), which gives the header its sections, and after the call for all
    // columns, which would overwrite it. The question text takes the width the other columns
    // leave.
    header->setSectionResizeMode(QuestionListModel::Text, QHeaderView::Stretch);

    m_up = addButton(u"ListUp"_s, u"&Вверх"_s, Command::Up);
    m_down = addButton(u"ListDown"_s, u"В&низ"_s, Command::Down);
    m_remove = addButton(u"ListRemove"_s, u"&Удалить вопрос"_s, Command::Remove);
    m_copy = addButton(u"ListCopy"_s, u"&Копировать вопрос"_s, Command::Copy);
    m_goTo = addButton(u"ListGoTo"_s, u"&Перейти"_s, Command::GoTo);
    m_close = new QPushButton(u"&Закрыть"_s, this);
    m_close->setObjectName(u"ListClose"_s);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on the list goes to the selected question; on a focused button it clicks that one.
    m_goTo->setDefault(true);

    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), m_up);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), m_down);
    addShortcut(QKeySequence(Qt::Key_Delete), m_remove);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_up, m_down, m_remove, m_copy, m_goTo})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(640, 400);

    // The selection model exists only since setModel(), and a new model would bring another one,
    // without this connection.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QuestionListDialog::updateButtons);
    connect(m_table, &QAbstractItemView::doubleClicked, m_goTo, &QPushButton::click);
}

QPushButton *QuestionListDialog::addButton(const QString &name, const QString &caption,
                                           Command command)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The number is read at the click, not when the button is made; with no row selected it is 0
    // and nothing is emitted.
    connect(button, &QPushButton::clicked, this, [this, command] {
        if (const std::uint16_t number = selectedQuestion())
            Q_EMIT commandChosen(command, number);
    });
    return button;
}

void QuestionListDialog::addShortcut(const QKeySequence &keys, QPushButton *button)
{
    auto *shortcut = new QShortcut(keys, this);
    // A disabled button ignores the click, and so its key does nothing either.
    connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
}

void QuestionListDialog::showQuestions(std::uint16_t selected)
{
    // The reset drops the current row, so the selection has to be set after it, not before.
    m_rows->refresh();
    if (selected >= 1 && selected <= m_test.QuestionCount) {
        const QModelIndex row = m_rows->index(selected - 1, 0);
        m_table->setCurrentIndex(row);
        m_table->scrollTo(row);
    }
    // Needed besides the currentRowChanged connection: a reset clears the current row without that
    // signal, and with selected out of range no row is set afterwards.
    updateButtons();
}

std::uint16_t QuestionListDialog::selectedQuestion() const
{
    const QModelIndex current = m_table->currentIndex();
    // Row 0 is question 1, which leaves 0 free to mean none.
    return current.isValid() ? std::uint16_t(current.row() + 1) : 0;
}

void QuestionListDialog::updateButtons()
{
    const std::uint16_t number = selectedQuestion();
    const bool chosen = number != 0;
    // With three questions, question 1 can only move down and question 3 only up. The last
    // remaining question cannot be removed.
    m_up->setEnabled(m_editable && chosen && number > 1);
    m_down->setEnabled(m_editable && chosen && number < m_test.QuestionCount);
    m_remove->setEnabled(m_editable && chosen && m_test.QuestionCount > 1);
    m_copy->setEnabled(m_editable && chosen);
    m_goTo->setEnabled(chosen);
}
