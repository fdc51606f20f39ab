/*
 * Turns each secret into the byte strings it could appear as, then searches buffers and files for
 * them. The constructor expands the secrets through formsOf once, into a flat pattern list.
 * scanBytes tries each pattern on one buffer, and scanFolder hands it one file after another. A
 * file that cannot be opened is a finding too, so an empty result means that no listed file was
 * skipped.
 */
#include "SecretScanner.h"

#include <QDirIterator>
#include <QFile>
#include <QUrl>
#include <cctype>
#include <stdexcept>

namespace {

// Works on UTF-16 code units, so a surrogate pair comes out as two units in order. No byte order
// mark is added, as it would tie a match to the start of a text.
QByteArray utf16(const QString& text, bool littleEndian) {
    QByteArray bytes;
    for (const QChar character : text) {
        const char high = static_cast<char>(character.unicode() >> 8);
        const char low = static_cast<char>(character.unicode() & 0xff);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// The base64 characters that come from the secret's bytes alone, when it starts offset bytes
// into a three-byte group: the groups it shares with other bytes are left out.
QByteArray base64Core(const QByteArray& secret, int offset) {
    // For 8 bytes at offset 1, 9 bytes are encoded into three whole groups; dropping the first
    // leaves 8 characters, which stand for the secret's last 6 bytes.
    const QByteArray encoded = (QByteArray(offset, '\0') + secret).toBase64();
    const qsizetype firstGroup = offset == 0 ? 0 : 1;
    const qsizetype wholeGroups = (offset + secret.size()) / 3;
    return encoded.mid(firstGroup * 4, (wholeGroups - firstGroup) * 4);
}

// The same escapes with lower-case hexadecimal digits; the secret's own letters stay as they are.
QByteArray withLowerCaseEscapes(QByteArray encoded) {
    // Steps 3 on from each percent sign, past the escape just changed.
    for (qsizetype at = encoded.indexOf('%'); at >= 0 && at + 2 < encoded.size();
         at = encoded.indexOf('%', at + 3)) {
        encoded[at + 1] =
            static_cast<char>(std::tolower(static_cast<unsigned char>(encoded[at + 1])));
        encoded[at + 2] =
            static_cast<char>(std::tolower(static_cast<unsigned char>(encoded[at + 2])));
    }
    return encoded;
}

} // namespace

QList<std::pair<QString, QList<QByteArray>>> SecretScanner::formsOf(const QString& secret) {
    const QByteArray utf8 = secret.toUtf8();
    QByteArray form = QUrl::toPercentEncoding(secret, "*");
    // A plus sign in the secret is already %2B here, so each + put in stands for a space.
    form.replace("%20", "+");
    const QByteArray url = QUrl::toPercentEncoding(secret);
    QList<QByteArray> base64;
    QList<QByteArray> base64Url;
    for (int offset = 0; offset < 3; ++offset) {
        base64 << base64Core(utf8, offset);
        base64Url << QByteArray(base64.back()).replace('+', '-').replace('/', '_');
    }
    QList<std::pair<QString, QList<QByteArray>>> forms{
        {QStringLiteral("UTF-8"), {utf8}},
        {QStringLiteral("UTF-16LE"), {utf16(secret, true)}},
        {QStringLiteral("UTF-16BE"), {utf16(secret, false)}},
        {QStringLiteral("base64"), base64 + base64Url}};
    // A secret of letters and digits alone reads the same percent-encoded.
    if (form != utf8)
        forms.insert(3, {QStringLiteral("percent-encoded"),
                         {form, url, withLowerCaseEscapes(form), withLowerCaseEscapes(url)}});
    return forms;
}

SecretScanner::SecretScanner(const QStringList& secrets) {
    for (const QString& secret : secrets) {
        // Eight bytes also leave two whole base64 groups or more at each offset; an empty pattern
        // would match any bytes.
        if (secret.toUtf8().size() < 8)
            throw std::invalid_argument("a secret to look for is too short to be rare");
        for (const auto& [form, encodings] : formsOf(secret))
            for (const QByteArray& bytes : encodings)
                m_patterns.append({secret, form, bytes});
    }
}

QList<SecretScanner::Finding> SecretScanner::scanBytes(const QByteArray& bytes,
                                                       const QString& where) const {
    QList<Finding> found;
    // Spellings of one form follow each other in the list, so comparing with the last finding is
    // enough to merge them.
    for (const Pattern& pattern : m_patterns) {
        if (!bytes.contains(pattern.bytes))
            continue;
        const Finding finding{where, pattern.form, pattern.secret};
        // One finding per form, however many of its spellings matched.
        if (found.isEmpty() || found.back().text() != finding.text())
            found << finding;
    }
    return found;
}

QList<SecretScanner::Finding> SecretScanner::scanFolder(const QString& folder) const {
    QList<Finding> found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found << Finding{path, QStringLiteral("unreadable file"), QString()};
            continue;
        }
        ++m_filesRead;
        // The file is searched as one buffer, so a match cannot be split between two reads.
        found << scanBytes(file.readAll(), path);
    }
    return found;
}
