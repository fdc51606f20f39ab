/*
 * Cuts the data out from between the header and the two closing bytes; a frame too short for both
 * gives empty data.
 */
#include "ControllerRequest.h"

#include "ControllerFrameCodec.h"

namespace devices {

QByteArray ControllerRequest::data() const {
    if (frame.size() < ControllerFrameCodec::MinimumLength)
        return {};
    return frame.sliced(ControllerFrameCodec::HeaderLength,
                        frame.size() - ControllerFrameCodec::MinimumLength);
}

} // namespace devices
