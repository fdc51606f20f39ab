#pragma once

#include "platform/dataset/FieldValue.h"

class FieldDef;

// Turns a value into what a field stores: a whole number within the field's range, a real, a flag,
// a date-time, or a text cut to the field's width without splitting a character. The empty text
// stores null. A value that does not fit raises DataSetError naming the field.
class FieldConversion {
public:
    static FieldValue fit(const FieldDef& def, const FieldValue& value);
    // The value a field would hold for a key, without cutting texts (for look-ups).
    static FieldValue fitKey(const FieldDef& def, const FieldValue& value);

private:
    static FieldValue convert(const FieldDef& def, const FieldValue& value, bool cutText);
};
