#pragma once

#include <QObject>
#include <QString>

// What the program's own controls share: their enumerations and two program-wide values.
namespace CommonVar {
Q_NAMESPACE

// Type of a query parameter described by a control.
enum TnParamType { ptString, ptNumber, ptDate };
Q_ENUM_NS(TnParamType)

// Letter case forced on text typed into a box.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
Q_ENUM_NS(TEditCharCase)

// Input-method name a control may take when it is loaded; nothing assigns it, so it stays empty.
extern QString DefaultImeName;

// Year base of the grid's date masks; nothing assigns it, so it stays 0.
extern int DateMaskYearBase;
} // namespace CommonVar
