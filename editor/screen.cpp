/*
 * Keeps lists of controls and commands and switches them together, with m_shown recording the last
 * switch. Adding a control does not change its visibility; the next show() or hide() does.
 */
#include "editor/screen.h"

#include <QAction>
#include <QWidget>

void Screen::add(QWidget *member)
{
    m_members.append(member);
}

void Screen::addShownOnDemand(QWidget *member)
{
    m_shownOnDemand.append(member);
}

void Screen::addCommand(QAction *command)
{
    m_commands.append(command);
    // A command added late takes the screen's present state at once, disabled before the first
    // show().
    command->setEnabled(m_shown);
}

void Screen::show()
{
    m_shown = true;
    for (QAction *command : m_commands)
        command->setEnabled(true);
    for (QWidget *member : m_members)
        member->show();
}

void Screen::hide()
{
    m_shown = false;
    for (QAction *command : m_commands)
        command->setEnabled(false);
    for (QWidget *member : m_members)
        member->hide();
    for (QWidget *member : m_shownOnDemand)
        member->hide();
}
