#pragma once

#include "OperationHandler.h"

class ServiceData;

// One level of a community's address tree.
class AddressNodesHandler : public OperationHandler {
public:
    explicit AddressNodesHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
