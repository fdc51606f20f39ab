#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Looks for secrets in bytes and files, in every form a program might write them: UTF-8, UTF-16
// either way round, percent-encoded as a form or a URL does it, and base64 at any alignment.
class SecretScanner {
public:
    struct Finding {
        QString where; // a file's path, or the name given to scanned bytes
        QString form;  // "UTF-8", "UTF-16LE", "percent-encoded", "base64"...
        QString secret;

        QString text() const { return where + u' ' + form + QStringLiteral(" of ") + secret; }
    };

    // Each secret needs 8 bytes in UTF-8 at least, so that its forms are rare by chance.
    explicit SecretScanner(const QStringList& secrets);

    QList<Finding> scanBytes(const QByteArray& bytes, const QString& where) const;
    // Every file under folder, hidden ones too, following no links.
    QList<Finding> scanFolder(const QString& folder) const;
    // How many files the scans have read, to show that the scan saw something.
    int filesRead() const { return m_filesRead; }

    // The forms looked for, by name: each a list of byte strings any of which gives the secret
    // away.
    static QList<std::pair<QString, QList<QByteArray>>> formsOf(const QString& secret);

private:
    struct Pattern {
        QString secret;
        QString form;
        QByteArray bytes;
    };
    QList<Pattern> m_patterns;
    mutable int m_filesRead = 0;
};
