// Copies of the demo server's replies whose pictures are replaced, for the benchmarks that measure
// what pictures cost: pictures at the sizes the screens ask for, or every picture far larger.
#pragma once

#include <string>
#include <vector>

namespace vorn::bench {

// Writes a PNG of `width` × `height` pixels to `path`: a soft gradient, which compresses as the plain
// parts of a photo do (a 4096 × 4096 one is a few tens of kilobytes). It is drawn in a process of its
// own: a program the benchmark starts inherits the benchmark's peak memory, which a 64 MB bitmap would
// otherwise raise for good.
bool writePng(const std::string& path, int width, int height);

// Writes a JPEG of `width` × `height` pixels to `path` that compresses as a photo does (soft light under
// a camera's grain: a 4096 × 4096 one is a few megabytes), in a process of its own as `writePng`.
bool writePhotoJpeg(const std::string& path, int width, int height);

// Copies the fixtures folder `source` to `target` (replaced when there).
bool copyFixtures(const std::string& source, const std::string& target);

// Every picture of the fixtures' picture folder replaced by a copy of the file `picture`, under the same
// names.
void replaceEveryPicture(const std::string& fixtures, const std::string& picture);

// Copies the application folder `source` (its links kept as links) to `target`, with every PNG and JPEG
// file in it, the project description's included, replaced by a copy of the file `picture`.
bool copyApplicationWithLargePictures(const std::string& source, const std::string& target,
                                      const std::string& picture);

// The names of the pictures the demo server was asked for, from its request log.
std::vector<std::string> picturesAskedFor(const std::string& serverLog);

// For every picture asked for at a size ("<name>_r<w>x<h>.<extension>"), a PNG of that size under that
// name in the fixtures' picture folder; answers how many were written.
int writePicturesAtAskedSizes(const std::string& fixtures, const std::vector<std::string>& names);

}  // namespace vorn::bench
