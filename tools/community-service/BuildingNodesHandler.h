#pragma once

#include "OperationHandler.h"

class ServiceData;

// A community's buildings, or the units of one building with their address ids.
class BuildingNodesHandler : public OperationHandler {
public:
    explicit BuildingNodesHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
