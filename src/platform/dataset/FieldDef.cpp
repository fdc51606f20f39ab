/*
 * Builds field definitions; text() uses the general constructor, then sets the width and its unit.
 */
#include "platform/dataset/FieldDef.h"

FieldDef::FieldDef(QString name, FieldType type, QString title)
    : m_name(std::move(name))
    , m_title(std::move(title))
    , m_type(type) {}

FieldDef FieldDef::text(QString name, int width, TextWidthUnit unit, QString title) {
    FieldDef def(std::move(name), FieldType::Text, std::move(title));
    def.m_width = width;
    def.m_widthUnit = unit;
    return def;
}
