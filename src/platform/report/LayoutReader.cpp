/*
 * Turns a JSON layout into a ReportLayout. fromFile loads the bytes and hands them to fromJson,
 * which reads the page settings first, then the bands with their objects, then the objects placed
 * on the page itself. The page font must come before the objects, because they fall back to it.
 * Sizes, positions, kinds and object names are required, while most other values have defaults;
 * origin and owner travel down through the helpers to name the file and the item in an error.
 */
#include "platform/report/LayoutReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& origin, const QString& what) {
    throw std::runtime_error(QStringLiteral("版面檔 %1：%2").arg(origin, what).toStdString());
}

// A missing key and a value of another type fail alike: "12" in quotes is no number here.
double number(const QJsonObject& json, const char* key, const QString& origin,
              const QString& owner) {
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isDouble())
        fail(origin, QStringLiteral("%1 缺少數值 %2").arg(owner, QLatin1String(key)));
    return value.toDouble();
}

// Family and size are inherited one by one from the fallback, but bold is not: a font object
// without "bold" is regular even when the page font is bold. A size that is not whole, such as
// 12.5, also takes the fallback's, since toInt accepts whole numbers only.
ReportFont readFont(const QJsonValue& value, const ReportFont& fallback) {
    if (!value.isObject())
        return fallback;
    const QJsonObject json = value.toObject();
    ReportFont font;
    font.family = json.value(QLatin1String("family")).toString(fallback.family);
    font.pixelHeight = json.value(QLatin1String("size")).toInt(fallback.pixelHeight);
    font.bold = json.value(QLatin1String("bold")).toBool(false);
    return font;
}

ReportObjectKind readKind(const QString& kind, const QString& origin, const QString& owner) {
    static const QHash<QString, ReportObjectKind> kinds{
        {QStringLiteral("text"), ReportObjectKind::Text},
        {QStringLiteral("rectangle"), ReportObjectKind::Rectangle},
        {QStringLiteral("line"), ReportObjectKind::Line},
        {QStringLiteral("barcode"), ReportObjectKind::Barcode},
        {QStringLiteral("picture"), ReportObjectKind::Picture}};
    // Matching is exact, upper and lower case included; a missing kind arrives empty and fails.
    const auto found = kinds.constFind(kind);
    if (found == kinds.constEnd())
        fail(origin, QStringLiteral("%1 的種類 \"%2\" 不明").arg(owner, kind));
    return *found;
}

// A missing or non-string value arrives here as an empty text and means left; a misspelt one fails
// instead of passing as left.
ReportAlign readAlign(const QString& align, const QString& origin, const QString& owner) {
    if (align.isEmpty() || align == QLatin1String("left"))
        return ReportAlign::Left;
    if (align == QLatin1String("center"))
        return ReportAlign::Center;
    if (align == QLatin1String("right"))
        return ReportAlign::Right;
    fail(origin, QStringLiteral("%1 的對齊 \"%2\" 不明").arg(owner, align));
}

QList<ReportObject> readObjects(const QJsonValue& value, const ReportFont& pageFont,
                                const QString& origin) {
    QList<ReportObject> objects;
    // A missing list gives an empty array, hence no objects and no error.
    const QJsonArray array = value.toArray();
    for (qsizetype index = 0; index < array.size(); ++index) {
        // An entry that is not an object reads as an empty one and fails below for want of a name.
        const QJsonObject json = array.at(index).toObject();
        ReportObject object;
        object.name = json.value(QLatin1String("name")).toString();
        // An object without a name is reported by its position, counted from 1: the entry at index
        // 0 is 第 1 個物件.
        const QString owner =
            object.name.isEmpty() ? QStringLiteral("第 %1 個物件").arg(index + 1) : object.name;
        if (object.name.isEmpty())
            fail(origin, owner + QStringLiteral(" 沒有名稱"));
        object.kind = readKind(json.value(QLatin1String("kind")).toString(), origin, owner);
        object.bounds =
            QRectF(number(json, "left", origin, owner), number(json, "top", origin, owner),
                   number(json, "width", origin, owner), number(json, "height", origin, owner));
        object.font = readFont(json.value(QLatin1String("font")), pageFont);
        object.align = readAlign(json.value(QLatin1String("align")).toString(), origin, owner);
        // The key's presence decides, even with an empty value: "template" marks the text as one
        // that reads fields and wins over "text".
        if (json.contains(QLatin1String("template"))) {
            object.text = json.value(QLatin1String("template")).toString();
            object.readsFields = true;
        } else {
            object.text = json.value(QLatin1String("text")).toString();
        }
        object.visible = json.value(QLatin1String("visible")).toBool(true);
        object.dotted = json.value(QLatin1String("style")).toString() == QLatin1String("dotted");
        objects.append(object);
    }
    return objects;
}

// Unlike an alignment, a missing kind has no default and fails.
ReportBandKind readBandKind(const QString& kind, const QString& origin, const QString& owner) {
    if (kind == QLatin1String("masterData"))
        return ReportBandKind::MasterData;
    if (kind == QLatin1String("pageFooter"))
        return ReportBandKind::PageFooter;
    fail(origin, QStringLiteral("帶區 %1 的種類 \"%2\" 不明").arg(owner, kind));
}

} // namespace

ReportLayout LayoutReader::fromJson(const QByteArray& json, const QString& origin) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        fail(origin, QStringLiteral("第 %1 字元：%2").arg(error.offset).arg(error.errorString()));
    if (!document.isObject())
        fail(origin, QStringLiteral("內容不是物件"));
    const QJsonObject root = document.object();

    ReportLayout layout;
    layout.name = root.value(QLatin1String("name")).toString();
    // Reads as 0 when missing.
    layout.paperSizeCode = root.value(QLatin1String("paperSize")).toInt();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    const QString pageOwner = QStringLiteral("頁面");
    layout.pageSizeMillimetres =
        QSizeF(number(page, "width", origin, pageOwner), number(page, "height", origin, pageOwner));
    // isEmpty holds when either side is 0 or less, so 210 by 0 is refused too.
    if (layout.pageSizeMillimetres.isEmpty())
        fail(origin, QStringLiteral("頁面大小必須大於 0"));
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    // Each margin left out counts as 0.
    layout.marginsMillimetres = QMarginsF(margins.value(QLatin1String("left")).toDouble(),
                                          margins.value(QLatin1String("top")).toDouble(),
                                          margins.value(QLatin1String("right")).toDouble(),
                                          margins.value(QLatin1String("bottom")).toDouble());
    layout.pageFont = readFont(page.value(QLatin1String("font")), ReportFont{});

    const QJsonArray bands = root.value(QLatin1String("bands")).toArray();
    for (const QJsonValue& bandValue : bands) {
        const QJsonObject bandJson = bandValue.toObject();
        ReportBand band;
        band.name = bandJson.value(QLatin1String("name")).toString();
        band.kind =
            readBandKind(bandJson.value(QLatin1String("kind")).toString(), origin, band.name);
        band.size = QSizeF(number(bandJson, "width", origin, band.name),
                           number(bandJson, "height", origin, band.name));
        band.objects =
            readObjects(bandJson.value(QLatin1String("objects")), layout.pageFont, origin);
        layout.bands.append(band);
    }
    layout.pageObjects = readObjects(root.value(QLatin1String("objects")), layout.pageFont, origin);
    return layout;
}

ReportLayout LayoutReader::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    // The path serves as the origin, so errors name the file.
    return fromJson(file.readAll(), path);
}
