#pragma once

#include <QString>

// The text a receipt prints for a pay-type code; empty for a code without a name.
QString PayTypeName(int code);
