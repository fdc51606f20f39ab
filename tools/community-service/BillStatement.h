#pragma once

#include "AccountDirectory.h"
#include "BillTarget.h"
#include "DiscountBook.h"

#include <string>
#include <vector>

// The fields of a bill reply after its status: thirteen display lines, the numbers the counter
// computes with, the month choices, the receipt notes and rules, and the household's keys.
class BillStatement {
public:
    struct Inputs {
        AccountDirectory::Community community;
        AccountDirectory::Account clerk;
        BillTarget target;
        std::vector<DiscountBook::Rule> rules;
        int proposedMonths = 1;
        double monthDiscount = 0;
    };

    static std::vector<std::string> fields(const Inputs& inputs);

private:
    static std::string monthChoices(int firstMonth);
    static std::string ruleList(const std::vector<DiscountBook::Rule>& rules);
};
