#pragma once

class MemoryTable;
class ServiceReply;

// Fills a table from a reply whose field 1 is a JSON array of objects: one record per object, in
// the array's order, its first `count` fields (in declared order) set from the members of the
// same names read as text; an empty or "null" member leaves the field empty. The table is
// emptied, or created, first; its before-store hook rests meanwhile. A reply of the status field
// alone changes nothing. Throws std::runtime_error when the text is no array of objects, a
// member is missing or a value does not fit its field; records stored before then stay.
void FillFromJsonArray(const ServiceReply& reply, MemoryTable& table, int count);
