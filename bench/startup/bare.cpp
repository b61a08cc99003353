// The floor of the editor's start-up: a bare Qt 6 main window with a menu, shown and drawn once.
#include "bench/startup/firstdrawing.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Новый тест"));
    file->addAction(QStringLiteral("Открыть тест"));
    file->addAction(QStringLiteral("Выход"));
    window.menuBar()->addMenu(QStringLiteral("Справка"))->addAction(QStringLiteral("О программе"));
    window.resize(640, 480);
    const FirstDrawing drawing(window);
    window.show();
    return QApplication::exec();
}
