#include "editor/tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Квизорий"));
    TForm1 form;
    form.show();
    return QApplication::exec();
}
