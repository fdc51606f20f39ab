#pragma once

#include <string>
#include <vector>

// Pay-type codes the counter sends: 1 cash, 2 cheque, 3 transfer, 4 remittance, 5 credit card,
// 7 SmartPay, 8 bank deposit.
class PayTypes {
public:
    static const std::vector<std::string>& codes() {
        static const std::vector<std::string> all{"1", "2", "3", "4", "5", "7", "8"};
        return all;
    }
};
