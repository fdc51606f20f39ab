#pragma once

#include "payment/OtherFeePayment.h"

#include <QString>

class Clock;
class Dialogs;
class HouseholdChoiceBox;
class OtherFeeSheet;
class OtherFeeTable;
class PayButtons;
class QLineEdit;
class QTabWidget;
class QTimer;
class QWidget;
class ServiceClient;
struct BillState;
struct OtherFeeReceipt;
struct SessionInfo;

// The other fees of the fee tab: the community's items loaded at start-up, the button
// "其他費用" that brings their page to the front for the household in the pickers, the ticks
// summed into the amount due 300 ms after the last change; the pay buttons post them.
class OtherFeeCounter : public OtherFeePayment {
public:
    struct Parts {
        OtherFeeTable& cds_other_;
        OtherFeeSheet& TabSheet11;
        QTabWidget& PageControl3;
        const HouseholdChoiceBox& GroupBox4;
        QLineEdit& Edit3; // the amount due
        PayButtons& buttons;
        QTimer& TimerOther; // the recount after a tick change
        BillState& state;   // gs_Addr and gs_payID
        QString& gs_Other3;
        OtherFeeReceipt& paid; // what the receipt of the last accepted payment prints
        const QWidget& window; // its caption titles every message
    };

    OtherFeeCounter(Parts parts, const ServiceClient& service, const SessionInfo& session,
                    Dialogs& dialogs, const Clock& clock);

    // Replaces the items with the signed-in community's; ticks start afresh. A refused, failed or
    // empty load leaves no items at all, never another community's.
    void LoadOtherFeeItems();
    // No items, ticks or paid receipt, as before the first load.
    void forgetItems();
    void BitBtn18Click();
    // A tick changed: the recount waits for the clerk's next tick, up to 300 ms.
    void cds_other_as_SelValidate();
    // gs_Other3 and, while their page is in front, the amount due from the ticks now.
    void SumOtherFees();

    bool otherFeesInFront() const override;
    OtherFeeChoice currentChoice() override;
    QString whyNotPostable() const override;
    void lockTicks() override;
    void keepForTheReceipt(const ServiceReply& reply, int payType) override;

private:
    void attachTickHook();

    Parts m_parts;
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
    const Clock& m_clock;
};
