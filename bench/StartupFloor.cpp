// The floor of the application's start: only what no start can skip, done as directly as possible. It
// is linked with the same libraries as the runtime (so the loader does the same work), reads and parses
// the same description files, opens the same database tables, makes the same start-up requests all at
// once with plain libcurl, decodes the pictures among the replies and the bundle's pictures once each
// (those of a list when one is given: the ones the runtime's start read), says it is ready on its error
// stream, and exits.
#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Shell/ProcessEntry.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Image.h"

namespace {

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Every address of the file (one a line) at once, on one multi handle; answers the bodies, or none when
// a request failed.
std::optional<std::vector<std::string>> fetchAll(const std::string& requestsFile) {
    std::vector<std::string> urls;
    std::ifstream file(requestsFile);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) {
            urls.push_back(line);
        }
    }
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    std::vector<EasyHandle> handles;
    std::vector<std::string> bodies(urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        CURL* easy = handles.emplace_back(curl_easy_init(), curl_easy_cleanup).get();
        curl_easy_setopt(easy, CURLOPT_URL, urls[i].c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
        curl_multi_add_handle(multi.get(), easy);
    }
    int running = 1;
    while (running > 0) {
        curl_multi_perform(multi.get(), &running);
        if (running > 0) {
            curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
    }
    bool allDone = true;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        allDone = allDone && message->data.result == CURLE_OK;
    }
    for (const EasyHandle& handle : handles) {
        curl_multi_remove_handle(multi.get(), handle.get());
    }
    return allDone ? std::optional(std::move(bodies)) : std::nullopt;
}

// The pictures among the replies (the start-up's downloaded pictures), decoded once each as the
// runtime decodes what it downloads.
void decodeDownloadedPictures(const std::vector<std::string>& bodies) {
    for (const std::string& body : bodies) {
        (void)vorn::platform::Image::fromData(body);
    }
}

// The pictures of the list file (one path a line), or without one every picture of the bundle's web
// folder, decoded once each.
bool decodePictures(const std::string& appFolder, const char* listFile) {
    std::vector<std::string> pictures;
    if (listFile != nullptr) {
        std::ifstream list(listFile);
        for (std::string line; std::getline(list, line);) {
            if (!line.empty()) {
                pictures.push_back(line);
            }
        }
    } else {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(appFolder + "/projectinfo.bundle/www")) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg")) {
                pictures.push_back(entry.path().string());
            }
        }
    }
    bool allDecoded = true;
    for (const std::string& picture : pictures) {
        allDecoded = vorn::platform::Image::fromFile(picture) != nullptr && allDecoded;
    }
    return allDecoded;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: bench_startup_floor APP_DIR DATA_DIR REQUESTS_FILE [PICTURE_LIST]\n";
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    vorn::platform::Environment::configure(argv[1], argv[2]);
    const auto project = vorn::VornProjectInfoParser::parseProjectInfo();
    const auto data = vorn::VornProjectInfoParser::parseDataInfo();
    vorn::VornProjectInfoParser::parsePasswordInfo();
    vorn::openLocalTables();
    const auto bodies = fetchAll(argv[3]);
    if (bodies) {
        decodeDownloadedPictures(*bodies);
    }
    const bool decoded = decodePictures(argv[1], argc == 5 ? argv[4] : nullptr);
    // The benchmark's clock stops at this line, as it stops at the runtime's readiness line, before
    // either program is torn down.
    std::cerr << "bench_startup_floor: ready" << std::endl;
    // The same program as the runtime's start, kept in the link so the loader maps the same libraries.
    volatile auto keepStart = &vorn::startApplication;
    (void)keepStart;
    return project && data && bodies && decoded ? 0 : 1;
}
