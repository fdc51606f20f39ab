#pragma once

#include "platform/dataset/IndexDef.h"

#include <vector>

// The index definitions of a table, found by name ignoring letter case.
class IndexDefs {
public:
    // Field lists are names separated by ";".
    void Add(const QString& name, const QString& fields, const QString& descendingFields = {});
    const IndexDef* Find(const QString& name) const;
    bool Contains(const QString& name) const { return Find(name) != nullptr; }
    qsizetype Count() const { return qsizetype(m_defs.size()); }
    const IndexDef& At(qsizetype index) const { return m_defs[std::size_t(index)]; }
    void Clear() { m_defs.clear(); }

    static QStringList splitFieldNames(const QString& fields);

private:
    std::vector<IndexDef> m_defs;
};
