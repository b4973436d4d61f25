// SPDX-License-Identifier: MIT
#include "bytes/recording_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "bytes/quoted.h"

namespace tamblo::recording {
namespace {

// The program reads its files on one thread: no locking for each byte.
int NextByte(std::FILE* file)
{
#ifdef _WIN32
    return _getc_nolock(file);
#else
    return getc_unlocked(file);
#endif
}

std::string Reason(const char* verb, const std::string& path, const std::string& why)
{
    return std::string(verb) + " " + Quoted(path) + ": " + why;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

#ifdef _WIN32
// The file name Windows takes, from UTF-8; nothing for bytes that are not
// UTF-8 (the program's names come from UTF-16, so that means a bad name).
std::optional<std::wstring> Utf16(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

// Windows' own words for its error `code`, in UTF-8, without the full stop
// and line break it ends them with.
std::string SystemMessage(unsigned long code)
{
    wchar_t text[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, static_cast<DWORD>(sizeof text / sizeof text[0]), nullptr);
    char utf8[1024];
    const int bytes = length == 0 ? 0
        : WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8, sizeof utf8, nullptr, nullptr);
    std::string message(utf8, static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'
                                || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "system error " + std::to_string(code) : message;
}

HANDLE SystemHandle(std::FILE* file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

std::optional<FileIdentity> IdentityOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

bool IsDirectory(const std::wstring& name)
{
    struct _stat64 status{};
    return _wstat64(name.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR);
}
#else
std::optional<FileIdentity> IdentityOf(int descriptor)
{
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool IsDirectory(const std::string& path)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A FIFO opened to read waits for a writer: opened without waiting, it is
// then read as any file, and with nobody writing it reads as empty.
int OpenWithoutWaiting(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) {
        const int flags = fcntl(descriptor, F_GETFL);
        if (flags != -1)
            fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    return descriptor;
}
#endif

}  // namespace

bool IsWindowsDeviceName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find_first_of(".:"));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    std::string lower;
    for (char c : name)
        lower += Lower(c);
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul")
        return true;
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1'
        && lower[3] <= '9';
}

// A directory opens without complaint on some systems: it is refused first.
std::optional<std::string> Open(const std::string& path, File& file, bool write)
{
    const char* verb = write ? "cannot write" : "cannot open";
#ifdef _WIN32
    const std::optional<std::wstring> name = Utf16(path);
    if (!name)
        return Reason(verb, path, "not a file name");
    if (IsDirectory(*name))
        return Reason(verb, path, "is a directory");
    errno = 0;
    file.file_ = _wfopen(name->c_str(), write ? L"wb" : L"rb");
#else
    if (IsDirectory(path))
        return Reason(verb, path, "is a directory");
    errno = 0;
    if (write) {
        file.file_ = std::fopen(path.c_str(), "wb");
    } else if (const int descriptor = OpenWithoutWaiting(path); descriptor >= 0) {
        file.file_ = fdopen(descriptor, "rb");
        if (!file.file_)
            close(descriptor);
    }
#endif
    if (!file.file_)
        return Reason(verb, path, errno ? std::strerror(errno) : "unknown error");
    file.owned_ = true;
    return std::nullopt;
}

std::optional<std::string> OpenToRead(const std::string& path, File& file)
{
    return Open(path, file, false);
}

std::optional<std::string> OpenToWrite(const std::string& path, File& file)
{
    return Open(path, file, true);
}

// The file is opened without cutting it, checked and locked, and only then
// emptied, so that a refusal leaves it exactly as it was. The lock is on the
// open file, and goes with it.
std::optional<std::string> OpenToRecord(const std::string& path, File& file, const RecordingTarget& target)
{
    constexpr const char* Refused = "cannot record to";
    const auto exists = [&] {
        return Reason(Refused, path, "the file exists" + (target.howToReplace.empty()
                                                              ? std::string()
                                                              : " (" + std::string(target.howToReplace) + ")"));
    };
    const auto replaying = [&] { return Reason(Refused, path, "it is the file being replayed"); };
    const auto locked = [&] { return Reason(Refused, path, "another program is recording to it"); };
#ifdef _WIN32
    const std::optional<std::wstring> name = Utf16(path);
    if (!name)
        return Reason("cannot write", path, "not a file name");
    if (IsWindowsDeviceName(path))
        return Reason(Refused, path, "Windows takes that name for a device, not a file");
    if (IsDirectory(*name))
        return Reason("cannot write", path, "is a directory");
    errno = 0;
    int descriptor = _wopen(name->c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    const bool created = descriptor >= 0;
    if (!created && errno == EEXIST)
        descriptor = _wopen(name->c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        return Reason("cannot write", path, errno ? std::strerror(errno) : "unknown error");
    const auto refuse = [&](std::string why) {
        _close(descriptor);
        return why;
    };
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (const std::optional<FileIdentity> identity = IdentityOf(handle)) {
        if (identity == target.replaying)
            return refuse(replaying());
        if (!created && !target.replace)
            return refuse(exists());
        // One byte far past any recording's end: it keeps a second recorder
        // out without keeping anyone from reading what is written.
        OVERLAPPED pastTheEnd{};
        pastTheEnd.Offset = 0xfffffffe;
        pastTheEnd.OffsetHigh = 0x7fffffff;
        if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &pastTheEnd))
            return refuse(GetLastError() == ERROR_LOCK_VIOLATION ? locked()
                                                                  : Reason(Refused, path, SystemMessage(GetLastError())));
        if (!created && _chsize_s(descriptor, 0) != 0)
            return refuse(Reason("cannot write", path, std::strerror(errno)));
    }
    file.file_ = _fdopen(descriptor, "wb");
    if (!file.file_)
        return refuse(Reason("cannot write", path, std::strerror(errno)));
    file.direct_ = true;
#else
    if (IsDirectory(path))
        return Reason("cannot write", path, "is a directory");
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool created = descriptor >= 0;
    if (!created && errno == EEXIST)
        descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return Reason("cannot write", path, std::strerror(errno));
    const auto refuse = [&](std::string why) {
        close(descriptor);
        return why;
    };
    if (const std::optional<FileIdentity> identity = IdentityOf(descriptor)) {
        if (identity == target.replaying)
            return refuse(replaying());
        if (!created && !target.replace)
            return refuse(exists());
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
            return refuse(errno == EWOULDBLOCK ? locked() : Reason(Refused, path, std::strerror(errno)));
        if (!created && ftruncate(descriptor, 0) != 0)
            return refuse(Reason("cannot write", path, std::strerror(errno)));
    }
    file.file_ = fdopen(descriptor, "wb");
    if (!file.file_)
        return refuse(Reason("cannot write", path, std::strerror(errno)));
#endif
    file.owned_ = true;
    return std::nullopt;
}

File::~File()
{
    if (owned_)
        std::fclose(file_);
}

std::unique_ptr<File> File::StandardInput()
{
    return std::unique_ptr<File>(new File(stdin));
}

std::unique_ptr<File> File::StandardOutput()
{
    return std::unique_ptr<File>(new File(stdout));
}

std::unique_ptr<File> File::StandardError()
{
    return std::unique_ptr<File>(new File(stderr));
}

std::optional<FileIdentity> File::Identity() const
{
    if (!file_)
        return std::nullopt;
#ifdef _WIN32
    return IdentityOf(SystemHandle(file_));
#else
    return IdentityOf(fileno(file_));
#endif
}

bool File::IsPipe() const
{
#ifdef _WIN32
    return file_ && GetFileType(SystemHandle(file_)) == FILE_TYPE_PIPE;
#else
    struct stat status{};
    return file_ && fstat(fileno(file_), &status) == 0 && S_ISFIFO(status.st_mode);
#endif
}

// Up to the end of a line, so that a reader is never kept waiting for bytes
// past the line it asked for.
bool File::Fill()
{
    if (!file_)
        return false;
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(BufferBytes);
    std::size_t count = 0;
    int c = 0;
    while (count < BufferBytes && (c = NextByte(file_)) != EOF) {
        buffer_[count++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (count == 0 && std::ferror(file_))
        Fail();
    Window(buffer_.get(), buffer_.get() + count);
    return count > 0;
}

bool File::Restart()
{
    if (!file_)
        return false;
    std::clearerr(file_);
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

// errno is cleared first: what is set after the call is the call's.
bool File::Put(const char* bytes, std::size_t count)
{
#ifdef _WIN32
    if (direct_)
        return PutDirect(bytes, count);
#endif
    errno = 0;
    return (file_ && std::fwrite(bytes, 1, count, file_) == count) || Failed();
}

#ifdef _WIN32
// Straight to the system, which gives its own reason when it fails: the C
// library's errno for a failed write is not always the reason (a write past
// a size limit came back as "Bad file descriptor" under Wine). A write the
// system took only part of found the disk full.
bool File::PutDirect(const char* bytes, std::size_t count)
{
    DWORD written = 0;
    if (WriteFile(SystemHandle(file_), bytes, static_cast<DWORD>(count), &written, nullptr) && written == count)
        return true;
    writeSystemError_ = GetLastError();
    if (writeSystemError_ == 0)
        writeSystemError_ = ERROR_HANDLE_DISK_FULL;
    return false;
}
#endif

bool File::Push()
{
    errno = 0;
    return (file_ && std::fflush(file_) == 0) || Failed();
}

// Always false: the write failed, and why is kept.
bool File::Failed()
{
    writeErrno_ = errno;
    return false;
}

// A recording's write on Windows fails with the system's own code, said in
// its own words.
std::string File::WriteFailure() const
{
#ifdef _WIN32
    if (writeSystemError_)
        return SystemMessage(writeSystemError_);
#endif
    return writeErrno_ ? std::strerror(writeErrno_) : "unknown error";
}

}  // namespace tamblo::recording
