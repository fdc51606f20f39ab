#include "controls/CommonVar.h"

namespace CommonVar {
QString DefaultImeName;
int DateMaskYearBase = 0;
} // namespace CommonVar
