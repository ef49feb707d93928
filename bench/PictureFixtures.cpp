#include "bench/PictureFixtures.h"

#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace vorn::bench {
namespace {

namespace fs = std::filesystem;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string pngOfSize(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.35, 0.55, 0.30);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.85, 0.80, 0.55);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace

bool writePng(const std::string& path, int width, int height) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream file(path, std::ios::binary);
        file << pngOfSize(width, height);
        ::_exit(file ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool copyFixtures(const std::string& source, const std::string& target) {
    std::error_code error;
    fs::remove_all(target, error);
    error.clear();
    fs::copy(source, target, fs::copy_options::recursive, error);
    return !error;
}

void replaceEveryPicture(const std::string& fixtures, const std::string& picture) {
    for (const auto& entry : fs::directory_iterator(fs::path(fixtures) / "pictures")) {
        if (entry.is_regular_file()) {
            fs::copy_file(picture, entry.path(), fs::copy_options::overwrite_existing);
        }
    }
}

bool copyApplicationWithLargePictures(const std::string& source, const std::string& target,
                                      const std::string& picture) {
    std::error_code error;
    fs::remove_all(target, error);
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        return false;
    }
    for (auto entry = fs::recursive_directory_iterator(target, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const std::string extension = entry->path().extension().string();
        if (entry->is_regular_file() && !entry->is_symlink() &&
            (extension == ".png" || extension == ".jpg" || extension == ".jpeg")) {
            fs::copy_file(picture, entry->path(), fs::copy_options::overwrite_existing, error);
        }
    }
    return !error;
}

std::vector<std::string> picturesAskedFor(const std::string& serverLog) {
    const std::regex picture("^GET /Vornia/pictures/([^ ?/]+)");
    std::set<std::string> names;
    std::ifstream log(serverLog);
    for (std::string line; std::getline(log, line);) {
        std::smatch match;
        if (std::regex_search(line, match, picture)) {
            names.insert(match[1]);
        }
    }
    return {names.begin(), names.end()};
}

int writePicturesAtAskedSizes(const std::string& fixtures, const std::vector<std::string>& names) {
    const std::regex sized(".*_r([0-9]+)x([0-9]+)\\.[a-z]+");
    int written = 0;
    for (const std::string& name : names) {
        std::smatch match;
        if (!std::regex_match(name, match, sized)) {
            continue;
        }
        const int width = std::stoi(match[1]);
        const int height = std::stoi(match[2]);
        if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
            continue;
        }
        written += writePng((fs::path(fixtures) / "pictures" / name).string(), width, height) ? 1 : 0;
    }
    return written;
}

}  // namespace vorn::bench
