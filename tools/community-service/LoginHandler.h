#pragma once

#include "OperationHandler.h"

class ServiceData;

// Sign-in: checks the business number, account and password and lists the account's communities.
class LoginHandler : public OperationHandler {
public:
    explicit LoginHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
