#pragma once

#include "OperationHandler.h"

class ServiceData;

// The door notices still waiting to reach the controller.
class NoticeListHandler : public OperationHandler {
public:
    explicit NoticeListHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
