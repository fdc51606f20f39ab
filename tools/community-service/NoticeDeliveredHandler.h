#pragma once

#include "OperationHandler.h"

class ServiceData;

// Marks a door notice as written into the controller.
class NoticeDeliveredHandler : public OperationHandler {
public:
    explicit NoticeDeliveredHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
