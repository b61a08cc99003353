#pragma once

#include "model/testmodel.h"
#include "model/vopros.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// Questions and tests for the suites, from code page 1251 bytes or from readable Unicode texts.
// The Unicode forms take views, so that a plain string literal picks the bytes form.

std::string toCp1251(QStringView text);

// marks: one character per place, '1' for a marked option; missing places are unmarked.
Vopros question(std::string text, const std::vector<std::string> &answers,
                std::string_view marks = {}, std::string sound = {}, std::string picture = {});
Vopros question(QStringView text, const QStringList &answers, std::string_view marks = {},
                QStringView sound = {}, QStringView picture = {});

// A test of these questions, numbered from 1 behind the unused element 0.
TestModel testOf(std::string title, const std::vector<Vopros> &questions, Criteria criteria = {});
TestModel testOf(QStringView title, const std::vector<Vopros> &questions, Criteria criteria = {});

// The worked example of the file format, the test "Fractions" (Дроби): two questions, an empty
// option place, a two-line text, a sound, a picture, thresholds and a time.
TestModel fractionsExample();
// Its 31 lines as the file holds them, before scrambling.
QList<QByteArray> fractionsExampleLines();
