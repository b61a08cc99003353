/*
 * Presents the test as a flat table, one row per question, keeping no copy of its own: the row
 * count and each cell are read from the test when the view asks. data() summarises the question
 * through Workflow::listedQuestionOf and hands the summary to cellText() or cellIcon() by role.
 * Since the model cannot notice a change in the test, refresh() must be called after one.
 */
#include "editor/questionlistmodel.h"

#include "model/testmodel.h"
#include "workflow/questionlist.h"

#include <QIcon>

using namespace Qt::StringLiterals;

namespace {

// What a cell says in words: its caption, or for an icon what the icon means.
QString cellText(const Workflow::ListedQuestion &listed, int number, int column)
{
    switch (column) {
    case QuestionListModel::Number:
        return QString::number(number);
    case QuestionListModel::Text:
        return listed.firstLine;
    case QuestionListModel::Options:
        return QString::number(listed.options);
    case QuestionListModel::Marks:
        return QString::number(listed.marks);
    case QuestionListModel::Picture:
        return listed.picture ? u"Есть рисунок"_s : u"Нет рисунка"_s;
    case QuestionListModel::Sound:
        return listed.sound ? u"Есть звук"_s : u"Нет звука"_s;
    case QuestionListModel::Filling:
        return listed.badlyFilled ? u"Заполнен неверно"_s : u"Заполнен"_s;
    }
    return {};
}

// Gives an empty value, so no picture, where there is nothing to point out: a well filled question
// has no icon, though cellText() still has words for it.
QVariant cellIcon(const Workflow::ListedQuestion &listed, int column)
{
    const auto icon = [](bool shown, const QString &name) {
        return shown ? QVariant(QIcon(u":/editor/%1.svg"_s.arg(name))) : QVariant();
    };
    switch (column) {
    case QuestionListModel::Picture:
        return icon(listed.picture, u"picture"_s);
    case QuestionListModel::Sound:
        return icon(listed.sound, u"sound"_s);
    case QuestionListModel::Filling:
        return icon(listed.badlyFilled, u"badlyfilled"_s);
    }
    return {};
}

bool isIconColumn(int column)
{
    return column == QuestionListModel::Picture || column == QuestionListModel::Sound ||
           column == QuestionListModel::Filling;
}

} // namespace

QuestionListModel::QuestionListModel(const TestModel &test, QObject *parent)
    : QAbstractTableModel(parent), m_test(test)
{
}

// An empty reset is enough, as there is nothing stored to reload. Views forget their current row
// and selection, which the caller has to set again.
void QuestionListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int QuestionListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children; only the invisible root has rows.
    return parent.isValid() ? 0 : m_test.QuestionCount;
}

int QuestionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionListModel::data(const QModelIndex &index, int role) const
{
    // The count is read live, so an index made before questions were removed can lie past the end
    // until the reset.
    if (!index.isValid() || index.row() >= m_test.QuestionCount)
        return {};
    // Questions is indexed by question number, from 1: row 0 reads Questions.at(1), and entry 0 is
    // not listed.
    const int number = index.row() + 1;
    const int column = index.column();
    const Workflow::ListedQuestion listed =
        Workflow::listedQuestionOf(m_test.Questions.at(std::size_t(number)));
    switch (role) {
    case Qt::DisplayRole:
        // Icon columns show no words in the cell; the same words go to the tool tip and, as for
        // the other columns, to accessibility tools.
        return isIconColumn(column) ? QVariant() : QVariant(cellText(listed, number, column));
    case Qt::DecorationRole:
        return cellIcon(listed, column);
    case Qt::ToolTipRole:
        return isIconColumn(column) ? QVariant(cellText(listed, number, column)) : QVariant();
    case Qt::AccessibleTextRole:
        return cellText(listed, number, column);
    case Qt::TextAlignmentRole:
        // The question text keeps the view's default alignment.
        return column == Text ? QVariant() : QVariant(Qt::AlignCenter);
    }
    return {};
}

QVariant QuestionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers vertical sections from 1 and answers the other roles.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return u"№"_s;
    case Text:
        return u"Вопрос"_s;
    case Options:
        return u"Ответов"_s;
    case Marks:
        return u"Верных"_s;
    case Picture:
        return u"Рисунок"_s;
    case Sound:
        return u"Звук"_s;
    case Filling:
        return u"Заполнение"_s;
    }
    return {};
}
