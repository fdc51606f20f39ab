/*
 * Fills a new database with a demo company, two communities and the accounts, discounts, fee items
 * and notices that go with them. The constant seeds describe each community, and seedCommunity
 * expands them into an address tree, buildings, households and one bill per household. Months are
 * reckoned from the day of seeding, so arrears look current then and grow as time passes.
 * Communities must be inserted first, because the later rows refer to the ids they return. No
 * transaction is opened here; the caller wraps the whole run in one.
 */
#include "DemoData.h"

#include "MonthNumber.h"
#include "PasswordHasher.h"
#include "SqliteDatabase.h"
#include "UpdateFileStore.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

namespace {

// The seeds below fill these fields by position, so a new field in the middle would shift the
// values after it.
struct HouseholdSeed {
    const char* resident;
    double area;
    double monthlyOther;
    const char* adjustmentNote;
    const char* parking;
    const char* motorcycle;
    // Months still due before this one (0: paid through last month; −2: paid two months ahead).
    int monthsBehind;
};

// numbers and buildings run in parallel: entry n of both describes the same house. households must
// hold numbers times floors entries, listed floor by floor within each house, since seedCommunity
// indexes it without checking.
struct CommunitySeed {
    const char* code;
    const char* name;
    bool overdueDiscount;
    const char* notes;
    const char* street;
    std::vector<const char*> numbers;
    std::vector<const char*> buildings;
    std::vector<const char*> floors;
    const char* district;
    double feePerArea;
    std::vector<HouseholdSeed> households;
};

// The id belongs to the latest insert on this connection, so it must be read before anything else
// is inserted.
std::int64_t insert(SqliteDatabase& database, const std::string& sql, auto... values) {
    database.run(sql, values...);
    return database.lastInsertId();
}

// Builds a tree of street, house number and floor. The floor node is the address a household and
// its bill are tied to, so parents must be inserted before their children to have an id to point
// at.
std::int64_t seedCommunity(SqliteDatabase& database, std::int64_t companyId,
                           const CommunitySeed& seed, int currentMonth) {
    const std::int64_t communityId =
        insert(database,
               "INSERT INTO communities (company_id, code, name, overdue_discount, receipt_notes) "
               "VALUES (?1, ?2, ?3, ?4, ?5)",
               companyId, seed.code, seed.name, seed.overdueDiscount ? 1 : 0, seed.notes);
    // Parent 0 marks the top of the tree.
    const std::int64_t streetId = insert(database,
                                         "INSERT INTO address_nodes (community_id, parent_id, "
                                         "name, position) VALUES (?1, 0, ?2, 1)",
                                         communityId, seed.street);
    // Runs on across houses instead of restarting: with three floors, the first floor of the
    // second house is entry 3.
    std::size_t household = 0;
    for (std::size_t n = 0; n < seed.numbers.size(); ++n) {
        const std::int64_t numberId =
            insert(database,
                   "INSERT INTO address_nodes (community_id, parent_id, "
                   "name, position) VALUES (?1, ?2, ?3, ?4)",
                   communityId, streetId, seed.numbers[n], static_cast<int>(n));
        // Buildings form a second way to the same units, next to the address tree, and use the
        // same position as the house number.
        const std::int64_t buildingId = insert(
            database, "INSERT INTO buildings (community_id, name, position) VALUES (?1, ?2, ?3)",
            communityId, seed.buildings[n], static_cast<int>(n));
        for (std::size_t f = 0; f < seed.floors.size(); ++f, ++household) {
            const HouseholdSeed& h = seed.households[household];
            const std::int64_t addressId =
                insert(database,
                       "INSERT INTO address_nodes (community_id, parent_id, name, position) "
                       "VALUES (?1, ?2, ?3, ?4)",
                       communityId, numberId, seed.floors[f], static_cast<int>(f));
            // The district appears only in this full text; the tree itself starts at the street.
            const std::string address =
                std::string(seed.district) + seed.street + seed.numbers[n] + seed.floors[f];
            // With current month 100, 0 gives 99, 2 gives 97 and -2 gives 101.
            const int paidThrough = currentMonth - 1 - h.monthsBehind;
            // The monthly fee is area times rate with any fraction cut off: 32.5 at 50 gives 1625.
            // The extra monthly charge is stored apart from it.
            database.run(
                "INSERT INTO households (address_id, community_id, building_id, unit_name, "
                "resident, full_address, area, monthly_fee, monthly_other, adjustment_note, "
                "parking, motorcycle, paid_through) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                "?10, ?11, ?12, ?13)",
                addressId, communityId, buildingId, seed.floors[f], h.resident, address, h.area,
                static_cast<double>(static_cast<std::int64_t>(h.area * seed.feePerArea)),
                h.monthlyOther, h.adjustmentNote, h.parking, h.motorcycle, paidThrough);
            // The bill printed for this month: it covers every month due up to now; a household
            // that paid ahead holds last month's bill, already settled.
            const int billStart = std::min(paidThrough + 1, currentMonth);
            // In month 100, a household two months behind gets a bill from 98 to 100, three months
            // in all. One paid through 101 gets a bill ending at 99, which BillTarget refuses as
            // settled.
            const int billEnd = h.monthsBehind < 0 ? currentMonth - 1 : currentMonth;
            // Community code, three-digit household number counted from 1, then year and month of
            // the bill's end in the Republic of China calendar. For the first household of A and
            // January 2025, (2025 - 1911) * 100 + 1 = 11401 gives "A00111401", nine characters and
            // so within the ten BillTarget allows.
            const std::string barcode =
                QStringLiteral("%1%2%3")
                    .arg(QString::fromLatin1(seed.code))
                    .arg(household + 1, 3, 10, QLatin1Char('0'))
                    .arg((MonthNumber::year(billEnd) - 1911) * 100 + MonthNumber::month(billEnd), 5,
                         10, QLatin1Char('0'))
                    .toStdString();
            // For a household paid ahead the start computed above lies one month past the end; the
            // min pulls it back so the bill covers a single month.
            database.run("INSERT INTO bills (address_id, barcode, start_month, end_month) "
                         "VALUES (?1, ?2, ?3, ?4)",
                         addressId, barcode, std::min(billStart, billEnd), billEnd);
        }
    }
    return communityId;
}

// Four houses of three floors, matched by twelve households. The paid-ahead and overdue cases are
// spread among them, from two months ahead to five behind.
const CommunitySeed pineGarden{
    "A",
    "松園社區",
    true,
    "本收據經管理中心蓋章後生效。#13#10如有疑問請洽管理中心 (02)2881-0000。",
    "中正路",
    {"100號", "102號", "8號之1", "8號之2"},
    {"A棟", "B棟", "C棟", "D棟"},
    {"1樓", "2樓", "3樓"},
    "台北市士林區",
    50,
    {
        {"王志明", 32.5, 0, "", "B1-001", "M-001", 0},
        {"林淑芬", 28.0, 200, "汽車位清潔費每月200元，按月併收", "B1-002", "無", 1},
        {"陳建宏", 45.2, 0, "", "無", "M-003", 2},
        {"張雅婷", 30.8, 300, "機車位月租300元，按月併收", "無", "M-004", 0},
        {"李俊傑", 36.0, 0, "", "B1-005", "無", 3},
        {"黃美玲", 29.5, 0, "", "無", "無", -2},
        {"吳家豪", 41.3, 200, "汽車位清潔費每月200元，按月併收", "B1-007", "M-007", 1},
        {"劉怡君", 33.6, 0, "", "無", "無", 0},
        {"蔡宗翰", 38.4, 0, "", "B1-009", "M-009", 5},
        {"楊佩珊", 27.9, 0, "", "無", "M-010", 0},
        {"許文彬", 44.0, 200, "汽車位清潔費每月200元，按月併收", "B1-011", "無", 2},
        {"鄭惠美", 31.2, 0, "", "無", "無", -1},
    }};

// Two houses of five floors, matched by ten households, with the overdue switch off, the opposite
// of the other community.
const CommunitySeed lakeView{
    "B",
    "翠湖華廈",
    false,
    "請於每月十日前繳清管理費。#13#10逾期恕不給予預繳折扣。",
    "民生路二段",
    {"66號", "68號"},
    {"甲棟", "乙棟"},
    {"1樓", "2樓", "3樓", "4樓", "5樓"},
    "新北市板橋區",
    60,
    {
        {"謝明哲", 25.6, 0, "", "無", "M-101", 0},
        {"郭玉華", 34.1, 150, "公共電費分攤每月150元，按月併收", "P-12", "無", 1},
        {"洪志偉", 29.9, 0, "", "無", "無", 2},
        {"曾雅惠", 40.7, 0, "", "P-14", "M-104", 0},
        {"邱建國", 26.3, 0, "", "無", "無", 4},
        {"廖淑貞", 37.5, 150, "公共電費分攤每月150元，按月併收", "P-16", "M-106", 0},
        {"賴冠宇", 32.0, 0, "", "無", "無", 1},
        {"周雅芳", 28.8, 0, "", "P-18", "無", -3},
        {"葉俊宏", 43.6, 0, "", "無", "M-109", 0},
        {"蘇美華", 30.2, 0, "", "無", "無", 2},
    }};

} // namespace

// Expects the tables to exist and not to hold this data yet, since it inserts without looking for
// earlier rows.
void DemoData::seed(SqliteDatabase& database, const QDate& today) {
    const int currentMonth = MonthNumber::of(today);
    const std::int64_t companyId =
        insert(database, "INSERT INTO companies (business_no, name) VALUES (?1, ?2)", "24536871",
               "恆安物業管理股份有限公司");
    const std::int64_t pine = seedCommunity(database, companyId, pineGarden, currentMonth);
    const std::int64_t lake = seedCommunity(database, companyId, lakeView, currentMonth);

    // Only the hash of the password is stored. The order of the list becomes the position, which
    // is the order communitiesOf returns.
    const auto addAccount = [&](const char* login, const char* name, const char* password,
                                std::vector<std::int64_t> communities) {
        const std::int64_t id = insert(database,
                                       "INSERT INTO accounts (company_id, login, display_name, "
                                       "password_hash) VALUES (?1, ?2, ?3, ?4)",
                                       companyId, login, name, PasswordHasher::hash(password));
        for (std::size_t i = 0; i < communities.size(); ++i) {
            database.run("INSERT INTO account_communities (account_id, community_id, position) "
                         "VALUES (?1, ?2, ?3)",
                         id, communities[i], static_cast<int>(i));
        }
    };
    // The first account serves one community and the second serves both, so the same request for
    // the lake community is refused to one and allowed to the other.
    addAccount("counter", "林美玲", "demo1234", {pine});
    addAccount("manager", "陳志豪", "demo5678", {pine, lake});

    // Rates are factors, not percentages off: 0.95 leaves 95 percent of the price.
    for (const auto& [community, months, rate, kind] :
         std::array<std::tuple<std::int64_t, int, double, int>, 3>{
             {{pine, 6, 0.95, 1}, {pine, 12, 0.9167, 1}, {lake, 12, 0.9167, 2}}}) {
        database.run("INSERT INTO discount_rules (community_id, months, rate, kind) "
                     "VALUES (?1, ?2, ?3, ?4)",
                     community, months, rate, kind);
    }
    // Paying ahead: 50 dollars off each of the next three months in the pine garden.
    for (int month = currentMonth + 1; month <= currentMonth + 3; ++month) {
        database.run(
            "INSERT INTO month_discounts (community_id, month, amount) VALUES (?1, ?2, 50)", pine,
            month);
    }
    for (const auto& [community, item, fee] :
         std::array<std::tuple<std::int64_t, const char*, int>, 5>{{{pine, "磁扣工本費", 300},
                                                                    {pine, "遙控器", 1200},
                                                                    {pine, "裝潢清潔費", 2000},
                                                                    {lake, "大型垃圾清運", 500},
                                                                    {lake, "交誼廳租借", 800}}}) {
        database.run("INSERT INTO other_fee_items (community_id, item, fee) VALUES (?1, ?2, ?3)",
                     community, item, fee);
    }
    // Notices carry their own user id and name and have no address id, so changing a household
    // seed does not change its notice.
    struct NoticeSeed {
        std::int64_t community;
        int userId;
        const char* card;
        const char* name;
        int mail;
        int parcel;
        int unpaid;
    };
    for (const NoticeSeed& n :
         std::array<NoticeSeed, 4>{{{pine, 101, "3512004", "王志明", 1, 0, 0},
                                    {pine, 102, "3512077", "林淑芬", 0, 1, 1},
                                    {pine, 109, "3512311", "蔡宗翰", 0, 0, 1},
                                    {lake, 205, "7730145", "邱建國", 0, 1, 0}}}) {
        // The user_pwd value is derived from the user id, so it differs between users: 101 gives
        // 100000 + 707 = 100707. The three flags go into notify1 to notify3 in the order the
        // struct declares them.
        database.run("INSERT INTO door_notices (community_id, user_id, card_no, user_name, "
                     "voice_kind, user_pwd, notify1, notify2, notify3) "
                     "VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6, ?7, ?8)",
                     n.community, n.userId, n.card, n.name, std::to_string(100000 + n.userId * 7),
                     n.mail, n.parcel, n.unpaid);
    }

    // Placeholders dated long ago, so a real build is never offered an "update"; the demo can
    // load the real updater over them.
    UpdateFileStore files(database);
    // The flag tells the program file from its helper, as in putUpdateFile, and the names are what
    // a later load must match to take their place.
    files.put({"Kestrum.exe", true, "2018-01-01 09:00:00", "placeholder program file\n"});
    files.put({"CloseRun.exe", false, "2018-01-01 09:00:00", "placeholder updater\n"});
}
