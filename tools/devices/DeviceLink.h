#pragma once

#include <QString>

namespace devices {

// A symbolic link at a fixed path to a device whose path changes from run to run, so that
// scripts and settings files can name it. The link goes away with this object.
class DeviceLink {
public:
    // Replaces an older link at linkPath, but never a file or folder. Throws std::runtime_error.
    DeviceLink(QString linkPath, const QString& target);
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    const QString& path() const { return m_linkPath; }

private:
    QString m_linkPath;
};

} // namespace devices
