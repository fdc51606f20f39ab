/*
 * Defines the tables behind the service in a single script. Companies own communities and
 * accounts, and account_communities links the two in a set order. A household is keyed by its
 * address node, and bills and payments point to that household. The REFERENCES clauses take effect
 * because SqliteDatabase switches foreign_keys on for its connection; rows must therefore be
 * inserted from the owner down, for example company, community, address node and building, then
 * household.
 */
#include "StoreSchema.h"

#include "SqliteDatabase.h"

// Meant for a file without these tables: there is no IF NOT EXISTS, so a second run throws at
// companies. Unless the caller opens a transaction, each CREATE TABLE commits by itself, and an
// error midway leaves the earlier tables in place.
void StoreSchema::create(SqliteDatabase& database) {
    // Several rules live only in these constraints. A login is unique within a company, so two
    // companies may both have "admin". parent_id has no REFERENCES because level-1 nodes store 0,
    // which need not be a node. Columns such as start_month and discount may be NULL, as payments
    // holds both kinds. other_fee_payment_items keeps its own fee, so a later price change leaves
    // old payments alone, and its key admits an item once per payment. The same place and check
    // time cannot be recorded twice in a community.
    database.runScript(R"sql(
CREATE TABLE companies (
    id INTEGER PRIMARY KEY,
    business_no TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL);
CREATE TABLE communities (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    code TEXT NOT NULL,
    name TEXT NOT NULL,
    overdue_discount INTEGER NOT NULL DEFAULT 0,
    receipt_notes TEXT NOT NULL DEFAULT '',
    last_print_no INTEGER NOT NULL DEFAULT 0);
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    company_id INTEGER NOT NULL REFERENCES companies(id),
    login TEXT NOT NULL,
    display_name TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    UNIQUE (company_id, login));
CREATE TABLE account_communities (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    community_id INTEGER NOT NULL REFERENCES communities(id),
    position INTEGER NOT NULL,
    PRIMARY KEY (account_id, community_id));
-- The address tree: level-1 nodes have parent 0; a household lives at a leaf.
CREATE TABLE address_nodes (
    id INTEGER PRIMARY KEY,
    community_id INTEGER NOT NULL REFERENCES communities(id),
    parent_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    position INTEGER NOT NULL);
CREATE TABLE buildings (
    id INTEGER PRIMARY KEY,
    community_id INTEGER NOT NULL REFERENCES communities(id),
    name TEXT NOT NULL,
    position INTEGER NOT NULL);
CREATE TABLE households (
    address_id INTEGER PRIMARY KEY REFERENCES address_nodes(id),
    community_id INTEGER NOT NULL REFERENCES communities(id),
    building_id INTEGER NOT NULL REFERENCES buildings(id),
    unit_name TEXT NOT NULL,
    resident TEXT NOT NULL,
    full_address TEXT NOT NULL,
    area REAL NOT NULL,
    monthly_fee REAL NOT NULL,
    monthly_other REAL NOT NULL,
    adjustment_note TEXT NOT NULL,
    parking TEXT NOT NULL,
    motorcycle TEXT NOT NULL,
    paid_through INTEGER NOT NULL);
CREATE TABLE bills (
    id INTEGER PRIMARY KEY,
    address_id INTEGER NOT NULL REFERENCES households(address_id),
    barcode TEXT NOT NULL UNIQUE,
    start_month INTEGER NOT NULL,
    end_month INTEGER NOT NULL);
CREATE TABLE month_discounts (
    community_id INTEGER NOT NULL REFERENCES communities(id),
    month INTEGER NOT NULL,
    amount REAL NOT NULL,
    PRIMARY KEY (community_id, month));
CREATE TABLE discount_rules (
    id INTEGER PRIMARY KEY,
    community_id INTEGER NOT NULL REFERENCES communities(id),
    months INTEGER NOT NULL,
    rate REAL NOT NULL,
    kind INTEGER NOT NULL);
CREATE TABLE other_fee_items (
    id INTEGER PRIMARY KEY,
    community_id INTEGER NOT NULL REFERENCES communities(id),
    item TEXT NOT NULL,
    fee INTEGER NOT NULL);
CREATE TABLE payments (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('fee', 'other')),
    community_id INTEGER NOT NULL REFERENCES communities(id),
    address_id INTEGER NOT NULL REFERENCES households(address_id),
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    pay_type INTEGER NOT NULL,
    barcode TEXT,
    start_month INTEGER,
    months INTEGER,
    previous_paid_through INTEGER,
    discount REAL,
    discount_kind INTEGER,
    coupon INTEGER,
    elec INTEGER,
    water INTEGER,
    parking INTEGER,
    month_discount REAL,
    amount INTEGER NOT NULL,
    remark TEXT,
    pay_date TEXT,
    posted_at TEXT NOT NULL,
    cancelled_at TEXT,
    print_no TEXT);
CREATE TABLE other_fee_payment_items (
    payment_id INTEGER NOT NULL REFERENCES payments(id),
    item_id INTEGER NOT NULL REFERENCES other_fee_items(id),
    fee INTEGER NOT NULL,
    PRIMARY KEY (payment_id, item_id));
CREATE TABLE door_notices (
    id INTEGER PRIMARY KEY,
    community_id INTEGER NOT NULL REFERENCES communities(id),
    user_id INTEGER NOT NULL,
    card_no TEXT NOT NULL,
    user_name TEXT NOT NULL,
    voice_kind INTEGER NOT NULL,
    user_pwd TEXT NOT NULL,
    notify1 INTEGER NOT NULL,
    notify2 INTEGER NOT NULL,
    notify3 INTEGER NOT NULL,
    delivered_at TEXT);
CREATE TABLE patrol_records (
    id INTEGER PRIMARY KEY,
    community_id INTEGER NOT NULL REFERENCES communities(id),
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    place_id INTEGER NOT NULL,
    check_time TEXT NOT NULL,
    uploaded_at TEXT NOT NULL,
    UNIQUE (community_id, place_id, check_time));
CREATE TABLE update_files (
    name TEXT PRIMARY KEY,
    is_program INTEGER NOT NULL,
    modified TEXT NOT NULL,
    content BLOB NOT NULL);
)sql");
}
