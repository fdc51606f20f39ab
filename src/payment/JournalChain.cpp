#include "payment/JournalChain.h"

#include <QCryptographicHash>

QString JournalChain::linkHash(const QString& previousHash, int64_t sequence,
                               const QStringList& content) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto add = [&hash](const QString& field) {
        const QByteArray bytes = field.toUtf8();
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    };
    add(previousHash);
    add(QString::number(sequence));
    for (const QString& field : content)
        add(field);
    return QString::fromLatin1(hash.result().toHex());
}
