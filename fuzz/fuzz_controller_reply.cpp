// The door controller's reply to either command the counter sends.
#include "FuzzInput.h"
#include "access/ControllerFrame.h"
#include "access/ControllerReply.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    for (const quint8 command :
         {ControllerFrame::CountUsersCommand, ControllerFrame::WriteUserCommand}) {
        try {
            const ControllerReply reply = ControllerReply::read(command, bytes);
            // Only a whole reply of the command's length is read.
            FUZZ_CHECK(bytes.size() == ControllerReply::lengthFor(command));
            FUZZ_CHECK(reply.resultCode() == quint8(bytes.at(ControllerReply::ResultOffset)));
            FUZZ_CHECK(!reply.resultText().isEmpty());
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
