#pragma once

#include "OperationHandler.h"

class ServiceData;

// What a household owes, found by bill barcode or address id.
class BillQueryHandler : public OperationHandler {
public:
    explicit BillQueryHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
