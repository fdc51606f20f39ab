#pragma once

#include "OperationHandler.h"

class ServiceData;

// Withdraws a management-fee payment whose receipt has not been printed.
class CancelPaymentHandler : public OperationHandler {
public:
    explicit CancelPaymentHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
