// The floor of the application's start: only what no start can skip — reading and parsing the same
// description files and opening the same database tables — and then exit.
#include <iostream>

#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Platform/Foundation/Environment.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench_startup_floor APP_DIR DATA_DIR\n";
        return 2;
    }
    vorn::platform::Environment::configure(argv[1], argv[2]);
    const auto project = vorn::VornProjectInfoParser::parseProjectInfo();
    const auto data = vorn::VornProjectInfoParser::parseDataInfo();
    vorn::VornProjectInfoParser::parsePasswordInfo();
    vorn::openLocalTables();
    return project && data ? 0 : 1;
}
