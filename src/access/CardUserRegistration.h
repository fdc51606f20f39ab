#pragma once

class ControllerLink;
class QComboBox;
class QLineEdit;

// "註冊用戶資料": the card user in the boxes of "用戶維護" written into the door controller, the
// exchange logged as every exchange is.
class CardUserRegistration {
public:
    struct Boxes {
        const QLineEdit& Edit10;     // user ID
        const QLineEdit& Edit14;     // card number
        const QLineEdit& Edit15;     // name
        const QComboBox& QComboBox8; // voice kind
        const QLineEdit& Edit16;     // password
    };

    CardUserRegistration(Boxes boxes, ControllerLink& link);

    // Throws std::runtime_error with the clerk's text when a number box holds no whole number
    // within the signed 32-bit range or the exchange fails; nothing is sent after the failure.
    void Button5Click();

private:
    Boxes m_boxes;
    ControllerLink& m_link;
};
