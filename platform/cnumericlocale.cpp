#include "platform/cnumericlocale.h"

ScopedCNumericLocale::ScopedCNumericLocale()
{
    const locale_t current = uselocale(nullptr);
    // newlocale consumes the base it is given, so it gets a copy of the current one.
    const locale_t base = duplocale(current);
    if (!base)
        return;
    m_numeric = newlocale(LC_NUMERIC_MASK, "C", base);
    if (!m_numeric) {
        freelocale(base);
        return;
    }
    m_previous = uselocale(m_numeric);
}

ScopedCNumericLocale::~ScopedCNumericLocale()
{
    if (!m_numeric)
        return;
    uselocale(m_previous);
    freelocale(m_numeric);
}
