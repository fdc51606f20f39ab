#pragma once

#include <QByteArrayView>
#include <QString>

namespace devices {

// Bytes as upper-case hexadecimal pairs separated by spaces ("1B 70 00"), for records and messages.
QString hexText(QByteArrayView bytes);

} // namespace devices
