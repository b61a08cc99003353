// Fails, saying why, unless the environment's locale is a Russian desktop's: the tests that run
// in it would otherwise pass in the C locale and prove nothing.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

int main()
{
    if (!std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "the locale of LANG/LC_ALL is not installed: scripts/dev generates "
                             "ru_RU.UTF-8 (Debian's locales package, locale-gen)\n");
        return 1;
    }
    const char *const decimalPoint = std::localeconv()->decimal_point;
    const char *const codeset = nl_langinfo(CODESET);
    if (std::strcmp(decimalPoint, ",") != 0 || std::strcmp(codeset, "UTF-8") != 0) {
        std::fprintf(stderr,
                     "the locale %s has the decimal mark \"%s\" and the code set %s, not "
                     "a Russian desktop's \",\" and UTF-8\n",
                     std::setlocale(LC_ALL, nullptr), decimalPoint, codeset);
        return 1;
    }
    return 0;
}
