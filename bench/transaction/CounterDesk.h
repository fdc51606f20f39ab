#pragma once

#include "ConfirmingDialogs.h"
#include "platform/sys/Clock.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/MainForm.h"
#include "support/RecordingLauncher.h"
#include "support/TemporaryProgramFolder.h"

#include <memory>

class StandInService;

// The counter's main window over a program folder of its own, signed in to the stand-in service
// by typing into its own sign-in screen, printing three thermal copies of each receipt: to PDF
// files in pdfFolder, or to output when one is given.
class CounterDesk {
public:
    CounterDesk(const StandInService& service, const QString& pdfFolder,
                ReceiptOutput* output = nullptr);

    // The clerk's whole transaction: scans the bill, picks one month more than it bills, pays in
    // cash and prints the receipt. Throws std::runtime_error when it did not go through.
    void transact(const QString& barcode);

private:
    void signIn();

    TemporaryProgramFolder m_folder;
    SessionInfo m_session;
    ServiceClient m_service{m_session};
    ConfirmingDialogs m_dialogs;
    SystemClock m_clock;
    RecordingLauncher m_launcher;
    std::unique_ptr<TMainForm> m_form;
};
