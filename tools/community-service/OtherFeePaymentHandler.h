#pragma once

#include "OperationHandler.h"

class ServiceData;

// Posts a payment of ticked other fee items.
class OtherFeePaymentHandler : public OperationHandler {
public:
    explicit OtherFeePaymentHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
