#pragma once

#include <QString>

// A picture or sound of tests/fixtures/media, by its file name.
QString mediaFixture(const QString &name);
