#pragma once

#include "OperationHandler.h"

class ServiceData;

// The self-update: tells whether a newer file exists and hands out the file itself, or with
// "sig=1" its signature.
class FileUpdateHandler : public OperationHandler {
public:
    explicit FileUpdateHandler(ServiceData& data);
    OperationReply handle(const RequestFields& fields, char separator) override;

private:
    ServiceData& m_data;
};
