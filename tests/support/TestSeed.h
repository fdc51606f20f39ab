#pragma once

#include <QtGlobal>

// The seed of a test's random choices: KESTRUM_TEST_SEED when set, a fresh one otherwise. The
// seed is printed either way, so a failing run can be repeated exactly.
quint32 testSeed();
