#pragma once

#include <QAbstractTableModel>

struct TestModel;

// The test's questions as rows of the question list, read from the model as they are drawn, so
// that a list of the largest test costs no more than its visible rows.
class QuestionListModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionListModel)

public:
    enum Column { Number, Text, Options, Marks, Picture, Sound, Filling, ColumnCount };

    explicit QuestionListModel(const TestModel &test, QObject *parent = nullptr);

    // The questions changed: every row is read again.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TestModel &m_test;
};
