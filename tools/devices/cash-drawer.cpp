// The simulated cash drawer interface: records every drawer-kick command sent to its
// pseudo-terminal.
#include "DrawerSimulator.h"
#include "SimulatorCommandLine.h"
#include "TerminationSignals.h"

#include <cstdio>
#include <exception>

using namespace devices;

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    SimulatorCommandLine commandLine(
        QStringLiteral("Simulated cash drawer interface on a pseudo-terminal. It records every "
                       "drawer-kick command (ESC p m t1 t2) and any other byte it receives."),
        true);
    commandLine.process(application);
    try {
        // Declared ahead of the drawer, so destruction runs in reverse: the drawer goes first,
        // with the signal handlers still installed, and then the pipe is closed.
        TerminationSignals stopOnSignal;
        DrawerSimulator drawer;
        // The recorder is set up before the device path is announced, so it is in place by the
        // time a reader of that announcement can connect.
        commandLine.setUpRecorder(drawer.recorder());
        commandLine.announce(QStringLiteral("cash drawer"), drawer.devicePath());
        return application.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cash drawer: %s\n", error.what());
        return 1;
    }
}
