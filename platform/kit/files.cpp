#include "platform/kit/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace karven {

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int write_errno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        reason = std::strerror(written ? errno : write_errno);
        return false;
    }
    return true;
}

}  // namespace karven
