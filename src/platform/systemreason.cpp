/*
 * Turns error numbers, error codes and English error texts into Chinese messages, mostly through
 * one table searched by number or by wording. An error code is first sorted by its category, since
 * the same number means different things in different categories. On Windows, system codes are
 * translated to errno values where a counterpart is listed and then take the same path as plain
 * errno values. What no table knows falls back to the library's or system's own message, so an
 * unknown error still gives some text.
 */
#include "platform/systemreason.h"

#include "platform/text.h"

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#endif

namespace numpick {
namespace {

struct Reason {
    int errorNumber;
    std::u16string_view chinese;
    // How the C library and the toolkit word it (they share glibc's texts).
    std::u16string_view english;
};

// Rows under #ifdef exist only where the platform defines the macro. Both lookups take the first
// match, so a second row with the same number or wording would never be reached.
constexpr Reason kReasons[] = {
    {EACCES, u"权限不足", u"Permission denied"},
    {EPERM, u"不允许的操作", u"Operation not permitted"},
    {ENOSPC, u"磁盘已满", u"No space left on device"},
#ifdef EDQUOT
    {EDQUOT, u"空间配额已满", u"Disk quota exceeded"},
#endif
    {ENOENT, u"找不到文件或目录", u"No such file or directory"},
    {EROFS, u"只读文件系统", u"Read-only file system"},
    {EFBIG, u"文件太大", u"File too large"},
    {EEXIST, u"文件已存在", u"File exists"},
    {EISDIR, u"是目录", u"Is a directory"},
    {ENOTDIR, u"不是目录", u"Not a directory"},
    {ENOTEMPTY, u"目录不为空", u"Directory not empty"},
    {EBUSY, u"设备忙", u"Device or resource busy"},
#ifdef ETXTBSY
    {ETXTBSY, u"文件正在使用", u"Text file busy"},
#endif
    {ENAMETOOLONG, u"文件名太长", u"File name too long"},
    {EMFILE, u"打开的文件太多", u"Too many open files"},
    {ENFILE, u"系统中打开的文件太多", u"Too many open files in system"},
    {EIO, u"读写设备出错", u"Input/output error"},
    {EXDEV, u"不能跨文件系统移动", u"Invalid cross-device link"},
#ifdef ELOOP
    {ELOOP, u"符号链接层数太多", u"Too many levels of symbolic links"},
#endif
    {ENOMEM, u"内存不足", u"Cannot allocate memory"},
    {EPIPE, u"管道已关闭", u"Broken pipe"},
    {EINTR, u"操作被中断", u"Interrupted system call"},
    {EAGAIN, u"资源暂时不可用", u"Resource temporarily unavailable"},
    {EINVAL, u"参数无效", u"Invalid argument"},
    {ENODEV, u"没有这个设备", u"No such device"},
    {EBADF, u"文件描述符无效", u"Bad file descriptor"},
#ifdef ECONNREFUSED
    {ECONNREFUSED, u"连接被拒绝", u"Connection refused"},
#endif
#ifdef ECONNRESET
    {ECONNRESET, u"连接被对方重置", u"Connection reset by peer"},
#endif
#ifdef ETIMEDOUT
    {ETIMEDOUT, u"连接超时", u"Connection timed out"},
#endif
#ifdef ENETUNREACH
    {ENETUNREACH, u"网络不可达", u"Network is unreachable"},
#endif
#ifdef EHOSTUNREACH
    {EHOSTUNREACH, u"无法到达主机", u"No route to host"},
#endif
};

// The pointer leads into the static table, so it stays valid; null means the number is not listed.
const Reason* reasonFor(int errorNumber)
{
    for (const Reason& r : kReasons)
        if (r.errorNumber == errorNumber)
            return &r;
    return nullptr;
}

#ifdef _WIN32
// The codes GetLastError gives for what players meet, by the errno reason
// they stand for.
struct WindowsReason {
    DWORD code;
    int errorNumber;
};

// Several codes may share one errno value, but each value used here needs a row in kReasons, or
// the message falls back to the generic category's wording.
constexpr WindowsReason kWindowsReasons[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_BUSY, EBUSY},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_INVALID_NAME, EINVAL},
#ifdef ELOOP
    // What opening a loop of symbolic links gives.
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
#endif
};

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// What Windows itself says, in the language of the system.
std::u16string windowsText(DWORD code)
{
    // With ALLOCATE_BUFFER the call stores the address of its own allocation here, hence the cast
    // below and the LocalFree. On failure n is 0 and the pointer stays null, which gives an empty
    // text.
    wchar_t* buffer = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text(buffer, buffer + n);
    LocalFree(buffer);
    // Cuts the sentence end, so "Access is denied.\r\n" becomes "Access is denied" and fits inside
    // a longer message.
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ' ||
                             text.back() == u'.' || text.back() == u'。'))
        text.pop_back();
    return text.empty() ? u"系统错误 " + decimal(static_cast<long long>(code)) : text;
}

// The switch holds texts that do not depend on a kReasons row; the quota one repeats the EDQUOT
// row, which may be absent.
std::u16string windowsReason(DWORD code)
{
    switch (code) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return u"文件正被其他程序使用";
    case ERROR_WRITE_PROTECT:
        return u"磁盘有写保护";
    case ERROR_NOT_READY:
        return u"设备未就绪";
    case kDiskQuotaExceeded:
        return u"空间配额已满";
    default:
        break;
    }
    // For example, ERROR_HANDLE_DISK_FULL maps to ENOSPC and comes back as 磁盘已满.
    for (const WindowsReason& r : kWindowsReasons)
        if (r.code == code)
            return systemReason(r.errorNumber);
    return windowsText(code);
}
#endif

} // namespace

std::u16string systemReason(int errorNumber)
{
    if (const Reason* r = reasonFor(errorNumber))
        return std::u16string(r->chinese);
    return fromUtf8(std::generic_category().message(errorNumber));
}

std::u16string systemReason(const std::error_code& error)
{
#ifdef _WIN32
    // Must come before the errno test below: ERROR_ACCESS_DENIED is 5, which read as errno would
    // be EIO, a device error.
    if (error.category() == std::system_category())
        return windowsReason(DWORD(error.value()));
#endif
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemReason(error.value());
    // Any other category numbers its errors its own way, so only its message is meaningful.
    return fromUtf8(error.message());
}

std::u16string systemReasonFromText(std::u16string_view text)
{
    // The whole text must match exactly, including case; "Permission denied." with a full stop
    // passes through unchanged.
    for (const Reason& r : kReasons)
        if (r.english == text)
            return std::u16string(r.chinese);
    return std::u16string(text);
}

} // namespace numpick
