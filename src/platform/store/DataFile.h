#pragma once
#include <string>

/// Reads the authored data the game ships with. Everything read from the data root goes
/// through here rather than through the file system directly: on a phone the data sits inside
/// the app package, where SDL's file layer can read it and plain file streams cannot.
class DataFile {
  public:
    /// The whole file into `out`; false (and `out` empty) when it cannot be opened or read.
    static bool Read(const std::string& path, std::string& out);
    /// Whether the file can be opened for reading.
    static bool Exists(const std::string& path);
};
