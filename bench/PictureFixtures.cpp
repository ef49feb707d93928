/*
 * Draws pictures into files and puts them in place of those in copied fixtures or a copied
 * application. Fixtures are copied first, since copying empties the target; then either one
 * picture replaces all those in the copy's "pictures" folder, or the names found in a server's log
 * are drawn there at the size each name carries. Both writers do their drawing in a forked child
 * and learn from its exit status whether it worked.
 */
#include "bench/PictureFixtures.h"

#include <cairo.h>
#include <jpeglib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <vector>

namespace vorn::bench {
namespace {

namespace fs = std::filesystem;

// How much grain a photo-like picture has, and the JPEG quality it is written at: together they make a
// 4096 × 4096 picture of about 4.4 MB, as a phone's camera does.
constexpr int kPhotoGrain = 21;
constexpr int kPhotoQuality = 85;

// Cairo hands over the PNG in pieces, in order; `closure` is the string that pngOfSize passes
// along, and it must outlive the write.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string pngOfSize(int width, int height) {
    // RGB24 takes four bytes a pixel, so a picture of 4096 × 4096 holds 64 MiB here until the
    // surface is destroyed.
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

// Runs `write` in a process of its own and answers whether it succeeded: a program the benchmark starts
// inherits the benchmark's peak memory, which a picture's bitmap would otherwise raise for good.
template <typename Write>
bool writeInChildProcess(Write write) {
    const pid_t child = ::fork();
    // The child leaves by `_exit`, which runs no exit handlers and flushes no stdio buffers:
    // output the parent had buffered before the fork would otherwise appear twice.
    if (child == 0) {
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    // The test of `child` comes first because a failed fork gives -1, and waitpid(-1) would wait
    // for some other child. A child ended by a signal counts as a failure too.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// One row of a photo-like picture: broad soft shapes (sky, hills, light) under fine grain, which a JPEG
// cannot squeeze much, as a camera's noise and detail.
void photoRow(std::vector<unsigned char>& row, int width, int height, int y, std::minstd_rand& random) {
    // `row` must hold width × 3 bytes. The generator is the caller's, so the grain runs on from
    // row to row instead of repeating.
    std::uniform_int_distribution<int> grain(-kPhotoGrain, kPhotoGrain);
    const double v = static_cast<double>(y) / height;
    for (int x = 0; x < width; ++x) {
        const double u = static_cast<double>(x) / width;
        const double light = 0.5 + 0.25 * std::sin(u * 9.0 + v * 4.0) * std::cos(v * 7.0 - u * 3.0);
        const double base[3] = {light * (0.6 + 0.4 * v), light * (0.8 - 0.2 * u), light * (1.0 - 0.5 * v)};
        for (int channel = 0; channel < 3; ++channel) {
            // At the top left corner light is 0.5 and red 0.5 × 0.6 = 0.3, which gives 76, and
            // with the grain 55 to 97. The clamp keeps a stronger grain from wrapping round in the
            // cast to a byte.
            const int value = static_cast<int>(base[channel] * 255) + grain(random);
            row[static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(channel)] =
                static_cast<unsigned char>(std::clamp(value, 0, 255));
        }
    }
}

bool writeJpegRows(const std::string& path, int width, int height) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);  // a failure ends the child process, which answers it
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and overwrite the quality, so this call
    // has to stay between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kPhotoQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row is reused for the whole picture: 12,288 bytes at a width of 4096, where the full
    // bitmap would take about 50 MB.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    // The fixed seed gives the same grain, and so the same picture, on every run.
    std::minstd_rand random(7);
    for (int y = 0; y < height; ++y) {
        photoRow(row, width, height, y, random);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Flushing here brings out a write error, such as a full disk, while it can still be answered;
    // the result of the later fclose is dropped.
    return std::fflush(file.get()) == 0;
}

}  // namespace

bool writePhotoJpeg(const std::string& path, int width, int height) {
    return writeInChildProcess([&] { return writeJpegRows(path, width, height); });
}

bool writePng(const std::string& path, int width, int height) {
    return writeInChildProcess([&] {
        std::ofstream file(path, std::ios::binary);
        file << pngOfSize(width, height);
        return static_cast<bool>(file);
    });
}

bool copyFixtures(const std::string& source, const std::string& target) {
    std::error_code error;
    // Whatever stood at `target` is deleted, so no file of an earlier copy remains or collides
    // with the new one. Only the outcome of the copy is answered.
    fs::remove_all(target, error);
    error.clear();
    fs::copy(source, target, fs::copy_options::recursive, error);
    return !error;
}

// Each file keeps its name, whatever its extension, so paths that refer to it still hold.
// Subfolders are not entered, and a failure throws, as no error code is passed.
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
    // Links are copied as links, and the loop below passes over them: writing through one would
    // change the file it points to, which may lie outside the copy.
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        return false;
    }
    for (auto entry = fs::recursive_directory_iterator(target, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const std::string extension = entry->path().extension().string();
        // The extension is compared as it is written, so a file ending in ".PNG" keeps its own
        // picture.
        if (entry->is_regular_file() && !entry->is_symlink() &&
            (extension == ".png" || extension == ".jpg" || extension == ".jpeg")) {
            fs::copy_file(picture, entry->path(), fs::copy_options::overwrite_existing, error);
        }
    }
    return !error;
}

std::vector<std::string> picturesAskedFor(const std::string& serverLog) {
    // The name ends at a blank, a slash or a question mark: "GET
    // /Vornia/pictures/tea_r200x150.png?v=1" yields "tea_r200x150.png".
    const std::regex picture("^GET /Vornia/pictures/([^ ?/]+)");
    // The set keeps a picture asked for many times to one entry, and gives the names in sorted
    // order.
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
    // The whole name has to match: "tea_r200x150.png" gives 200 and 150, while "tea.png" carries
    // no size and is skipped.
    const std::regex sized(".*_r([0-9]+)x([0-9]+)\\.[a-z]+");
    int written = 0;
    for (const std::string& name : names) {
        std::smatch match;
        if (!std::regex_match(name, match, sized)) {
            continue;
        }
        const int width = std::stoi(match[1]);
        const int height = std::stoi(match[2]);
        // A side of zero or above 4096 is passed over, which bounds the bitmap a name from the log
        // can call for.
        if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
            continue;
        }
        // The bytes are PNG even under a name ending in ".jpg". Only pictures whose child process
        // succeeded are counted.
        written += writePng((fs::path(fixtures) / "pictures" / name).string(), width, height) ? 1 : 0;
    }
    return written;
}

}  // namespace vorn::bench
