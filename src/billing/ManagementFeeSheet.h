#pragma once

#include <QWidget>

class QCalendarWidget;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class TQComboBox;
class TQEdit;

// The sheet "管理費" of the fee tab: the months paid, the discount coupon, the extra charges billed
// with the fee, the remark with its calendar, and the pay date panel.
class ManagementFeeSheet : public QWidget {
    Q_OBJECT

public:
    explicit ManagementFeeSheet(QWidget* parent = nullptr);

    TQComboBox* QComboBox4; // "繳款月份"
    TQEdit* Edit13;         // "折扣券銷帳條碼："
    TQEdit* Edit11;         // coupon amount, "輸入金額："
    QLineEdit* Edit12;      // "公電/空調："
    TQEdit* QEdit4;         // "水費/違約金："
    TQEdit* QEdit5;         // "其他/停車費："
    TQEdit* Edit7;          // "備註："
    QPushButton* Button3;   // "...": the calendar for the remark
    QCalendarWidget* MonthCalendar1;
    QFrame* Panel2; // "繳費日期：", shown by the posting
    QDateTimeEdit* DateTimePicker1;

    // Drops the pay date picker's calendar down, as the clerk's click on its arrow would.
    void openPayDateCalendar();
    // Closes it again, as the clerk's click outside it would, when it is open.
    void closePayDateCalendar();

signals:
    // The pay date picker's drop-down closed, by a pick or otherwise.
    void DateTimePicker1ClosedUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCouponGroup();
    QWidget* buildExtrasGroup();
    QWidget* buildRemarkRow();
    void buildPayDatePanel();
};
