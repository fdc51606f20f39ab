#pragma once

#include "OperationHandler.h"

class ServiceData;

// Posts a management-fee payment and moves the household's paid-through month on.
class FeePaymentHandler : public OperationHandler {
public:
    explicit FeePaymentHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
