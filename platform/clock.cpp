/*
 * Replaces the zone's rules by the offset valid now: 12:00 at UTC+3 stays 12:00, marked +03:00.
 */
#include "platform/clock.h"

QDateTime SystemClock::now() const
{
    const QDateTime local = QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc());
}
