/*
 * Keeps named sort definitions in the order they were added and finds them by a linear search that
 * ignores letter case, so Add refuses "NAME" when "name" exists.
 */
#include "platform/dataset/IndexDefs.h"

#include "platform/dataset/DataSetError.h"

void IndexDefs::Add(const QString& name, const QString& fields, const QString& descendingFields) {
    if (name.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("索引必須有名稱"));
    if (Contains(name))
        throw DataSetError(QStringLiteral("索引 %1 已經存在").arg(name));
    m_defs.push_back({name, splitFieldNames(fields), splitFieldNames(descendingFields)});
}

const IndexDef* IndexDefs::Find(const QString& name) const {
    for (const IndexDef& def : m_defs)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

// Parts are trimmed and blank ones dropped: "A; ;B" gives A and B, and an empty text gives an
// empty list.
QStringList IndexDefs::splitFieldNames(const QString& fields) {
    QStringList names;
    for (const QString& part : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names.append(name);
    return names;
}
