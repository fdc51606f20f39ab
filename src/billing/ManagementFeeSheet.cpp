/*
 * Lays out the fee sheet from top to bottom and drives the calendar of the pay date picker. The
 * constructor creates the controls without a parent, and the build methods place them in layouts,
 * whose widgets then own them; a control left out of every layout would have no owner. The remark
 * calendar and the pay date panel start hidden. Opening the picker's calendar imitates a mouse
 * press, and closing it in whatever way ends in eventFilter, which emits the signal.
 */
#include "billing/ManagementFeeSheet.h"

#include "billing/RedNote.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "platform/ui/Named.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TQEdit* numberBox(const char* name) {
    auto* box = named(new TQEdit, name);
    box->setNIsNumber(true);
    return box;
}

} // namespace

ManagementFeeSheet::ManagementFeeSheet(QWidget* parent)
    : QWidget(parent)
    , QComboBox4(named(new TQComboBox, "QComboBox4"))
    , Edit13(named(new TQEdit, "Edit13"))
    , Edit11(numberBox("Edit11"))
    , Edit12(named(new QLineEdit, "Edit12"))
    , QEdit4(numberBox("QEdit4"))
    , QEdit5(numberBox("QEdit5"))
    , Edit7(named(new TQEdit, "Edit7"))
    , Button3(named(new QPushButton(QStringLiteral("...")), "Button3"))
    , MonthCalendar1(named(new QCalendarWidget, "MonthCalendar1"))
    , Panel2(named(new QFrame, "Panel2"))
    , DateTimePicker1(named(new QDateTimeEdit, "DateTimePicker1")) {
    setObjectName(QStringLiteral("TabSheet10"));
    QComboBox4->setEnabled(false);
    // A pick list: the months posted are always those of the chosen entry, and so those the
    // amount was worked out for. Typed text could stand apart from both.
    QComboBox4->setEditable(false);

    auto* months = new QFormLayout;
    months->addRow(QStringLiteral("繳款月份"), QComboBox4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(months);
    layout->addWidget(buildCouponGroup());
    layout->addWidget(buildExtrasGroup());
    layout->addWidget(buildRemarkRow());
    layout->addWidget(MonthCalendar1);
    // Fills Panel2 in place and returns nothing, so the panel is added to the sheet separately.
    buildPayDatePanel();
    layout->addWidget(Panel2);
    // Takes up the spare height, which keeps the rows together at the top.
    layout->addStretch();
}

QWidget* ManagementFeeSheet::buildCouponGroup() {
    auto* group = named(new QGroupBox(QStringLiteral("優惠折扣")), "GroupBox5");
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("折扣券銷帳條碼："), Edit13);
    form->addRow(QStringLiteral("輸入金額："), Edit11);
    return group;
}

QWidget* ManagementFeeSheet::buildExtrasGroup() {
    auto* group = named(new QGroupBox(QStringLiteral("公共設施")), "GroupBox6");
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("公電/空調："), Edit12);
    form->addRow(QStringLiteral("水費/違約金："), QEdit4);
    form->addRow(QStringLiteral("其他/停車費："), QEdit5);
    form->addRow(redNote(QStringLiteral("本功能適用.商辦/住宅公電/水與管理費帳單合併")));
    return group;
}

QWidget* ManagementFeeSheet::buildRemarkRow() {
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    // Without the default margins the row lines up with the group boxes above it.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("備註：")));
    entry->addWidget(Edit7, 1);
    entry->addWidget(Button3);
    layout->addLayout(entry);
    layout->addWidget(
        redNote(QStringLiteral("支票/無摺/轉帳/匯款 備註欄位請點選日期 以便核對管委會帳戶")));
    // An explicit hide holds when the sheet itself is shown, so the calendar appears only after a
    // call that shows it. The constructor adds it to the layout below this row.
    MonthCalendar1->hide();
    return row;
}

void ManagementFeeSheet::buildPayDatePanel() {
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setCalendarPopup(true);
    // Needs the calendar popup switched on first: until then calendarWidget() returns null. The
    // filter on the calendar is what lets eventFilter notice the drop-down closing.
    DateTimePicker1->calendarWidget()->installEventFilter(this);
    auto* layout = new QHBoxLayout(Panel2);
    layout->addWidget(new QLabel(QStringLiteral("繳費日期：")));
    layout->addWidget(DateTimePicker1, 1);
    Panel2->hide();
}

// The picker opens its calendar on a press of its drop-down arrow, at its right edge.
void ManagementFeeSheet::openPayDateCalendar() {
    // A point 4 pixels in from the right edge at half height: a picker 120 wide and 24 high is
    // pressed at (116, 12).
    const QPointF arrow(DateTimePicker1->width() - 4, DateTimePicker1->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, arrow, DateTimePicker1->mapToGlobal(arrow),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the event can live on the stack; a posted
    // event would have to be allocated on the heap.
    QCoreApplication::sendEvent(DateTimePicker1, &press);
}

void ManagementFeeSheet::closePayDateCalendar() {
    QCalendarWidget* calendar = DateTimePicker1->calendarWidget();
    // The window of the open calendar is the popup around it, so hiding that window closes the
    // drop-down and leaves the sheet alone.
    if (calendar->isVisible())
        calendar->window()->hide();
}

bool ManagementFeeSheet::eventFilter(QObject* watched, QEvent* event) {
    // Hiding the popup also sends a Hide event to the calendar inside it, whether a pick, a click
    // outside or closePayDateCalendar caused it. The event is passed on afterwards, so the
    // calendar still handles it.
    if (watched == DateTimePicker1->calendarWidget() && event->type() == QEvent::Hide)
        emit DateTimePicker1ClosedUp();
    return QWidget::eventFilter(watched, event);
}
