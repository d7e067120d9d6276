#include "board/WorkDirLink.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <unistd.h>

#include "model/QuoteText.h"

namespace tarnwick::board {

std::string LinkFileName(const std::string& portName) {
    if (!portName.empty() && portName.back() == ':') return portName.substr(0, portName.size() - 1);
    return portName;
}

std::optional<std::string> WorkDirLink::Create(const std::string& name, const std::string& target) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return "'" + QuoteText(name) + "' is not a file name for the working directory";
    // symlink never replaces: a file of that name makes it fail with EEXIST.
    if (symlink(target.c_str(), name.c_str()) != 0)
        return errno == EEXIST ? QuoteText(name) + " exists already; it is left as it is"
                               : "cannot create " + QuoteText(name) + ": " + std::strerror(errno);
    // Removed by its full path, whatever the working directory is by then.
    char cwd[PATH_MAX];
    name_ = getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + name : name;
    target_ = target;
    return std::nullopt;
}

void WorkDirLink::Remove() {
    if (name_.empty()) return;
    char buf[PATH_MAX];
    const ssize_t n = readlink(name_.c_str(), buf, sizeof buf - 1);
    if (n > 0 && std::string(buf, size_t(n)) == target_) unlink(name_.c_str());
    name_.clear();
}

WorkDirLink::~WorkDirLink() { Remove(); }

}  // namespace tarnwick::board
