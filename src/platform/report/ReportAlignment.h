#pragma once

#include "platform/report/ReportObject.h"

#include <Qt>

// The horizontal alignment a QPainter draws an object's text with.
Qt::Alignment horizontalAlignment(ReportAlign align);
