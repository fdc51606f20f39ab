#pragma once

#include "OperationHandler.h"

class ServiceData;

// Lists, adds, changes and deletes a community's discount rules.
class DiscountRulesHandler : public OperationHandler {
public:
    explicit DiscountRulesHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
