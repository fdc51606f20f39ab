/*
 * Loads a settings file into three parallel lists (each line's text, its original bytes and its
 * line end), then edits and writes it from them. The constructor settles encoding and line end
 * before it splits the bytes. Lookups and changes share one scan that finds the section and key. A
 * changed or inserted line has no original bytes, so saving encodes those lines from their text
 * and copies the others. The lists must keep the same length and order.
 */
#include "platform/sys/IniFile.h"

#include "platform/sys/Big5Text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <stdexcept>

namespace {

// Spaces outside and inside the brackets are dropped: " [ Serial ] " gives "Serial".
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
    // Turns away a line without "=" and one that begins with it, so a returned key is never empty.
    if (equals <= 0 || isComment(trimmed))
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

QString valueOf(const QString& line) {
    // Splits at the first "=", so "a = b=c" gives "b=c". Callers pass lines in which keyName()
    // found a key.
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

bool isUtf8(const QByteArray& bytes) {
    // Stateless: the file ends here, so a character cut off at its end is an error, not bytes
    // the decoder waits for.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes); // the decoder reports errors once it has run
    return !utf8.hasError();
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path)) {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_existed = true;
    QByteArray bytes = file.readAll();
    m_byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    if (m_byteOrderMark)
        bytes.remove(0, 3);
    // Windows tools save the file in the ANSI code page; a byte-order mark says UTF-8 for sure.
    m_big5 = !m_byteOrderMark && !isUtf8(bytes);
    // Lines added later end in CRLF unless the file has line feeds and not one CRLF pair; a mixed
    // file therefore gets CRLF.
    if (!bytes.contains("\r\n") && bytes.contains('\n'))
        m_lineEnd = QByteArrayLiteral("\n");

    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        // For "a\r\n" at start 0, end is 2, contentEnd 1 and next 3: the text is "a" and its line
        // end "\r\n".
        const qsizetype contentEnd = end > start && bytes.at(end - 1) == '\r' ? end - 1 : end;
        const QByteArray line = bytes.mid(start, contentEnd - start);
        m_lines.append(m_big5 ? Big5Text::decode(line) : QString::fromUtf8(line));
        m_bytes.append(line);
        m_ends.append(bytes.mid(contentEnd, next - contentEnd));
        start = next;
    }
}

IniFile::KeyLine IniFile::locate(const QString& section, const QString& key) const {
    KeyLine found{-1, -1, -1};
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (const auto name = sectionName(m_lines[i])) {
            // Any header after the wanted one ends the scan, even one repeating the same name, so
            // keys in a second section of that name are not found.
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
        // Comments and blank lines do not move this mark, so a new key goes right after the last
        // key and ahead of the blank lines before the next section.
        found.sectionEnd = i + 1;
        // Of duplicate keys the first counts, for reading and for replacing. The scan still runs
        // on, because sectionEnd must be known.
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
        // The key keeps its spelling in the file and its line end; only the value changes.
        m_lines[found.line] = *keyName(m_lines[found.line]) + u'=' + value;
        // save() prefers the original bytes, so they must go or the old value would be written
        // back.
        m_bytes[found.line].reset();
        return;
    }
    const QString line = key + u'=' + value;
    if (found.sectionStart >= 0) {
        insertLine(found.sectionEnd, line);
    } else {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), u'[' + section + u']');
        insertLine(m_lines.size(), line);
    }
}

// Inserts into all three lists at the same index; save() reads them side by side, and a gap would
// pair lines with the wrong bytes.
void IniFile::insertLine(qsizetype index, const QString& text) {
    m_lines.insert(index, text);
    m_bytes.insert(index, std::nullopt);
    m_ends.insert(index, m_lineEnd);
}

// Keeps to the encoding found at load, so new lines do not mix UTF-8 into a Big5 file.
QByteArray IniFile::encoded(const QString& text) const {
    return m_big5 ? Big5Text::encode(text) : text.toUtf8();
}

void IniFile::setBool(const QString& section, const QString& key, bool value) {
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::save() const {
    // The mark was cut off before the lines were split, so it is put back here.
    QByteArray bytes = m_byteOrderMark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        bytes += m_bytes[i] ? *m_bytes[i] : encoded(m_lines[i]);
        // The file's last line may have had no end, or a carriage return alone, which ends no
        // line when the file is read; a line added after it needs an end of its own.
        bytes += m_ends[i];
        if (!m_ends[i].endsWith('\n') && i + 1 < m_lines.size())
            bytes += m_lineEnd;
    }
    QSaveFile file(m_path);
    // The old file is replaced only by commit(); a failed open or a short write leaves it as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入設定檔 %1：%2").arg(m_path, file.errorString()).toStdString());
}
