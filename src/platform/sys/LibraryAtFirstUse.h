#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <mutex>
#include <utility>

// A library of the system opened when the program first needs it rather than when it starts,
// once, from any thread: the functions the program calls are found in it at that time, and why
// it cannot be used is worked out once and told the same at every later use.
template <typename Functions> class LibraryAtFirstUse {
public:
    // cannotUse is the clerk's text for a library that cannot be used: %1 its file, %2 why.
    LibraryAtFirstUse(const QString& fileName, QString cannotUse)
        : m_library(fileName)
        , m_cannotUse(std::move(cannotUse)) {}

    // Opens the file at the first call and has find(QLibrary&, Functions&) fill the functions;
    // find returns why the opened library cannot be used, or an empty text. Returns the clerk's
    // text when the library cannot be used, else an empty text and functions() may be called.
    template <typename Find> const QString& load(Find find) {
        std::call_once(m_loaded, [&] {
            const QString why =
                m_library.load() ? find(m_library, m_functions) : m_library.errorString();
            if (!why.isEmpty())
                m_problem = m_cannotUse.arg(m_library.fileName(), why);
        });
        return m_problem;
    }

    const Functions& functions() const { return m_functions; }

private:
    QLibrary m_library;
    const QString m_cannotUse;
    std::once_flag m_loaded;
    QString m_problem;
    Functions m_functions;
};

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

// Why a library lacking the functions named cannot be used, in the clerk's words.
inline QString missingFunctions(const QStringList& missing) {
    return QStringLiteral("缺少 %1").arg(missing.join(QStringLiteral("、")));
}
