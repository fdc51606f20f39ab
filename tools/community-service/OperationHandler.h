#pragma once

#include "OperationReply.h"
#include "RequestFields.h"

// One operation of the service. A handler throws Refusal for input it turns down; the
// dispatcher then answers "N" with the message and keeps the data as it was.
class OperationHandler {
public:
    virtual ~OperationHandler() = default;
    virtual OperationReply handle(const RequestFields& fields, char separator) = 0;
};
