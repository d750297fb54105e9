/*
 * Turns a file address into a path and reads that file into the same HttpResponse an HTTP request
 * would fill. ReadFileAddress refuses anything but a Get, has PathOf check and decode the address,
 * then opens the file, checks its type and reads it in blocks up to the request's limit. Status
 * stays 0 until the whole file is in, so a failure at any step leaves only an error text and an
 * empty body.
 */
#include "engine/FileAddress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <string>

namespace engine {

namespace {

// The path of "file:///path" or "file://localhost/path", its %XX escapes decoded (a % that starts none stays
// itself, as a plain path given as an address expects); nullopt when malformed or naming a NUL.
std::optional<std::string> PathOf(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (url.size() < kScheme.size() || !IsFileAddress(url) || url.substr(5, 2) != "//") return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    // The query or fragment is cut before decoding, so an escaped %3F or %23 still ends up in the
    // file name.
    if (const auto end = rest.find_first_of("?#"); end != std::string_view::npos) rest = rest.substr(0, end);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    std::string path;
    for (std::size_t at = slash; at < rest.size(); ++at) {
        // "/a%20b" gives "/a b"; in "/50%" or "/a%4" too few characters follow the %, so it is
        // copied as it stands.
        if (rest[at] != '%' || at + 2 >= rest.size() || !std::isxdigit(static_cast<unsigned char>(rest[at + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(rest[at + 2]))) {
            path += rest[at];
            continue;
        }
        const char code = static_cast<char>(std::stoi(std::string(rest.substr(at + 1, 2)), nullptr, 16));
        // The path goes to open() as a C string, which a NUL would cut short, naming another file.
        if (code == '\0') return std::nullopt;
        path += code;
        at += 2;
    }
    return path;
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool IsFileAddress(std::string_view url) {
    constexpr std::string_view kScheme = "file:";
    if (url.size() < kScheme.size()) return false;
    // Only the scheme is compared: "FILE:x" passes here, and PathOf then refuses it for lacking
    // the "//".
    for (std::size_t at = 0; at < kScheme.size(); ++at) {
        if (std::tolower(static_cast<unsigned char>(url[at])) != kScheme[at]) return false;
    }
    return true;
}

HttpResponse ReadFileAddress(const HttpRequest& request) {
    HttpResponse response;
    if (request.method != HttpRequest::Method::Get) {
        response.error = "a file address can only be read, not sent to";
        return response;
    }
    const std::optional<std::string> path = PathOf(request.url);
    if (!path) {
        response.error = "the file address is not of the form file:///path";
        return response;
    }
    // Non-blocking, so that opening a pipe returns at once instead of waiting for a writer.
    const Descriptor file{::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat facts {};
    // fstat asks about the descriptor already open, so the type checked below belongs to the very
    // file that is read, even if the path is replaced meanwhile.
    if (file.fd < 0 || ::fstat(file.fd, &facts) != 0) {
        response.error = "the file " + *path + " cannot be read";
        return response;
    }
    if (!S_ISREG(facts.st_mode)) {
        response.error = "the file " + *path + " is not a regular file";
        return response;
    }
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            response.error = "the file " + *path + " cannot be read";
            response.body.clear();
            return response;
        }
        // Checked before appending, so the body never grows past the limit; a file of exactly
        // maxBodyBytes is still accepted.
        if (response.body.size() + static_cast<std::size_t>(got) > request.maxBodyBytes) {
            response.error = "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
            response.body.clear();
            return response;
        }
        response.body.append(buffer, static_cast<std::size_t>(got));
    }
    response.status = 200;
    return response;
}

}  // namespace engine
