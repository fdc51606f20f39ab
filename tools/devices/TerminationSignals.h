#pragma once

#include <QObject>

class QSocketNotifier;

namespace devices {

// Ends the event loop on SIGINT or SIGTERM, so that a simulator stopped by a script still
// removes its link and closes its record.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    static void onSignal(int number);
    static int m_pipe[2];
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace devices
