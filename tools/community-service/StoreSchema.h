#pragma once

class SqliteDatabase;

// The tables of the service's data file.
class StoreSchema {
public:
    static void create(SqliteDatabase& database);
};
