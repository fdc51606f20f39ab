/*
 * Picks the seed for a test's random choices and logs it.
 */
#include "support/TestSeed.h"

#include <QRandomGenerator>

quint32 testSeed() {
    bool given = false;
    // A value that is not an integer leaves given false, so a fresh seed is drawn.
    const quint32 seed = quint32(qEnvironmentVariableIntValue("KESTRUM_TEST_SEED", &given));
    const quint32 chosen = given ? seed : QRandomGenerator::system()->generate();
    qInfo("Random choices of this run: KESTRUM_TEST_SEED=%u", chosen);
    return chosen;
}
