// Whole files and the standard streams on Windows: the twin of files.cpp.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kit/files.h"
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

bool write_all(HANDLE file, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
    const std::wstring wide = wide_text(path);
    // Only a plain file is replaced: a device (NUL, CON, a pipe) is no place for a picture, and a
    // folder cannot be.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        reason = "it is not a plain file";
        return false;
    }
    HANDLE existing = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(existing);
        CloseHandle(existing);
        if (type != FILE_TYPE_DISK) {
            reason = "it is not a plain file";
            return false;
        }
    }
    // The bytes go to a new file beside it, which then takes its name: a write that fails
    // part-way leaves the old file as it was and no part of the new one.
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary = wide + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        reason = reason_for(GetLastError());
        return false;
    }
    bool ok = write_all(file, bytes);
    DWORD error = ok ? 0 : GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (ok && !MoveFileExW(temporary.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileW(temporary.c_str());
        reason = reason_for(error);
    }
    return ok;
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
