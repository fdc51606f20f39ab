#pragma once

#include <QString>

// The program's version as four numbers joined by ".", set by the build (for example "0.9.1.0").
QString programVersion();
