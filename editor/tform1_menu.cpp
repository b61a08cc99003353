#include "editor/tform1.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

QMenu *submenu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

QAction *item(QMenu *menu, const QString &name, const QString &caption,
              const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    // A disabled item's key does nothing, as the item does.
    action->setShortcut(shortcut);
    return action;
}

// The desktop's own keys for a command, or the ones a Linux desktop gives it where the platform
// has none (the Windows keyboard scheme leaves quitting to the window's close box).
QKeySequence standardKeys(QKeySequence::StandardKey key, const QKeySequence &linuxKeys)
{
    const QKeySequence platformKeys(key);
    return platformKeys.isEmpty() ? linuxKeys : platformKeys;
}

} // namespace

void TForm1::createMenus()
{
    N1 = submenu(menuBar(), u"N1"_s, u"&Файл"_s);
    N3 = item(N1, u"N3"_s, u"&Открыть тест"_s,
              standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    N8 = item(N1, u"N8"_s, u"Создать &новый тест"_s,
              standardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N));
    N4 = item(N1, u"N4"_s, u"&Сохранить и выйти"_s);
    N12 = item(N1, u"N12"_s, u"С&писок вопросов…"_s, QKeySequence(Qt::CTRL | Qt::Key_L));
    N11 = item(N1, u"N11"_s, u"Печать"_s, standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
    N7 = item(N1, u"N7"_s, u"&Выход"_s, standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    N2 = submenu(menuBar(), u"N2"_s, u"&Справка"_s);
    N5 = item(N2, u"N5"_s, u"&Помощь"_s);
    N6 = item(N2, u"N6"_s, u"О п&рограмме"_s);

    N9 = submenu(menuBar(), u"N9"_s, u"&Шрифт"_s);
    N10 = item(N9, u"N10"_s, u"Сменить шрифт"_s);
}
