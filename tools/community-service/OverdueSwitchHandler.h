#pragma once

#include "OperationHandler.h"

class ServiceData;

// Reads or stores a community's overdue-discount switch.
class OverdueSwitchHandler : public OperationHandler {
public:
    explicit OverdueSwitchHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
