/*
 * Reads the system's current local date and time when asked.
 */
#include "platform/sys/Clock.h"

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}
