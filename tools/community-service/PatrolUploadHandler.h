#pragma once

#include "OperationHandler.h"

class ServiceData;

// Stores one checkpoint touch from the patrol reader.
class PatrolUploadHandler : public OperationHandler {
public:
    explicit PatrolUploadHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
