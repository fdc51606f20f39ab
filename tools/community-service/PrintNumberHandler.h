#pragma once

#include "OperationHandler.h"

class ServiceData;

// Gives a payment its receipt number; asking again gives the same number.
class PrintNumberHandler : public OperationHandler {
public:
    explicit PrintNumberHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
