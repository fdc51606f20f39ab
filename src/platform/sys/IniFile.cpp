#include "platform/sys/IniFile.h"

#include "platform/sys/Big5Text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <stdexcept>

namespace {

std::optional<QString> sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

bool isComment(const QString& trimmed) {
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

std::optional<QString> keyName(const QString& line) {
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0 || isComment(trimmed))
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

QString valueOf(const QString& line) {
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path)) {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_existed = true;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Windows tools save the file in the ANSI code page.
        m_big5 = true;
        text = Big5Text::decode(bytes);
    }
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(u'\n'))
        m_lineEnd = QStringLiteral("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

IniFile::KeyLine IniFile::locate(const QString& section, const QString& key) const {
    KeyLine found{-1, -1, -1};
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (const auto name = sectionName(m_lines[i])) {
            if (inSection)
                break;
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                found.sectionStart = i;
                found.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        const auto name = keyName(m_lines[i]);
        if (!name)
            continue;
        found.sectionEnd = i + 1;
        if (found.line < 0 && name->compare(key, Qt::CaseInsensitive) == 0)
            found.line = i;
    }
    return found;
}

std::optional<QString> IniFile::find(const QString& section, const QString& key) const {
    const KeyLine found = locate(section, key);
    if (found.line < 0)
        return std::nullopt;
    return valueOf(m_lines[found.line]);
}

QString IniFile::value(const QString& section, const QString& key,
                       const QString& defaultValue) const {
    return find(section, key).value_or(defaultValue);
}

bool IniFile::boolValue(const QString& section, const QString& key, bool defaultValue) const {
    const auto text = find(section, key);
    if (!text)
        return defaultValue;
    bool isNumber = false;
    const qlonglong number = text->toLongLong(&isNumber);
    return isNumber ? number != 0 : defaultValue;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const KeyLine found = locate(section, key);
    if (found.line >= 0) {
        // The key keeps its spelling in the file; only the value changes.
        m_lines[found.line] = *keyName(m_lines[found.line]) + u'=' + value;
        return;
    }
    const QString line = key + u'=' + value;
    if (found.sectionStart >= 0) {
        m_lines.insert(found.sectionEnd, line);
    } else {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
    }
}

void IniFile::setBool(const QString& section, const QString& key, bool value) {
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::save() const {
    QString text;
    for (const QString& line : m_lines)
        text += line + m_lineEnd;
    const QByteArray bytes = m_big5 ? Big5Text::encode(text) : text.toUtf8();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入設定檔 %1：%2").arg(m_path, file.errorString()).toStdString());
}
