#pragma once

#include "patrol/PatrolPlaces.h"
#include "patrol/PatrolUpload.h"
#include "platform/serial/SerialLink.h"
#include "platform/ui/BatchedMemoLog.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class Clock;
class Dialogs;
class ProgramSettings;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class ServiceClient;
struct SessionInfo;

// How long the capture waits on the reader.
struct PatrolTiming {
    int quietMs = 1000; // quiet on the line that ends a message
    // How long the reader may stay silent after the counter spoke before the clerk is told.
    int readerSilenceMs = 10000;
};

// The patrol reader on its serial port: the capture command, the answer to each record, the
// clock set when the reader reports the end, and the upload of what was captured. Messages are
// read once the line has been quiet for a second; everything that passes goes to the tab's log.
class PatrolCapture : public QObject {
    Q_OBJECT

public:
    // The gap the reader needs between the clock bytes.
    static constexpr int ClockByteGapMs = 19;
    // No real message comes near this; a reader streaming without pause is cut off here.
    static constexpr qsizetype MessageLimit = 1024;

    // What the capture reads and writes on the window.
    struct Screen {
        const QLineEdit& Edit18; // the port number
        QPlainTextEdit& Memo4;   // the log
        int& gi_Cmd;             // the byte that answers the next record; 99 once the reader ended
        PatrolPlaces& gt_Place;  // captured touches waiting for upload
        const QWidget& window;   // its caption titles the notices
    };

    enum class Leaving { SignOut, Close };

    // settings: where the port numbers live.
    PatrolCapture(Screen screen, const ProgramSettings& settings, const ServiceClient& service,
                  const SessionInfo& session, Dialogs& dialogs, const Clock& clock,
                  PatrolTiming timing = {});

    // (Re)opens the port numbered in Edit18 and sends the capture command. Throws
    // std::runtime_error when the port cannot be opened; nothing is sent then.
    void Button9Click();
    void ComPort1RxChar(const QByteArray& bytes);
    void Timer2Timer();
    void UploadPatrolRecords();

    // Asks before a sign-out or close drops touches that have not been uploaded; true when none
    // wait or the clerk agrees to drop them.
    bool mayLeave(Leaving leaving);
    // After a sign-out or at close: stops listening to the reader and drops what was captured,
    // so nothing read under one sign-in is uploaded under the next.
    void endCapture();

    bool isConnected() const { return ComPort1.isOpen(); }
    const SerialLineSettings& portLine() const { return ComPort1.line(); }

    QTimer Timer2; // quiet time that ends a message

private:
    void setReaderClock();
    void readRecord(const QByteArray& message);
    void answerRecord();
    void readerSilent();
    void tellClerk(const QString& text);
    void log(const QString& line);

    const QLineEdit& m_edit18;
    BatchedMemoLog m_log; // Memo4, one append per handler
    int& gi_Cmd;
    PatrolPlaces& gt_Place;
    const QWidget& m_window;
    const ProgramSettings& m_settings;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    PatrolUpload m_upload;
    SerialLink ComPort1;
    QTimer m_readerSilence;
    QByteArray m_received;        // bytes since the line was last quiet, up to MessageLimit
    qsizetype m_bytesDropped = 0; // beyond MessageLimit in the same message
};
