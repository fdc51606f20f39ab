#pragma once

#include "controls/CommonVar.h"
#include "controls/PairedLabel.h"

#include <QComboBox>
#include <QStringList>

class EntryTextValidator;

// Drop-down list box whose entries each carry a hidden value (nValues[i] belongs to item i) and
// a search text (nSearchV[i]). The clerk may pick an entry from the list or type a value code,
// a shown text or a search text; leaving the box turns the typed text into the matching entry.
// The box is editable so that typing is possible, but typed texts never become new entries.
class TQComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool nHaveLike READ nHaveLike WRITE setNHaveLike)
    Q_PROPERTY(bool nHaveUse READ nHaveUse WRITE setNHaveUse)
    Q_PROPERTY(QString nParamName READ nParamName WRITE setNParamName)
    Q_PROPERTY(QStringList nValues READ nValues WRITE setNValues)
    Q_PROPERTY(bool nCtrlIme READ nCtrlIme WRITE setNCtrlIme)
    Q_PROPERTY(int nDropDownWidth READ nDropDownWidth WRITE setNDropDownWidth)
    Q_PROPERTY(QLabel* nNextLabel READ nNextLabel WRITE setNNextLabel)
    Q_PROPERTY(QString nDefault READ nDefault WRITE setNDefault)
    Q_PROPERTY(CommonVar::TnParamType nParamType READ nParamType WRITE setNParamType)
    Q_PROPERTY(QString nTermSQL READ nTermSQL WRITE setNTermSQL)
    Q_PROPERTY(QStringList nSearchV READ nSearchV WRITE setNSearchV)
    Q_PROPERTY(bool nCtrlLike READ nCtrlLike WRITE setNCtrlLike)
    Q_PROPERTY(bool nUseItem READ nUseItem WRITE setNUseItem)
    Q_PROPERTY(CommonVar::TEditCharCase CharCase READ charCase WRITE setCharCase)

public:
    explicit TQComboBox(QWidget* parent = nullptr);

    // Values side by side with the items. Appending through the reference leaves nSearchV alone;
    // assigning the whole list may rebuild nSearchV from the items.
    QStringList& nValues() { return FnValues; }
    const QStringList& nValues() const { return FnValues; }
    void setNValues(const QStringList& values);

    QStringList& nSearchV() { return FnSearchV; }
    const QStringList& nSearchV() const { return FnSearchV; }
    void setNSearchV(const QStringList& searchTexts) { FnSearchV = searchTexts; }

    // nValues[ItemIndex]; throws std::out_of_range when no entry is chosen or it has no value.
    QString chosenValue() const;

    int nDropDownWidth() const { return FnDropDownWidth; }
    void setNDropDownWidth(int width) { FnDropDownWidth = width; }
    // Minimum width of the opened list: nDropDownWidth scaled from a 600-pixel-high screen.
    int dropDownMinimumWidth() const;

    QLabel* nNextLabel() const { return FnNextLabel.label(); }
    void setNNextLabel(QLabel* label) { FnNextLabel.setLabel(label); }

    CommonVar::TEditCharCase charCase() const;
    void setCharCase(CommonVar::TEditCharCase charCase);

    // Query description: stored with the box, read by nothing in the box itself.
    bool nHaveLike() const { return FnHaveLike; }
    void setNHaveLike(bool on) { FnHaveLike = on; }
    bool nHaveUse() const { return FnHaveUse; }
    void setNHaveUse(bool on) { FnHaveUse = on; }
    QString nParamName() const { return FnParamName; }
    void setNParamName(const QString& name) { FnParamName = name; }
    bool nCtrlIme() const { return FnCtrlIme; }
    void setNCtrlIme(bool on) { FnCtrlIme = on; }
    QString nDefault() const { return FnDefault; }
    void setNDefault(const QString& text) { FnDefault = text; }
    CommonVar::TnParamType nParamType() const { return FnParamType; }
    void setNParamType(CommonVar::TnParamType type) { FnParamType = type; }
    QString nTermSQL() const { return FnTermSQL; }
    void setNTermSQL(const QString& term) { FnTermSQL = term; }
    bool nCtrlLike() const { return FnCtrlLike; }
    void setNCtrlLike(bool on) { FnCtrlLike = on; }
    bool nUseItem() const { return FnUseItem; }
    void setNUseItem(bool on) { FnUseItem = on; }

    void showPopup() override;

protected:
    // Height of the screen the box is on; the opened list's width scales with it.
    virtual int screenHeight() const;

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void chooseEntryForText();
    int indexOfText(const QString& text) const;
    void rebuildSearchTexts();

    bool FnHaveLike = true;
    bool FnHaveUse = true;
    QString FnParamName;
    QStringList FnValues;
    bool FnCtrlIme = false;
    int FnDropDownWidth = 0;
    PairedLabel FnNextLabel;
    QString FnDefault;
    CommonVar::TnParamType FnParamType = CommonVar::ptString;
    QString FnTermSQL;
    QStringList FnSearchV;
    bool FnCtrlLike = false;
    bool FnUseItem = false;
    EntryTextValidator* FEntryRule;
};
