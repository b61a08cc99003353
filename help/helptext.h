#pragma once

#include <QStringList>

// The built-in help, line by line as the help panel shows it.
namespace HelpText {

QStringList lines();

} // namespace HelpText
