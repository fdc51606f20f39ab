#pragma once

// The kinds of value a table field holds.
enum class FieldType {
    Int8,
    Int16,
    Int32,
    Int64,
    UInt8,
    UInt16,
    UInt32,
    UInt64,
    Float,
    Boolean,
    DateTime,
    Text,
};

// How the width of a text field is counted: bytes of the Big5 code page (two per Chinese
// character) where printed receipts need it, else characters.
enum class TextWidthUnit {
    Big5Bytes,
    Characters,
};
