/*
 * Opens standard output and standard error as devices for Kvz::run and returns its exit code,
 * unless the last flush fails.
 */
#include "app/kvz/kvzcommands.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    const int exitCode = Kvz::run(arguments, out, err);
    // A dump into a full disk must not pass for a dump.
    if (!out.flush() && exitCode == Kvz::Done) {
        // Reached only from Done: any other exit code is passed on as it is.
        err.write(
            QStringLiteral("kvizory-kvz: standard output: %1\n").arg(out.errorString()).toUtf8());
        return Kvz::Faulty;
    }
    return exitCode;
}
