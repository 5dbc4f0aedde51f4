/*
 * Table tests for splitting, climbing and resolving URLs, and for reading HTTP status, Location
 * and Content-Length lines. Each row gives an input and the expected output. Text outputs go into
 * buffers of LURLTextSize characters. The 300-character cases show that over-long results are cut
 * to 259 characters.
 */
#include "LHTTPResponse.h"
#include "LURL.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(URLSplit, HostAndPath) {
    // Too long for the host buffer, so the expected host is its first 259 characters.
    const std::string longHost(300, 'h');
    // pathSize is the path buffer's size including its terminator. With 4, "/abcdef" becomes
    // "/ab". A URL with no scheme is read host first. An empty URL gives an empty host and an
    // empty path.
    struct Case {
        std::string url;
        size_t pathSize;
        std::string host;
        std::string path;
    } cases[] = {
        {"http://example/a/b", 1024, "example", "/a/b"},
        {"http://example:81/x?q=1", 1024, "example:81", "/x?q=1"},
        {"http://example", 1024, "example", ""},
        {"http://example/", 1024, "example", "/"},
        {"example/a", 1024, "example", "/a"},
        {"http://a//b/c", 1024, "b", "/c"},  // each "//" starts the host again
        {"http://h/abcdef", 4, "h", "/ab"},
        {"http://" + longHost + "/p", 1024, longHost.substr(0, 259), "/p"},
        {"", 1024, "", ""},
    };
    for (const Case& c : cases) {
        char host[LURLTextSize];
        // Filling the path with 'x' makes a missing terminator show up in the comparison.
        std::string path(c.pathSize, 'x');
        LURLSplit(c.url.c_str(), host, path.data(), c.pathSize);
        EXPECT_EQ(std::string(host), c.host) << c.url;
        EXPECT_EQ(std::string(path.c_str()), c.path) << c.url;
    }
}

TEST(URLGetParent, OneLevelUp) {
    // The parent drops the last segment and any trailing slash. A bare host or a text with no
    // slash gives an empty parent and still returns true. Text ending in "//" with nothing after
    // it returns false.
    struct Case {
        std::string url;
        bool result;
        std::string parent;
    } cases[] = {
        {"http://example/a/b", true, "http://example/a"},
        {"http://example/a/", true, "http://example"},
        {"http://example/a", true, "http://example"},
        {"http://example", true, ""},
        {"http://example/", true, ""},
        {"http://", false, ""},
        {"a//", false, ""},
        {"noslash", true, ""},
        {"", true, ""},
        {"http://example/" + std::string(300, 'p'), true, "http://example"},
    };
    for (const Case& c : cases) {
        // The test reads parent after every call, so each call, failing or not, must leave a
        // terminated string there.
        char parent[LURLTextSize];
        EXPECT_EQ(LURLGetParent(c.url.c_str(), parent), c.result) << c.url;
        EXPECT_EQ(std::string(parent), c.parent) << c.url;
    }
}

TEST(URLResolveLocation, AbsoluteRootedAndRelative) {
    struct Case {
        const char* request;
        const char* location;
        bool result;
        std::string resolved;
    } cases[] = {
        {"http://example/a/b", "https://other/x", true, "https://other/x"},
        {"http://example/a/b", "/new", true, "http://example/new"},
        {"http://example", "/new", true, "http://example/new"},
        {"http://example/a/b", "c", true, "http://example/a/b/c"},
        {"http://example/a/b", "../c", true, "http://example/a/c"},
        {"http://example/a/b", "../../c", true, "http://example/c"},
        {"http://example/a/b", "./c", true, "http://example/a/b/c"},
        {"http://example/a/b", ".././../c", true, "http://example/c"},
        {"http://example/a/b", "c/../d", true, "http://example/a/b/c/../d"},
        {"http://example/a/b", "", true, "http://example/a/b/"},
        {"http://", "/new", false, ""},
        {"http://", "../x", false, ""},
        {"http://", "x", true, "http:///x"},
    };
    for (const Case& c : cases) {
        LStringLongTemplate<char> out;
        EXPECT_EQ(LURLResolveLocation(out, c.request, c.location), c.result)
            << c.request << " + " << c.location;
        // out is compared only when the call succeeds.
        if (c.result) {
            EXPECT_EQ(out, c.resolved) << c.request << " + " << c.location;
        }
    }
}

TEST(HTTPResponse, StatusLines) {
    // Any line starting with HTTP, in any case, is a status line. The code is the digits among the
    // three characters after the version, so "1234" reads 123 and "20x" reads 20. No code at all
    // reads 0.
    struct Case {
        const char* line;
        bool status;
        int code;
    } cases[] = {
        {"HTTP/1.0 200 OK", true, 200},
        {"http/1.1 404 Not Found", true, 404},
        {"HTTP/1.0 302Found", true, 302},
        {"HTTP/1.1 1234 Odd", true, 123},  // three characters only
        {"HTTP/1.0 20x", true, 20},
        {"HTTP/1.0 2", true, 2},
        {"HTTP", true, 0},
        {"HTTX/1.0 200 OK", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        int code = -1;
        EXPECT_EQ(LHTTPStatusLineCode(c.line, code), c.status) << c.line;
        if (c.status) {
            EXPECT_EQ(code, c.code) << c.line;
        }
    }
    // Between 200 and 399, only 300, 301, 302, 303 and 307 count as redirects; 304, 305, 306 and
    // 308 do not.
    for (int code = 200; code < 400; ++code) {
        const bool redirect =
            code == 300 || code == 301 || code == 302 || code == 303 || code == 307;
        EXPECT_EQ(LHTTPIsRedirectCode(code), redirect) << code;
    }
}

TEST(HTTPResponse, LocationAndContentLengthLines) {
    // The Location name matches in any case, and spaces after the colon are skipped. The value is
    // the rest of the line, inner spaces included, and Content-Location does not match.
    struct Location {
        const char* line;
        const char* value;  // null: not a Location line
    } locations[] = {
        {"Location: /new", "/new"}, {"LOCATION:/x", "/x"},   {"location:   a b", "a b"},
        {"Location:", ""},          {"Locatio: x", nullptr}, {"Content-Location: x", nullptr},
    };
    for (const Location& c : locations) {
        const char* value = LHTTPLocationValue(c.line);
        ASSERT_EQ(value == nullptr, c.value == nullptr) << c.line;
        if (value) {
            EXPECT_STREQ(value, c.value);
        }
    }
    // Content-Length needs its exact case and a space after the colon. A non-number reads 0, and
    // anything larger than a uint32_t holds at 4294967295.
    struct Length {
        const char* line;
        bool stated;
        uint32_t length;
    } lengths[] = {
        {"Content-Length: 12", true, 12},
        {"Content-Length: 0", true, 0},
        {"Content-Length: abc", true, 0},
        {"Content-Length: 4294967295", true, 4294967295u},
        {"Content-Length: 99999999999", true, 4294967295u},
        {"content-length: 12", false, 0},
        {"Content-Length:12", false, 0},
    };
    for (const Length& c : lengths) {
        // length starts at 7, so a call that reports a stated length is also shown to write it.
        uint32_t length = 7;
        EXPECT_EQ(LHTTPContentLength(c.line, length), c.stated) << c.line;
        if (c.stated) {
            EXPECT_EQ(length, c.length) << c.line;
        }
    }
}

}  // namespace
