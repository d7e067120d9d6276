#pragma once
// Test support: a fresh temporary directory as the working directory for the
// lifetime of the object; the old one is restored and the directory removed.
#include <string>

namespace tarnwick {

class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// The whole of a file's bytes; empty when it cannot be read.
std::string FileText(const std::string& path);

}  // namespace tarnwick
