// What the fuzz targets share: a private working folder for the SOLK.*
// files they write, and the check that stops a run on a broken property.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvo {

// Creates a fresh folder under the temporary directory, makes it the
// current directory and removes it again when the fuzzer exits.
void enterFuzzFolder();
// Replaces the file `name` of the current folder by the bytes.
void writeFuzzFile(const char* name, const uint8_t* data, size_t size);
void removeFuzzFile(const char* name);

// A property of the code under test does not hold: reports it and aborts,
// so that libFuzzer keeps the input as a crash.
[[noreturn]] void fuzzFailure(const char* file, int line, const char* what);

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) fuzzFailure(__FILE__, __LINE__, #condition);                             \
    } while (0)

} // namespace kelvo
