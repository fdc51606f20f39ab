#pragma once

#include "controls/CommonVar.h"
#include "controls/PairedLabel.h"

#include <QLineEdit>

class EntryTextValidator;

// Single-line edit box. Marked numeric (nIsNumber) it takes only the characters of a whole
// number, turns a typed comma into "000" at the end, and shows its text flush right whenever it
// does not have the focus.
class TQEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool nHaveLike READ nHaveLike WRITE setNHaveLike)
    Q_PROPERTY(bool nHaveUse READ nHaveUse WRITE setNHaveUse)
    Q_PROPERTY(QString nParamName READ nParamName WRITE setNParamName)
    Q_PROPERTY(bool nIsNumber READ nIsNumber WRITE setNIsNumber)
    Q_PROPERTY(bool nCtrlIme READ nCtrlIme WRITE setNCtrlIme)
    Q_PROPERTY(QLabel* nNextLabel READ nNextLabel WRITE setNNextLabel)
    Q_PROPERTY(QString nDefault READ nDefault WRITE setNDefault)
    Q_PROPERTY(QString nTermSQL READ nTermSQL WRITE setNTermSQL)
    Q_PROPERTY(CommonVar::TnParamType nParamType READ nParamType WRITE setNParamType)
    Q_PROPERTY(CommonVar::TEditCharCase CharCase READ charCase WRITE setCharCase)

public:
    explicit TQEdit(QWidget* parent = nullptr);

    bool nIsNumber() const { return FnIsNumber; }
    void setNIsNumber(bool on);

    QLabel* nNextLabel() const { return FnNextLabel.label(); }
    void setNNextLabel(QLabel* label) { FnNextLabel.setLabel(label); }

    CommonVar::TEditCharCase charCase() const;
    // Takes effect at once: the text already in the box follows the new rule too.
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
    QString nTermSQL() const { return FnTermSQL; }
    void setNTermSQL(const QString& term) { FnTermSQL = term; }
    CommonVar::TnParamType nParamType() const { return FnParamType; }
    void setNParamType(CommonVar::TnParamType type) { FnParamType = type; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool consumesTypedText(const QString& typed);
    bool isWholeNumberCharacter(const QString& typed) const;
    void appendThousands();
    void drawFlushRight();

    bool FnHaveLike = true;
    bool FnHaveUse = true;
    QString FnParamName;
    bool FnIsNumber = false;
    bool FnCtrlIme = false;
    PairedLabel FnNextLabel;
    QString FnDefault;
    QString FnTermSQL;
    CommonVar::TnParamType FnParamType = CommonVar::ptString;
    EntryTextValidator* FEntryRule;
    bool FFocused = false;
    // Set while Ctrl is held, so that shortcuts such as paste reach a numeric box.
    bool FCtrlDown = false;
};
