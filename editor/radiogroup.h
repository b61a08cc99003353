#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

// A captioned box of radio buttons of which at most one is chosen, its items stacked evenly
// down the box, as the form's radio groups are.
class RadioGroup final : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RadioGroup)

public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent);

    // The chosen item from 0, or -1 when none is.
    int itemIndex() const { return m_items.checkedId(); }
    void setItemIndex(int index);
    QRadioButton *item(int index) const;

private:
    QButtonGroup m_items;
};
