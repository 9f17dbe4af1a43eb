/*
 * Ties a uniquely named directory to an object's lifetime: the constructor creates it or throws,
 * and the destructor deletes it.
 */
#pragma once

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace ws::test {

/// A fresh folder under the system's temporary directory, removed with everything in it on destruction.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, which afterwards
        // holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "whetstone-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        }
        path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, as an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ws::test
