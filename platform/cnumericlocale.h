#pragma once

#include <clocale>
#include <locale.h>

// For its lifetime the calling thread formats and reads numbers through the C library as the C
// locale does ("12.5", never "12,5"), whatever the user's locale; the rest of the thread's locale
// and every other thread keep theirs. For C libraries that write or read numbers with printf or
// strtod, such as the metafile converters, whose output Qt reads back.
class ScopedCNumericLocale final
{
public:
    ScopedCNumericLocale();
    ~ScopedCNumericLocale();

    ScopedCNumericLocale(const ScopedCNumericLocale &) = delete;
    ScopedCNumericLocale &operator=(const ScopedCNumericLocale &) = delete;

private:
    locale_t m_numeric = nullptr;
    locale_t m_previous = nullptr;
};
