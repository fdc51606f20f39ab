#pragma once

#include <QDialog>
#include <QStringList>

class Clock;
class Dialogs;
class ProgramSettings;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ServiceClient;
class SignInHost;
struct SessionInfo;

// The sign-in window: business number, account and password; with several communities the
// clerk then picks one from the list. Each window is used for one sign-in.
class TLoginForm : public QDialog {
    Q_OBJECT

public:
    TLoginForm(SessionInfo& session, ServiceClient& service, Dialogs& dialogs, SignInHost& host,
               const Clock& clock, ProgramSettings& settings, QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    void ListBox1Click();
    void Label1DblClick();

    QLabel* Label1;
    QLineEdit* Edit3;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLabel* Label3;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QListWidget* ListBox1;

    // Every way of closing (title-bar button, Escape, a finished sign-in) passes here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    bool checkInputs();
    void signIn();
    void showCommunityList(const QStringList& replyFields);
    void readOverdueSwitch();
    void finishSignIn();

    SessionInfo& m_session;
    ServiceClient& m_service;
    Dialogs& m_dialogs;
    SignInHost& m_host;
    const Clock& m_clock;
    ProgramSettings& m_settings;
    QStringList gt_CID;
    bool m_closing = false;
};
