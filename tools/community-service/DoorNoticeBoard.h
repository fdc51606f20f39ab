/*
 * Declares the store of door notices: a caller lists the pending ones of a community or fetches
 * one by id, then records its delivery.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

// Notices waiting to be written into the door controller: registered mail, parcels, unpaid fees.
class DoorNoticeBoard {
public:
    // readNotice fills this by position, so a field moved or added here needs the same change
    // there and in the column list.
    struct Notice {
        std::int64_t id = 0;
        std::int64_t communityId = 0;
        std::int64_t userId = 0;
        std::string cardNumber;
        std::string userName;
        std::int64_t voiceKind = 0;
        std::string userPassword;
        std::int64_t registeredMail = 0;
        std::int64_t parcel = 0;
        std::int64_t unpaidFees = 0;
        bool delivered = false;
    };

    explicit DoorNoticeBoard(SqliteDatabase& database);

    std::vector<Notice> pending(std::int64_t communityId) const;
    std::optional<Notice> notice(std::int64_t id) const;
    void markDelivered(std::int64_t id, const std::string& when);

private:
    SqliteDatabase& m_database;
};
