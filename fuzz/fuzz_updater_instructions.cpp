// "CloseRun.ini" as the updater reads it; what it reads must write back and read the same.
#include "FuzzInput.h"
#include "update/UpdaterInstructions.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UpdaterInstructions instructions;
    try {
        instructions = UpdaterInstructions::decoded(fuzzBytes(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    FUZZ_CHECK(!instructions.programFile.isEmpty());
    FUZZ_CHECK(!instructions.updateFile.isEmpty());
    QByteArray written;
    try {
        written = instructions.encoded();
    } catch (const std::runtime_error&) {
        return 0; // a value the program itself could not have written
    }
    const UpdaterInstructions again = UpdaterInstructions::decoded(written);
    FUZZ_CHECK(again.programTitle == instructions.programTitle);
    FUZZ_CHECK(again.programFile == instructions.programFile);
    FUZZ_CHECK(again.updateFile == instructions.updateFile);
    FUZZ_CHECK(again.autoRun == instructions.autoRun);
    return 0;
}
