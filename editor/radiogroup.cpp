/*
 * Stacks one radio button per item and uses the item's position as its id in the button group, so
 * the index methods need no list of their own.
 */
#include "editor/radiogroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_items.addButton(button, int(i));
        layout->addWidget(button);
    }
}

void RadioGroup::setItemIndex(int index)
{
    // An index without a button, such as -1, leaves the present choice as it was.
    if (QAbstractButton *button = m_items.button(index))
        button->setChecked(true);
}

QRadioButton *RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton *>(m_items.button(index));
}
