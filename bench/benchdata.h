#pragma once

#include "model/testmodel.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

// A test of the size a school might really write, and larger: Cyrillic question texts of about
// 200 characters over one to three lines, five options of about 30 characters, sound and picture
// names on every third question.
struct BenchTest
{
    TestModel model;
    // The file as WriteTestFile writes it, and its lines before scrambling.
    QByteArray file;
    std::vector<std::string> plainLines;
};

// Built once per size and kept for the whole run.
const BenchTest &benchTest(std::uint16_t questionCount);

// The folder the benchmarks write their files into, removed at exit.
QTemporaryDir &benchFolder();

// How the figures of a file written or read are taken: in milliseconds of real time, the disk's
// included, the median of nine repetitions run interleaved with the others.
void measureFileWork(benchmark::internal::Benchmark *benchmark);

// The floor a save is set against: the same bytes written to path and flushed to disk (fdatasync).
// False when a step fails.
bool writeSynced(const QString &path, const QByteArray &bytes);
