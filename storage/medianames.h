#pragma once

#include "model/testmodel.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class MediaKind {
    Sound,
    Picture,
};

// The question's SoundFile or PictureFile.
Text &mediaName(Vopros &question, MediaKind kind);
const Text &mediaName(const Vopros &question, MediaKind kind);

// The bare name under which a chosen file is copied into the test folder: the last part of its
// path, with each character that code page 1251 cannot hold or that Windows forbids in a file
// name replaced by "_", so that the name in the test file finds the copy on the pupils'
// computers.
QString safeMediaName(const QString &chosenPath);

// "name (n).ext", or "name (n)" for a name without an extension.
QString numberedMediaName(const QString &name, int number);

// Whether any other use in the test (another question's sound or picture, or the other field of
// the same question) names the file. Names are compared as Windows compares them, without
// regard to case, because the folder ends up on Windows computers.
bool isNamedElsewhere(const TestModel &model, std::uint16_t question, MediaKind kind,
                      std::string_view name);

// The name under which a chosen file is attached: safeName itself unless another use names it
// with other content, then the first of "name (2).ext", "name (3).ext", ... that no other use
// names, or that one names with the same content, whose spelling it then shares.
// holdsSameContent(name) tells whether the folder's file of that name is the chosen content.
std::string chooseMediaName(const TestModel &model, std::uint16_t question, MediaKind kind,
                            const QString &safeName,
                            const std::function<bool(const std::string &name)> &holdsSameContent);
