/*
 * Holds the message as UTF-8, which message() decodes again.
 */
#include "platform/dataset/DataSetError.h"

DataSetError::DataSetError(const QString& message)
    : std::runtime_error(message.toStdString()) {}
