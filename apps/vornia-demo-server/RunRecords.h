// What the application writes during a demo run (members, posts, orders, forms, draws...) is kept by a
// "run record" of its own, so that the next read shows it. Each record answers the actions it owns and
// leaves every other action to the fixture files.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/ActionFixtures.h"

namespace vorn::demo {

struct ActionRequest {
    std::string action;
    QueryParameters parameters;
    // The fixture that would answer this request, parsed (with the server's address filled in); null when
    // the action has none. A record that extends a fixture (a list plus what was posted) starts from it.
    std::function<platform::Dictionary()> fixture;

    // The first value of the parameter, or "" when the request does not carry it.
    std::string value(const std::string& name) const;
};

struct RunRecordsSetup {
    std::string fixturesFolder;
    std::function<std::string()> serverBase;  // "http://127.0.0.1:<port>", known once the server listens
};

class RunRecord {
  public:
    virtual ~RunRecord() = default;

    // The reply when this record owns the request; none leaves it to the next record and then the
    // fixtures. Called from the server's worker threads: a record guards its own state.
    virtual std::optional<platform::Dictionary> answer(const ActionRequest& request) = 0;
};

// The list under `key` of the fixture file `name` (with the server's address filled in); null when the
// file cannot be read or holds no such list.
platform::Dictionary fixtureList(const RunRecordsSetup& setup, const std::string& name,
                                 const std::string& key);

// Every record of the demo server, in the order they are asked.
std::vector<std::unique_ptr<RunRecord>> makeRunRecords(const RunRecordsSetup& setup);

}  // namespace vorn::demo
