#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The settings file as Windows writes and reads it: sections in brackets, "key=value" lines.
// Unlike QSettings it keeps every line, comment and order as it stands, looks sections and keys
// up ignoring letter case, reads a file saved in Big5 as well as UTF-8, and writes atomically.
// A line the program does not write goes back byte for byte, with its own line end, even when
// it is not valid text in the file's encoding; a UTF-8 byte-order mark stays.
class IniFile {
public:
    // Loads the file at path; a missing file gives an empty document that save() creates.
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool existedOnLoad() const { return m_existed; }

    std::optional<QString> find(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;
    // Any non-zero whole number is true; a missing key or one that is not a number gives the
    // default.
    bool boolValue(const QString& section, const QString& key, bool defaultValue) const;

    // Replaces the value in place, else adds the key at the end of its section, else adds the
    // section at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);
    void setBool(const QString& section, const QString& key, bool value);

    // Writes the whole file through a temporary file; throws std::runtime_error on failure.
    void save() const;

private:
    struct KeyLine {
        qsizetype sectionStart; // line of the section header, -1 before any section
        qsizetype line;         // the key's own line, -1 when absent
        qsizetype sectionEnd;   // one past the section's last key line
    };
    KeyLine locate(const QString& section, const QString& key) const;
    void insertLine(qsizetype index, const QString& text);
    QByteArray encoded(const QString& text) const;

    QString m_path;
    QStringList m_lines;                      // each line's text, for looking keys up
    QList<std::optional<QByteArray>> m_bytes; // each line as read; none for a line we wrote
    QList<QByteArray> m_ends; // each line's own end: "\r\n", "\n" or nothing at the file's end
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n");
    bool m_byteOrderMark = false;
    bool m_big5 = false;
    bool m_existed = false;
};
