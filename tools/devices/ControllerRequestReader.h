#pragma once

#include "ControllerRequest.h"

#include <QByteArrayView>
#include <QList>

namespace devices {

// Cuts the bytes of one connection into request frames by their length field and checks the
// lead bytes, the length (11 for a count, 106 for a user write), the checksum and the trailer.
// A frame whose length cannot be believed takes the rest of the buffer with it.
class ControllerRequestReader {
public:
    static constexpr qsizetype LongestFrame = 4096;

    QList<ControllerRequest> feed(QByteArrayView bytes);
    bool hasPartial() const { return !m_pending.isEmpty(); }

private:
    bool takeOne(QList<ControllerRequest>& requests);

    QByteArray m_pending;
};

} // namespace devices
