// The one source of the targets that make the shared precompiled headers (cmake/VornTargets.cmake):
// a target needs a source to compile its precompiled header with.
