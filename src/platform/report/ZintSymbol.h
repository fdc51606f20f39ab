#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// A barcode or QR code encoded by libzint, as dark rectangles in modules.
class ZintSymbol {
public:
    // Code 39 without check character.
    static ZintSymbol code39(const QString& value);
    static ZintSymbol qrCode(const QString& value);

    bool isValid() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QList<QRectF>& modules() const { return m_modules; }
    QSizeF size() const { return m_size; }

private:
    static ZintSymbol encode(int symbology, const QString& value);

    QList<QRectF> m_modules;
    QSizeF m_size;
    QString m_error;
};
