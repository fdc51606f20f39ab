/*
 * Drives a bound table from ten buttons and sets the buttons from the table's state. A press goes
 * through buttonPressed, which catches errors, to Click, which acts on the table and then calls
 * OnClick; code that calls Click directly gets the error itself. updateButtons works out the
 * enabling from the table's position, its write permission and pending changes, while
 * layoutButtons fits the bar to its visible buttons. The button array, the captions and the bits
 * of FnBtnsVisible share the numbering of TNBBtn, so a change to the enum's order must reach all
 * of them.
 */
#include "controls/CSDBNavBar.h"

#include "controls/NBDataLink.h"
#include "platform/dataset/MemoryTable.h"

#include <QEvent>
#include <QMetaMethod>
#include <QPushButton>
#include <stdexcept>

namespace {

const QStringList& defaultCaptions() {
    static const QStringList captions{QStringLiteral("新增(&I)"), QStringLiteral("修改(&E)"),
                                      QStringLiteral("刪除(&D)"), QStringLiteral("儲存(&S)"),
                                      QStringLiteral("取消(&X)"), QStringLiteral("首筆(&F)"),
                                      QStringLiteral("上筆(&P)"), QStringLiteral("下筆(&N)"),
                                      QStringLiteral("末筆(&L)"), QStringLiteral("更新(&R)")};
    return captions;
}

} // namespace

TCSDBNavBar::TCSDBNavBar(QWidget* parent)
    : QFrame(parent)
    , FnBtnsCaption(defaultCaptions())
    , FDataLink(std::make_unique<TNBDataLink>(*this)) {
    for (int index = 0; index < int(NBBtns.size()); ++index) {
        const auto id = TNBBtn(index);
        auto* pushButton = new QPushButton(this);
        pushButton->setObjectName(QStringLiteral("NBBtns%1").arg(index));
        pushButton->setVisible(FnBtnsVisible & nbBit(id));
        pushButton->setFocusPolicy(Qt::TabFocus);
        pushButton->setGeometry(0, 0, FnBtnWidth, FnBtnHeight);
        // The id is captured by value, so each connection keeps its own button after the loop has
        // moved on.
        connect(pushButton, &QPushButton::clicked, this, [this, id] { buttonPressed(id); });
        NBBtns[std::size_t(index)] = pushButton;
    }
    applyCaptions();
    layoutButtons();
    applyCaptionColours();
    UpdateEnable();
}

// Defined here, where TNBDataLink is a complete type, because the unique_ptr member needs that to
// delete the link.
TCSDBNavBar::~TCSDBNavBar() = default;

void TCSDBNavBar::setNBtnsCaption(const QStringList& captions) {
    // Tested before the assignment, because applyCaptions reads entries 0 to 9 without a size test
    // of its own. Lines after the tenth are stored but not shown.
    if (captions.size() < 10)
        throw std::invalid_argument("nBtnsCaption 最少要有十行！");
    FnBtnsCaption = captions;
    applyCaptions();
}

void TCSDBNavBar::applyCaptions() {
    for (std::size_t index = 0; index < NBBtns.size(); ++index)
        NBBtns[index]->setText(FnBtnsCaption.at(qsizetype(index)));
}

void TCSDBNavBar::setNBtnsVisible(TBtnSet visible) {
    // Bits beyond the ten buttons are dropped, so nBtnsVisible returns the masked set and not
    // always the value passed in.
    FnBtnsVisible = visible & NBAllButtons;
    for (std::size_t index = 0; index < NBBtns.size(); ++index)
        NBBtns[index]->setVisible(FnBtnsVisible & nbBit(TNBBtn(index)));
    layoutButtons();
}

MemoryTable* TCSDBNavBar::nDataSource() const {
    return FDataLink->dataSet();
}

void TCSDBNavBar::setNDataSource(MemoryTable* table) {
    FDataLink->setDataSet(table);
}

void TCSDBNavBar::setNShowVert(bool vertical) {
    FnShowVert = vertical;
    layoutButtons();
}

void TCSDBNavBar::setNBtnHeight(int height) {
    FnBtnHeight = height;
    for (QPushButton* pushButton : NBBtns)
        pushButton->resize(pushButton->width(), height);
    layoutButtons();
}

void TCSDBNavBar::setNBtnWidth(int width) {
    FnBtnWidth = width;
    for (QPushButton* pushButton : NBBtns)
        pushButton->resize(width, pushButton->height());
    layoutButtons();
}

void TCSDBNavBar::setNCtrlData(bool on) {
    FnCtrlData = on;
    UpdateEnable();
}

// Visible buttons side by side from (1, 1) with no gaps; the bar then fits them with a one-pixel
// border. Its size follows the first button's size even when that button is hidden.
void TCSDBNavBar::layoutButtons() {
    // setFixedSize below can bring a resizeEvent, which calls this method again; the flag ends
    // that inner call.
    if (FLayingOut)
        return;
    FLayingOut = true;
    int x = 1;
    int y = 1;
    for (std::size_t index = 0; index < NBBtns.size(); ++index) {
        QPushButton* pushButton = NBBtns[index];
        if (!(FnBtnsVisible & nbBit(TNBBtn(index))))
            continue;
        pushButton->move(x, y);
        if (FnShowVert)
            y += pushButton->height();
        else
            x += pushButton->width();
    }
    // Ten visible buttons of 75 by 25 side by side leave x at 751, so the bar becomes 752 by 27;
    // stacked, y ends at 251 and the bar is 77 by 252.
    const QPushButton* first = NBBtns[NBInsert];
    if (FnShowVert)
        setFixedSize(first->width() + 2, y + 1);
    else
        setFixedSize(x + 1, first->height() + 2);
    FLayingOut = false;
}

void TCSDBNavBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutButtons();
}

void TCSDBNavBar::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (QPushButton* pushButton : NBBtns)
            pushButton->setFont(font());
        applyCaptionColours();
    } else if (event->type() == QEvent::EnabledChange) {
        // updateButtons switches the buttons off one by one while the bar is disabled, so they
        // have to be worked out again when it is enabled.
        UpdateEnable();
    }
}

void TCSDBNavBar::applyCaptionColours() {
    const QColor blue(Qt::blue);
    const QColor maroon(0x80, 0, 0);
    for (std::size_t index = 0; index < NBBtns.size(); ++index) {
        QPushButton* pushButton = NBBtns[index];
        QPalette palette = pushButton->palette();
        // The four navigation buttons keep this plain text colour; the six others get theirs in
        // the switch.
        palette.setColor(QPalette::ButtonText, palette.color(QPalette::WindowText));
        switch (TNBBtn(index)) {
        case NBInsert:
        case NBEdit:
        case NBSave:
            palette.setColor(QPalette::ButtonText, blue);
            break;
        case NBDelete:
        case NBCancel:
        case NBRefresh:
            palette.setColor(QPalette::ButtonText, maroon);
            break;
        default:
            break;
        }
        pushButton->setPalette(palette);
    }
}

// With the bar acting on the table, editing is pending while the table edits; otherwise also
// while its change log holds changes.
bool TCSDBNavBar::pending() const {
    const MemoryTable* table = nDataSource();
    if (FnCtrlData)
        return table->IsEditing();
    return table->IsEditing() || table->ChangeCount() > 0;
}

void TCSDBNavBar::UpdateEnable() {
    updateButtons(NBAllButtons);
}

void TCSDBNavBar::updateButtons(TBtnSet buttons) {
    // All start as false, so a disabled bar or an inactive link switches off every button asked
    // for. Bof and Eof together are taken as a table without records, where there is nothing to
    // delete. Edit and Save exclude each other: on a writable table pending changes enable Save
    // and Cancel, and their absence enables Edit.
    std::array<bool, 10> enabled{};
    if (isEnabled() && FDataLink->active()) {
        const MemoryTable* table = nDataSource();
        const bool writable = table->CanModify();
        const bool isPending = pending();
        enabled[NBFirst] = enabled[NBPrior] = !table->Bof();
        enabled[NBNext] = enabled[NBLast] = !table->Eof();
        enabled[NBDelete] = writable && !(table->Bof() && table->Eof());
        enabled[NBInsert] = enabled[NBRefresh] = writable;
        enabled[NBEdit] = writable && !isPending;
        enabled[NBSave] = enabled[NBCancel] = writable && isPending;
    }
    for (std::size_t index = 0; index < NBBtns.size(); ++index)
        if (buttons & nbBit(TNBBtn(index)))
            NBBtns[index]->setEnabled(enabled[index]);
}

void TCSDBNavBar::Click(TNBBtn button) {
    MemoryTable* table = nDataSource();
    // Without an open table no action runs, yet OnClick is still called below. The four moves and
    // Refresh do not look at FnCtrlData.
    if (table != nullptr && table->Active()) {
        switch (button) {
        case NBInsert:
            if (FnCtrlData)
                table->Append();
            break;
        case NBEdit:
            if (FnCtrlData && !table->IsEmpty())
                table->Edit();
            break;
        case NBDelete:
            if (FnCtrlData && !table->IsEmpty())
                table->Delete();
            break;
        case NBSave:
            if (FnCtrlData)
                table->Post();
            break;
        case NBCancel:
            if (FnCtrlData)
                table->Cancel();
            break;
        case NBFirst:
            table->First();
            break;
        case NBPrior:
            table->Prior();
            break;
        case NBNext:
            table->Next();
            break;
        case NBLast:
            table->Last();
            break;
        case NBRefresh:
            table->Refresh();
            break;
        }
    }
    if (OnClick)
        OnClick(this, button);
}

// A refused action must not cross the event loop: it is handed to the screen as a message.
void TCSDBNavBar::buttonPressed(TNBBtn button) {
    try {
        Click(button);
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        // With no screen connected the message goes to the log instead of getting lost.
        if (isSignalConnected(QMetaMethod::fromSignal(&TCSDBNavBar::actionFailed)))
            emit actionFailed(message);
        else
            qWarning("%s", qPrintable(message));
    }
}
