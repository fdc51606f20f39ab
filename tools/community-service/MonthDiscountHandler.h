#pragma once

#include "OperationHandler.h"

class ServiceData;

// The month discount in dollars for a period a household is about to pay.
class MonthDiscountHandler : public OperationHandler {
public:
    explicit MonthDiscountHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
