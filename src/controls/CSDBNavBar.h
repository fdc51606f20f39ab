#pragma once

#include <QFrame>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class MemoryTable;
class QPushButton;
class TNBDataLink;

// The buttons of the navigator bar, in their order on the bar.
enum TNBBtn {
    NBInsert,
    NBEdit,
    NBDelete,
    NBSave,
    NBCancel,
    NBFirst,
    NBPrior,
    NBNext,
    NBLast,
    NBRefresh,
};
// A set of buttons: bit i for button i.
using TBtnSet = quint16;
constexpr TBtnSet nbBit(TNBBtn button) {
    return TBtnSet(1u << button);
}
constexpr TBtnSet NBAllButtons = 1023;

class TCSDBNavBar;
using ENavClick = std::function<void(TCSDBNavBar* sender, TNBBtn button)>;

// A row (or column) of ten captioned buttons bound to a table: add, edit, delete, save, cancel,
// first, previous, next, last and refresh. Each acts on the table, enables itself from the
// table's state and reports the click. The bar sizes itself to its visible buttons.
class TCSDBNavBar : public QFrame {
    Q_OBJECT

public:
    explicit TCSDBNavBar(QWidget* parent = nullptr);
    ~TCSDBNavBar() override;

    const QStringList& nBtnsCaption() const { return FnBtnsCaption; }
    // Line i captions button i; fewer than ten lines raise an error and keep the captions.
    void setNBtnsCaption(const QStringList& captions);

    TBtnSet nBtnsVisible() const { return FnBtnsVisible; }
    void setNBtnsVisible(TBtnSet visible);

    MemoryTable* nDataSource() const;
    void setNDataSource(MemoryTable* table);

    bool nShowVert() const { return FnShowVert; }
    void setNShowVert(bool vertical);
    int nBtnHeight() const { return FnBtnHeight; }
    void setNBtnHeight(int height);
    int nBtnWidth() const { return FnBtnWidth; }
    void setNBtnWidth(int width);
    // When false, add, edit, delete, save and cancel only report the click.
    bool nCtrlData() const { return FnCtrlData; }
    void setNCtrlData(bool on);

    ENavClick OnClick;

    QPushButton* button(TNBBtn button) const { return NBBtns[button]; }

    // Acts on the table as a press of the button does, then raises OnClick. An error of the table
    // propagates and OnClick is not raised.
    void Click(TNBBtn button);
    // Full enabling update.
    void UpdateEnable();
    void updateButtons(TBtnSet buttons);

    static constexpr TBtnSet dataButtons() {
        return nbBit(NBFirst) | nbBit(NBPrior) | nbBit(NBNext) | nbBit(NBLast) | nbBit(NBDelete);
    }
    static constexpr TBtnSet editingButtons() {
        return nbBit(NBInsert) | nbBit(NBEdit) | nbBit(NBSave) | nbBit(NBCancel) | nbBit(NBRefresh);
    }

signals:
    // A press of a button failed with this message (the table refused); the screen shows it.
    void actionFailed(const QString& message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyCaptions();
    void layoutButtons();
    void applyCaptionColours();
    void buttonPressed(TNBBtn button);
    bool pending() const;

    std::array<QPushButton*, 10> NBBtns{};
    QStringList FnBtnsCaption;
    TBtnSet FnBtnsVisible = NBAllButtons;
    std::unique_ptr<TNBDataLink> FDataLink;
    bool FnShowVert = false;
    int FnBtnWidth = 75;
    int FnBtnHeight = 25;
    bool FnCtrlData = true;
    bool FLayingOut = false;
};
