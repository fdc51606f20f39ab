// The signature published beside a program file, raw or as base64 text, checked against the
// file; and the same bytes read as the key's setting.
#include "FuzzInput.h"
#include "update/UpdateSigningKey.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A key made for these seeds alone, its private half thrown away. corpus/fuzz_signature holds
// its one signature of kProgram, raw and as base64, so that the fuzzer starts from signatures
// that verify.
const QString kPublicKey = QStringLiteral("QA1OioK9mPzkqYCg5nCZIrx/OGZ2oxAh1MEmoCcFzEE=");
const QByteArray kProgram = "KestrumN.exe: a program file the service hands out\n";
const QByteArray kSignature =
    QByteArray::fromBase64("/BviqBMFDc1CPzJz9SOSFrt2dJIfdo7H1KqvgdyvOD0+"
                           "MLDpovZhnbKt89O1G4pKogX3aKf6TGMihaZibV66AA==");

const QString& programPath() {
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("KestrumN.exe"));
        QFile program(file);
        FUZZ_CHECK(program.open(QIODevice::WriteOnly) &&
                   program.write(kProgram) == kProgram.size());
        return file;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    static const UpdateSigningKey key(kPublicKey);
    const QString problem = key.problemWith(programPath(), bytes);
    // Nothing but the key's own signature, raw or as its text, passes.
    if (problem.isEmpty())
        FUZZ_CHECK(bytes == kSignature || QByteArray::fromBase64(bytes.trimmed()) == kSignature);

    const UpdateSigningKey setting(QString::fromLatin1(bytes));
    FUZZ_CHECK(!setting.problemWith(programPath(), QByteArray(64, 'x')).isEmpty());
    return 0;
}
