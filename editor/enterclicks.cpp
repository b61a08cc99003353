#include "editor/enterclicks.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

bool clickFocusedButtonOnEnter(QWidget *focused, const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    // Check boxes and radio buttons are buttons too, but Enter does not tick them.
    auto *button = qobject_cast<QAbstractButton *>(focused);
    if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
        return false;
    if (!button->isEnabled() || !button->isVisible() || key.isAutoRepeat())
        return true;
    button->click();
    return true;
}
