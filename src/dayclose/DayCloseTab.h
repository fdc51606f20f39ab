#pragma once

#include <QWidget>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TextTable;

// The tab "日結": a business day picked from a calendar, its totals per way of paying, its
// cancels, the outcomes still to check with their marks, the blind cash count and the drawer-open
// log, with the chain check, the export and the prints.
class DayCloseTab : public QWidget {
    Q_OBJECT

public:
    explicit DayCloseTab(QWidget* parent = nullptr);

    QDateEdit* DayBox;   // the business day; its calendar drops down when opened
    QLabel* ChainStatus; // whether the day's journal rows are as the program wrote them
    TextTable* TotalsTable;
    QLabel* DayTotal;
    TextTable* CancelsTable;
    TextTable* OutcomesTable;
    QPushButton* RecheckButton; // "向系統查詢": the read-only bill query, as evidence
    QPlainTextEdit* Evidence;
    QLineEdit* MarkNote;
    QPushButton* MarkPostedButton;          // "已入帳"
    QPushButton* MarkNotPostedButton;       // "未入帳"
    QSpinBox* FloatBox;                     // the opening float
    std::array<QSpinBox*, 9> PiecesBoxes{}; // one per note and coin, largest first
    QPushButton* CountDoneButton;           // "點算完成"
    QLabel* CountResult;                    // the expected cash and the difference, once counted
    QLineEdit* CountNote;
    QPushButton* CountNoteButton;
    TextTable* DrawerTable;
    QLineEdit* DrawerReason;
    QPushButton* DrawerReasonButton;
    QPushButton* ExportButton;
    QPushButton* PrintButton;
    QPushButton* PrintThermalButton;
};
