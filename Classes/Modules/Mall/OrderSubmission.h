// What the order form checks, asks and sends, apart from its screen: the consignee checks, the price
// check's reply, the fifteen parameters of the order save and the reading of its reply.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Classes/Modules/Mall/Money.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Platform/Foundation/Value.h"

namespace vorn::mall {

struct Consignee {
    std::string name;
    std::string mobile;
    std::string postCode;  // may be empty
    std::string address;
};

// The message of the first check the consignee fails, in the order the form checks; none when all pass.
std::optional<std::string> consigneeProblem(const Consignee& consignee);

// The product ids of the lines joined by ",", as the price check sends them.
std::string productIdsOf(const std::vector<VornCartItem>& lines);

// The price check's reply: the server's price of each product it still sells.
struct PriceReply {
    // Product id, price as the server gave it: a price that cannot be counted stays so, and refuses the
    // order, rather than being read as some amount.
    std::vector<std::pair<std::string, double>> prices;
    // The lines whose product the reply does not list, in the order of the lines.
    std::vector<VornCartItem> vanished(const std::vector<VornCartItem>& lines) const;
    // The lines with the server's prices.
    std::vector<VornCartItem> repriced(std::vector<VornCartItem> lines) const;
};
// None when the reply is not a list (nothing at all is a failed check, not "every product is gone").
std::optional<PriceReply> readPriceReply(const platform::Dictionary& reply);

// The order save's parameters; a message instead when a line holds a value that cannot be sent in a
// comma-joined list, or when the lines cannot be ordered (`orderRefusal`).
using OrderParameters = std::variant<platform::Dictionary, std::string>;
OrderParameters orderSaveParameters(const std::vector<VornCartItem>& lines, const Consignee& consignee,
                                    const std::string& projectId, const std::string& memberId, bool payNow);

struct SaveOutcome {
    bool saved = false;
    std::string orderNo;
    std::string failureText;  // the server's reason; may be empty
};
SaveOutcome readSaveReply(const platform::Dictionary& reply);

}  // namespace vorn::mall
