#pragma once

#include "storage/readoutcome.h"

#include <QMetaType>

// Lets QCOMPARE print an outcome by name, and data tables hold one.
char *toString(ReadOutcome outcome);

Q_DECLARE_METATYPE(ReadOutcome)
