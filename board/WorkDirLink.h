#pragma once
// A symbolic link in the working directory under a port name ("COM3"), so
// that the editor's "COM3:" and `--port COM3:` reach the board. An existing
// file of that name is never replaced; the link goes when this object does,
// if it is still ours.
#include <optional>
#include <string>

namespace tarnwick::board {

class WorkDirLink {
public:
    WorkDirLink() = default;
    ~WorkDirLink();
    WorkDirLink(const WorkDirLink&) = delete;
    WorkDirLink& operator=(const WorkDirLink&) = delete;

    // Gives the reason when `name` is not a plain file name or the link
    // cannot be made (a file of that name exists).
    std::optional<std::string> Create(const std::string& name, const std::string& target);
    void Remove();

private:
    std::string name_;
    std::string target_;
};

// "COM3:" names the file "COM3"; the name as given otherwise.
std::string LinkFileName(const std::string& portName);

}  // namespace tarnwick::board
