/*
 * Declares a read-only operation; the referenced ServiceData must outlive the handler.
 */
#pragma once

#include "OperationHandler.h"

class ServiceData;

// The community's other fee items.
class OtherFeeItemsHandler : public OperationHandler {
public:
    explicit OtherFeeItemsHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
