// Files the programs write: screen files, screenshots and movies, replaced whole; a recording,
// written as it goes; and the standard streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace karven {

class RemovedOnStop;

// Replaces a file whole, as the shell's > would write it, but atomically: the bytes go to a new
// file in the same folder, which takes the name only once all are written, so a write that fails
// part-way leaves the old file as it was and no part of the new one.
// - A path that names something other than a plain file (a FIFO, a device, a folder) is
//   refused, never opened or waited on; so is a file the user may not write.
// - A symlink is followed, through any chain of them, and the file it names is replaced in that
//   file's folder: the link stays a link.
// - The replaced file's permissions are kept; a new file gets those the umask leaves.
// - The temporary file's name is short and of its own, so that a name as long as the file system
//   allows can be written, and a stop signal that ends the program removes it (signals.h).
class FileReplacement {
public:
    FileReplacement();
    ~FileReplacement();  // removes the temporary file unless committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Each false with the system's reason in reason. A write that fails (a full disk) leaves the
    // new file as it was before it, and may be tried again; so may a commit whose new file could
    // not take the name (a folder made read-only): the new file stays until then.
    bool begin(const std::string& path, std::string& reason);
    bool write(const uint8_t* data, size_t size, std::string& reason);
    // The new file takes the name.
    bool commit(std::string& reason);
    // The new file, while it has not taken the name; "" when there is none.
    std::string pending_path() const;

private:
    void abandon();

    int fd_ = -1;        // closed once a commit has tried the name
    uint64_t size_ = 0;  // the bytes written
    std::string target_;
    std::unique_ptr<RemovedOnStop> temporary_;
};

// Writes bytes to path through a FileReplacement; false with the system's reason in reason.
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);

// "" when path may be written as an output, or why not: it names something other than a plain
// file, or a file the user may not write. Nothing is opened, so nothing waits.
std::string output_refusal(const std::string& path);

// True when a and b name the same file: the same device and inode where both exist, the same
// name, links and folders resolved, where one does not exist yet.
bool same_file(const std::string& a, const std::string& b);

// Opens path for writing from its start (a new file, or a plain file emptied), for a file written
// as it goes. A path that is no plain file is refused as output_refusal says, and the open never
// waits (a FIFO nobody reads). nullptr with the reason in reason.
std::FILE* open_output_stream(const std::string& path, std::string& reason);

// Standard streams that the caller left closed are held open on /dev/null the wrong way round
// (input for writing, output for reading): using them still fails as it would on a closed stream,
// and no file or connection opened later takes their number and receives what was meant for
// them. On Windows, missing streams are first taken from the console of the program that started
// this one, when there is one, and every stream is made binary (a "\n" stays one byte). Call it
// first thing in main.
void hold_closed_standard_streams();

// Flushes standard output; false when anything written to it did not reach it (closed, a full
// device, a pipe nobody reads).
bool standard_output_written();

}  // namespace karven
