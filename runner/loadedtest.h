#pragma once

#include "model/testmodel.h"
#include "runner/grading.h"
#include "runner/timelimit.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A test as the pupils take it: read as the editor's open command reads it, with what the start
// screen tells about it.
struct LoadedTest
{
    TestModel model;
    // The SHA-256 of the test file, in hexadecimal, so that a result names the very test taken.
    QByteArray sha256;
    TimeLimit timeLimit;
    GradingScheme grading;

    QString title() const;
    int questionCount() const { return model.QuestionCount; }
    // The folder that holds the test file and its pictures and sounds.
    QString folder() const { return model.TestDir; }
    QString fileName() const;
};

struct LoadOutcome
{
    std::optional<LoadedTest> test;
    // Why there is no test, in the editor's words where the editor has them.
    QString message;
};

// The time limit and the grading of a test read into model; no SHA-256.
LoadedTest loadedTestOf(TestModel model);

// path: a test file, or a test folder, whose test file is the one named like the folder or else
// its only ".kvz" file.
LoadOutcome loadTest(const QString &path);
