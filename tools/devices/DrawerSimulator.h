#pragma once

#include "DrawerKickReader.h"
#include "SerialSimulator.h"

namespace devices {

// The simulated cash drawer interface on a pseudo-terminal: it records every drawer-kick command
// and every byte it does not understand. It sends nothing.
class DrawerSimulator : public SerialSimulator {
    Q_OBJECT
public:
    explicit DrawerSimulator(QObject* parent = nullptr);

    const QList<DrawerKick>& kicks() const { return m_kicks; }
    const QList<QByteArray>& unexpectedBytes() const { return m_unexpected; }

signals:
    void kicked(const devices::DrawerKick& kick);

protected:
    void receive(const QByteArray& bytes) override;
    void lineQuiet() override;

private:
    void take(const QList<DrawerInput>& inputs);

    DrawerKickReader m_reader;
    QList<DrawerKick> m_kicks;
    QList<QByteArray> m_unexpected;
};

} // namespace devices
