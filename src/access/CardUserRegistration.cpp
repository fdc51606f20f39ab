/*
 * Reads the clerk's boxes into one ControllerUser and hands it to the controller link, which
 * carries out the exchange.
 */
#include "access/CardUserRegistration.h"

#include "access/ControllerLink.h"
#include "access/ControllerUser.h"

#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

namespace {

int wholeNumberIn(const QLineEdit& box) {
    bool isNumber = false;
    // Spaces at either end are dropped and the base is fixed at 10, so " 007 " gives 7, while an
    // empty box, "0x10" or 2147483648 throws.
    const int number = box.text().trimmed().toInt(&isNumber, 10);
    if (!isNumber)
        throw std::runtime_error(
            QStringLiteral("「%1」不是有效的整數").arg(box.text()).toStdString());
    return number;
}

} // namespace

CardUserRegistration::CardUserRegistration(Boxes boxes, ControllerLink& link)
    : m_boxes(boxes)
    , m_link(link) {}

void CardUserRegistration::Button5Click() {
    ControllerUser user;
    user.userId = wholeNumberIn(m_boxes.Edit10);
    user.cardNo = wholeNumberIn(m_boxes.Edit14);
    user.userName = m_boxes.Edit15.text();
    user.voiceKind = m_boxes.QComboBox8.currentIndex();
    user.userPwd = m_boxes.Edit16.text();
    m_link.WriteUser(user);
}
