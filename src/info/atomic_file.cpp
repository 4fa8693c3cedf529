#include "info/atomic_file.h"

#include "info/output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace info {

std::string write_file_atomically(const std::string& path, std::string_view data)
{
    // Beside the target, so that rename stays within one file system; hidden while it is written.
    const std::size_t slash = path.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::string temp = path.substr(0, base) + "." + path.substr(base) + ".XXXXXX";

    auto failure = [&](int err) { return "cannot write " + path + ": " + std::strerror(err); };
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failure(errno);

    // No fsync: the rename already keeps a half-written file from the name whatever this process
    // meets; it would double the time of a large mesh for the case of a power cut alone.
    // mkstemp makes the file private; the finished file gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int err = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    if (err == 0) err = write_all(fd, data.data(), data.size());
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return failure(err);
    }
    return {};
}

} // namespace info
