// A program that loads Qt Core and nothing else, and writes one line of usage as the tool does.
#include <QFile>
#include <QString>

int main()
{
    QFile err;
    err.open(stderr, QIODevice::WriteOnly);
    err.write(QStringLiteral("usage: floor_core\n").toUtf8());
    return 2;
}
