// Opens the program's data grid on a small sample table, so that its drawing, keys and mouse can
// be seen and tried by hand: a tick column, a masked password column, a wrapped title, dates and
// a long note. Title clicks sort, Alt and a click opens the sort window, Shift and a click searches
// a column, Ctrl and a click shows the record on its own, and the right button's menu copies and
// pastes records; the line under the grid says when the order changed. With --grab FILE it writes
// a picture of the window and ends (no display needed).

#include "controls/GTIDBGrid.h"
#include "platform/dataset/MemoryTable.h"
#include "platform/ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

void fillSample(MemoryTable& table) {
    table.AddField(FieldDef::text(QStringLiteral("選取"), 1));
    table.AddField(FieldDef::text(QStringLiteral("收費項目"), 20));
    table.AddField(FieldDef(QStringLiteral("金額"), FieldType::Int32));
    table.AddField(FieldDef::text(QStringLiteral("門禁密碼"), 8));
    table.AddField(FieldDef(QStringLiteral("繳費日期"), FieldType::DateTime));
    table.AddField(FieldDef::text(QStringLiteral("說明"), 0));
    table.CreateDataSet();
    const struct {
        const char* pick;
        const char* item;
        int amount;
        const char* password;
        int day;
        const char* note;
    } rows[] = {
        {"y", "汽車位清潔費", 300, "1234", 1, "每月一次"},
        {"N", "機車位清潔費", 100, "5678", 3, ""},
        {"Y", "磁扣工本費", 150, "90", 5, "遺失補發，第二次起加收"},
        {"N", "游泳池使用費", 500, "", 8, "夏季開放"},
    };
    for (const auto& row : rows) {
        table.Append();
        table.Fields(0).SetValue(row.pick);
        table.Fields(1).SetValue(row.item);
        table.Fields(2).SetValue(row.amount);
        table.Fields(3).SetValue(row.password);
        table.Fields(4).SetValue(QDateTime(QDate(2026, 12, row.day), QTime(0, 0)));
        table.Fields(5).SetValue(row.note);
        table.Post();
    }
    table.First();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({QStringLiteral("grab"), QStringLiteral("Write a PNG of the grid and end."),
                       QStringLiteral("file")});
    options.process(application);

    MessageBoxDialogs dialogs;
    MemoryTable table(QStringLiteral("cds_preview_"));
    fillSample(table);
    QWidget window;
    window.setWindowTitle(QStringLiteral("資料格子"));
    auto* grid = new TGTIDBGrid(dialogs);
    // The sort window opens only on a grid with a name.
    grid->setObjectName(QStringLiteral("GTIDBGrid1"));
    grid->setNBoolChk(true);
    grid->setNCopyMenu(true);
    grid->setNCanAppend(true);
    grid->setNPwdChar({QString(), QString(), QString(), QStringLiteral("*")});
    grid->setDataSet(&table);
    TGTIDBGridColumn amount = grid->column(2);
    amount.TitleCaption = QStringLiteral("本月應繳金額（元）");
    amount.Width = 60;
    amount.Alignment = Qt::AlignRight;
    grid->setColumn(2, amount);
    auto* order = new QLabel(QStringLiteral("按[F1]顯示使用說明"));
    QObject::connect(grid, &TGTIDBGrid::AfterDataSort, order, [&table, order] {
        const QString by =
            table.IndexName().isEmpty() ? table.IndexFieldNames() : table.IndexName();
        order->setText(QStringLiteral("排序：%1").arg(by));
    });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(order);
    window.resize(720, 260);
    window.show();
    grid->setCol(1);

    const QString grabFile = options.value(QStringLiteral("grab"));
    if (!grabFile.isEmpty()) {
        QTimer::singleShot(0, &window, [&] {
            if (!window.grab().save(grabFile)) {
                std::fprintf(stderr, "grid-preview: cannot write %s\n", qPrintable(grabFile));
                QApplication::exit(1);
                return;
            }
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
