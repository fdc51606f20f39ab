#pragma once

#include <QList>
#include <QWidget>

class AmountBox;
class BarcodeEntry;
class HouseholdChoiceBox;
class ManagementFeeSheet;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TQEdit;

// The fee counter tab "收管理費": where the household comes from, the confirmation text with
// the amounts, and the ways of paying.
class FeeTab : public QWidget {
    Q_OBJECT

public:
    explicit FeeTab(QWidget* parent = nullptr);

    QGroupBox* SourceGroup;  // "收費來源"
    QGroupBox* ConfirmGroup; // "收費資料確認"
    QGroupBox* PayGroup;     // "繳費方式"
    BarcodeEntry* BarcodeBox;
    TQEdit* Edit1;                 // "銷帳條碼："
    HouseholdChoiceBox* GroupBox4; // "輸入方式"
    QTabWidget* PageControl3;
    ManagementFeeSheet* TabSheet10; // "管理費"
    QWidget* TabSheet11;            // "其他費用"
    QPlainTextEdit* Memo2;
    AmountBox* Amounts;         // Edit3, Edit4, Edit5
    QRadioButton* RadioButton3; // "A4"
    QRadioButton* RadioButton4; // "感應紙": always the opposite of RadioButton3
    QPushButton* BitBtn3;       // "信用卡": a card sale on the terminal
    QPushButton* BitBtn4;       // "SmartPay": a SmartPay sale on the terminal
    QPushButton* BitBtn5;       // "現金付款"
    QPushButton* BitBtn11;      // "支票"
    QPushButton* BitBtn12;      // "無摺存款"
    QPushButton* BitBtn13;      // "轉帳"
    QPushButton* BitBtn14;      // "匯款"
    QPushButton* BitBtn6;       // "一卡通": never enabled
    QPushButton* BitBtn7;       // "悠遊卡": never enabled
    QPushButton* BitBtn10;      // "列印收據"
    QPushButton* BitBtn17;      // "交易取消"
    QPushButton* BitBtn16;      // "開錢櫃"
    QPushButton* BitBtn9;       // "系統登出"
    QPushButton* BitBtn15;      // "清除畫面"

    // The program switches between the two sheets; the clerk cannot.
    void hideSheetHeaders();
    // The other-fee sheet takes the place of the empty "其他費用" page and becomes TabSheet11.
    void installOtherFeeSheet(QWidget* sheet);
    // The buttons that take a payment, the card buttons first.
    QList<QPushButton*> payButtons() const;

private:
    // Pay, print and cancel buttons wait for something to act on.
    QPushButton* disabledButton(const QString& caption, const char* name);
};
