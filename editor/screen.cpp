#include "editor/screen.h"

#include <QWidget>

void Screen::add(QWidget *member)
{
    m_members.append(member);
}

void Screen::addShownOnDemand(QWidget *member)
{
    m_shownOnDemand.append(member);
}

void Screen::show()
{
    m_shown = true;
    for (QWidget *member : m_members)
        member->show();
}

void Screen::hide()
{
    m_shown = false;
    for (QWidget *member : m_members)
        member->hide();
    for (QWidget *member : m_shownOnDemand)
        member->hide();
}
