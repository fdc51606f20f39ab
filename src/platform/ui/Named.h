#pragma once

#include <QString>

// Gives a new control its form name, so readers and tests find it by the name screens use.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
