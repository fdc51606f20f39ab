#pragma once

#include <QByteArray>
#include <QString>

// A bare pseudo-terminal for serial-port tests: the port opens slavePath(), the test plays the
// device on the master end and can hang the line up.
class RawPseudoTerminal {
public:
    RawPseudoTerminal();
    ~RawPseudoTerminal();
    RawPseudoTerminal(const RawPseudoTerminal&) = delete;
    RawPseudoTerminal& operator=(const RawPseudoTerminal&) = delete;

    QString slavePath() const { return m_slavePath; }
    void write(const QByteArray& bytes);
    // What the port sent so far and has not been read yet.
    QByteArray readAvailable();
    void hangUp();

private:
    int m_master = -1;
    QString m_slavePath;
};
