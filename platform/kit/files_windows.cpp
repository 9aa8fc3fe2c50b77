// Whole files and the standard streams on Windows: the twin of files.cpp.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <memory>
#include <string>

#include "platform/kit/files.h"
#include "platform/kit/signals.h"
#include "platform/kit/windows_text.h"

namespace karven {
namespace {

// The C library's words for the common failures, as the other builds say them; Windows' own
// text for the rest.
std::string reason_for(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH: return std::strerror(ENOENT);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: return std::strerror(EACCES);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::strerror(ENOSPC);
        case ERROR_FILENAME_EXCED_RANGE: return std::strerror(ENAMETOOLONG);
        default: return system_message(error);
    }
}

// "" when path may be replaced or made, or why not: a folder or a device (NUL, CON, a pipe) is
// no place for a picture, and a read-only file may not be written.
std::string refusal_of(const std::wstring& wide) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return "it is not a plain file";
    HANDLE existing = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(existing);
        CloseHandle(existing);
        if (type != FILE_TYPE_DISK) return "it is not a plain file";
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) return std::strerror(EACCES);
    return {};
}

// The folder part of a path, with its final separator: "" for a name in the current folder.
std::wstring folder_of(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// The whole path a name stands for, for comparing names of files not made yet.
std::wstring full_name(const std::string& path) {
    const std::wstring wide = wide_text(path);
    wchar_t full[32768];
    const DWORD n = GetFullPathNameW(wide.c_str(), 32768, full, nullptr);
    if (n == 0 || n >= 32768) return wide;
    std::wstring name(full, n);
    for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
    return name;
}

}  // namespace

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement() { abandon(); }

void FileReplacement::abandon() {
    if (fd_ >= 0) _close(fd_);
    fd_ = -1;
    if (temporary_) DeleteFileW(wide_text(temporary_->name()).c_str());
    temporary_.reset();
}

bool FileReplacement::begin(const std::string& path, std::string& reason) {
    abandon();
    const std::wstring wide = wide_text(path);
    reason = refusal_of(wide);
    if (!reason.empty()) return false;
    // The bytes go to a new file beside it, of a short name of its own, which then takes its name.
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring temporary;
    for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary =
            folder_of(wide) + L".karven-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        reason = reason_for(GetLastError());
        return false;
    }
    temporary_ = std::make_unique<RemovedOnStop>(utf8_text(temporary));
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | _O_WRONLY);
    if (fd_ < 0) {
        CloseHandle(file);
        reason = std::strerror(errno);
        abandon();
        return false;
    }
    target_ = path;
    size_ = 0;
    return true;
}

bool FileReplacement::write(const uint8_t* data, size_t size, std::string& reason) {
    size_t done = 0;
    while (fd_ >= 0 && done < size) {
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 30));
        const int n = _write(fd_, data + done, chunk);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    if (done == size && fd_ >= 0) {
        size_ += size;
        return true;
    }
    reason = std::strerror(fd_ < 0 ? EBADF : errno);
    // The part written goes, so that the write can be tried again; a file that cannot be cut
    // back is given up.
    if (fd_ >= 0 &&
        (_chsize_s(fd_, static_cast<__int64>(size_)) != 0 || _lseeki64(fd_, static_cast<__int64>(size_), SEEK_SET) < 0))
        abandon();
    return false;
}

bool FileReplacement::commit(std::string& reason) {
    if (!temporary_) {
        reason = std::strerror(EBADF);
        return false;
    }
    if (fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (_close(fd) != 0) {
            reason = std::strerror(errno);
            abandon();
            return false;
        }
    }
    if (!MoveFileExW(wide_text(temporary_->name()).c_str(), wide_text(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        reason = reason_for(GetLastError());
        return false;
    }
    temporary_.reset();
    return true;
}

std::string FileReplacement::pending_path() const { return temporary_ ? temporary_->name() : std::string(); }

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
    FileReplacement file;
    return file.begin(path, reason) && file.write(bytes.data(), bytes.size(), reason) && file.commit(reason);
}

std::string output_refusal(const std::string& path) { return refusal_of(wide_text(path)); }

bool same_file(const std::string& a, const std::string& b) {
    const auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        HANDLE file = CreateFileW(wide_text(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool known = GetFileInformationByHandle(file, &info) != 0;
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION info_a{};
    BY_HANDLE_FILE_INFORMATION info_b{};
    const bool a_exists = identity(a, info_a);
    const bool b_exists = identity(b, info_b);
    if (a_exists && b_exists) {
        return info_a.dwVolumeSerialNumber == info_b.dwVolumeSerialNumber &&
               info_a.nFileIndexHigh == info_b.nFileIndexHigh && info_a.nFileIndexLow == info_b.nFileIndexLow;
    }
    return !a_exists && !b_exists && full_name(a) == full_name(b);
}

std::FILE* open_output_stream(const std::string& path, std::string& reason) {
    const std::wstring wide = wide_text(path);
    reason = refusal_of(wide);
    if (!reason.empty()) return nullptr;
    std::FILE* file = _wfopen(wide.c_str(), L"wb");
    if (file == nullptr) reason = std::strerror(errno);
    return file;
}

namespace {

void open_as(int fd, const char* device, int flags) {
    const int opened = _open(device, flags);
    if (opened >= 0 && opened != fd) {
        _dup2(opened, fd);
        _close(opened);
    }
}

bool stream_open(int fd) { return _get_osfhandle(fd) != -1 && _get_osfhandle(fd) != -2; }

}  // namespace

void hold_closed_standard_streams() {
    // karven.exe is a program of the desktop, so that Explorer opens no console window for it;
    // Windows gives such a program no standard streams but those redirected to files or pipes.
    // Started from a command prompt, the others are the prompt's console.
    bool missing = false;
    for (int fd = 0; fd <= 2; ++fd) missing = missing || !stream_open(fd);
    if (missing && AttachConsole(ATTACH_PARENT_PROCESS)) {
        for (int fd = 0; fd <= 2; ++fd)
            if (!stream_open(fd)) open_as(fd, fd == 0 ? "CONIN$" : "CONOUT$", fd == 0 ? _O_RDONLY : _O_WRONLY);
    }
    for (int fd = 0; fd <= 2; ++fd) {
        // Started from Explorer there is no console: streams that go nowhere fail as closed ones.
        if (!stream_open(fd)) open_as(fd, "NUL", fd == 0 ? _O_WRONLY : _O_RDONLY);
        // What is written is what goes out: a "\n" stays one byte, as on every other system.
        _setmode(fd, _O_BINARY);
    }
}

bool standard_output_written() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

}  // namespace karven
