#pragma once

#include <QList>

class QAction;
class QWidget;

// A set of the main window's controls that are shown and hidden together.
class Screen final
{
public:
    void add(QWidget *member);
    // A member that hide() hides but show() leaves hidden: its owner shows it when it has
    // something to show (the media player, while the question has a sound).
    void addShownOnDemand(QWidget *member);
    // A command that applies to this screen: enabled exactly while it is shown.
    void addCommand(QAction *command);

    void show();
    void hide();
    // Whether show() was called last: what the window decides by, never a control's visibility.
    bool isShown() const { return m_shown; }

private:
    bool m_shown = false;
    QList<QWidget *> m_members;
    QList<QWidget *> m_shownOnDemand;
    QList<QAction *> m_commands;
};
