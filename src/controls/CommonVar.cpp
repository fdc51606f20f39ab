#include "controls/CommonVar.h"

namespace CommonVar {
int DateMaskYearBase = 0;
} // namespace CommonVar
