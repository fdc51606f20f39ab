/*
 * Encodes a value with libzint and copies the result into plain rectangles measured in modules, so
 * callers never touch the library's own structures. Both public functions go through encode and
 * differ only in the symbology. Failure is not thrown: it leaves an error text, and an empty error
 * text is what marks a symbol as valid.
 */
#include "platform/report/ZintSymbol.h"

#include <memory>
#include <zint.h>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The vector output counts half-modules.
constexpr double kModulesPerVectorUnit = 0.5;

} // namespace

ZintSymbol ZintSymbol::code39(const QString& value) {
    return encode(BARCODE_CODE39, value);
}

ZintSymbol ZintSymbol::qrCode(const QString& value) {
    return encode(BARCODE_QRCODE, value);
}

ZintSymbol ZintSymbol::encode(int symbology, const QString& value) {
    ZintSymbol result;
    // Every failure path must set m_error, or the empty result would pass as valid.
    if (value.isEmpty()) {
        result.m_error = QStringLiteral("沒有條碼內容");
        return result;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.m_error = QStringLiteral("條碼元件無法建立");
        return result;
    }
    symbol->symbology = symbology;
    // For a QR code the same 0 lets libzint choose the version that holds the data.
    symbol->option_2 = 0; // Code 39 without its optional check character
    symbol->show_hrt = 0; // the readable value is drawn by the layout
    symbol->input_mode = UNICODE_MODE;
    const QByteArray data = value.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
        static_cast<int>(data.size()), 0);
    // Codes below ZINT_ERROR are warnings, and their symbol is still used.
    if (status >= ZINT_ERROR || !symbol->vector) {
        result.m_error = QStringLiteral("條碼「%1」無法編碼：%2")
                             .arg(value, QString::fromLocal8Bit(symbol->errtxt));
        return result;
    }
    result.m_size = QSizeF(symbol->vector->width * kModulesPerVectorUnit,
                           symbol->vector->height * kModulesPerVectorUnit);
    // The rectangles form a linked list owned by the symbol, so they are copied before it is
    // deleted. A bar at x 6 with width 2 becomes module 3 with width 1.
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next) {
        result.m_modules.append(
            QRectF(bar->x * kModulesPerVectorUnit, bar->y * kModulesPerVectorUnit,
                   bar->width * kModulesPerVectorUnit, bar->height * kModulesPerVectorUnit));
    }
    return result;
}
