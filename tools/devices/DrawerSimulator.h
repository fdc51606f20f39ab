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

    const QList<DrawerKick>& kicks() const { return kicks_; }
    const QList<QByteArray>& unexpectedBytes() const { return unexpected_; }

signals:
    void kicked(const devices::DrawerKick& kick);

protected:
    void receive(const QByteArray& bytes) override;
    void lineQuiet() override;

private:
    void take(const QList<DrawerInput>& inputs);

    DrawerKickReader reader_;
    QList<DrawerKick> kicks_;
    QList<QByteArray> unexpected_;
};

} // namespace devices
