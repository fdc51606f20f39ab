#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

// Finds one function of a library opened at run time, by its exported name, as the typed pointer
// the library's own header declares. A name the library lacks is added to missing, so that the
// clerk is told every function that could not be found at once.
template <typename Function>
void resolveLibraryFunction(QLibrary& library, const char* name, Function& function,
                            QStringList& missing) {
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        missing << QString::fromLatin1(name);
}
