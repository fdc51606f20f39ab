#pragma once

#include <QObject>

// What the program's own controls share: their enumerations and a program-wide value.
namespace CommonVar {
Q_NAMESPACE

// Type of a query parameter described by a control.
enum TnParamType { ptString, ptNumber, ptDate };
Q_ENUM_NS(TnParamType)

// Letter case forced on text typed into a box.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
Q_ENUM_NS(TEditCharCase)

// Year base of the grid's date masks; nothing assigns it, so it stays 0.
extern int DateMaskYearBase;
} // namespace CommonVar
