#include "ProgramSwap.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

[[noreturn]] void fail(const QString& what, const QString& why) {
    throw std::runtime_error(QStringLiteral("%1：%2").arg(what, why).toStdString());
}

// Written beside the destination and renamed over it, so the destination is either the old file
// or the whole copy, never a part.
void copyOver(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        fail(QStringLiteral("無法讀取 %1").arg(from), source.errorString());
    QSaveFile destination(to);
    if (!destination.open(QIODevice::WriteOnly))
        fail(QStringLiteral("無法寫入 %1").arg(to), destination.errorString());
    constexpr qint64 kChunkBytes = 1024 * 1024;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunkBytes);
        if (chunk.isEmpty() || destination.write(chunk) != chunk.size())
            fail(QStringLiteral("無法複製 %1").arg(from),
                 chunk.isEmpty() ? source.errorString() : destination.errorString());
    }
    if (!destination.commit())
        fail(QStringLiteral("無法寫入 %1").arg(to), destination.errorString());
    if (!QFile::setPermissions(to, source.permissions()))
        fail(QStringLiteral("無法設定 %1 的權限").arg(to), QStringLiteral("拒絕"));
}

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

ProgramSwap::ProgramSwap(const QString& programFile)
    : m_programFile(programFile) {}

QString ProgramSwap::backupPathOf(const QString& programFile) {
    return programFile + QStringLiteral(".bak");
}

void ProgramSwap::backUp() const {
    copyOver(m_programFile, backupPath());
}

void ProgramSwap::install(const QString& newFile) const {
    // The downloaded file is not executable where the system asks for that; the program is.
    if (QFileInfo::exists(m_programFile) &&
        !QFile::setPermissions(newFile, QFile::permissions(m_programFile)))
        fail(QStringLiteral("無法設定 %1 的權限").arg(newFile), QStringLiteral("拒絕"));
    std::error_code error;
    // One rename, replacing the program file where it stands (on Windows as well).
    std::filesystem::rename(nativePath(newFile), nativePath(m_programFile), error);
    if (error)
        fail(QStringLiteral("無法以 %1 取代 %2").arg(newFile, m_programFile),
             QString::fromStdString(error.message()));
}

void ProgramSwap::restore() const {
    copyOver(backupPath(), m_programFile);
}
