// The settings file as anyone may have edited it: read, saved unchanged, then changed and read
// back.
#include "FuzzInput.h"
#include "platform/sys/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString& settingsPath() {
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("RvMAuto.ini"));
    return path;
}

void write(const QByteArray& bytes) {
    QFile file(settingsPath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray readBack() {
    QFile file(settingsPath());
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    write(bytes);

    const QString section = QStringLiteral("Service");
    const QString key = QStringLiteral("BaseUrl");
    {
        const IniFile settings(settingsPath());
        (void)settings.value(section, key);
        (void)settings.boolValue(QStringLiteral("Update"), QStringLiteral("AutoRun"), true);
        // Lines the program does not write go back byte for byte.
        settings.save();
        FUZZ_CHECK(readBack() == bytes);
    }

    const QString value = QStringLiteral("https://127.0.0.1:8443/ 社區");
    IniFile settings(settingsPath());
    settings.setValue(section, key, value);
    settings.save();
    FUZZ_CHECK(IniFile(settingsPath()).value(section, key) == value);
    return 0;
}
