/*
 * Tests HTTP GET against a local peer script that serves a fixed body under various paths.
 * Downloads go to a file, with or without following redirects, on a new connection or on the
 * caller's. Raw responses go into a memory buffer. Each test gets its own peer and folder from the
 * fixture, and a TestProcess records progress values and can be made to ask for a stop.
 */
#include "LHTTPGet.h"
#include "LIPSocketTCP.h"
#include "SocketPeers.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "TestPeer.h"
#include "TestProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <optional>
#include <string>

namespace {

// The body the HTTP peer serves: every byte value, twenty times.
std::string PeerBody() {
    // Twenty rounds of 0 to 255 give 5120 bytes, so any byte changed in transfer, zero included,
    // shows in the comparison.
    std::string body;
    for (int round = 0; round < 20; ++round) {
        for (int c = 0; c < 256; ++c) {
            body += static_cast<char>(c);
        }
    }
    return body;
}

class HTTPGet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(peer.Started()); }

    std::string URL(const std::string& path) const {
        return "http://" + LoopbackHost(peer.Port()) + path;
    }

    // The body of a GET into memory (after the header's empty line).
    std::string MostOpen() {
        TestProcess process;
        char buffer[4096];
        EXPECT_EQ(ProcessHTTPGetToBuffer(process, URL("/most-open").c_str(), buffer, sizeof buffer,
                                         20000),
                  LProcessResultSuccess);
        // The buffer is read as zero-terminated text. The body starts after the first "\r\n\r\n",
        // and without one the whole response is returned so that a failure shows it.
        const std::string response(buffer);
        const size_t body = response.find("\r\n\r\n");
        return body == std::string::npos ? response : response.substr(body + 4);
    }

    TestPeer peer{PeerCommand("http_peer.py")};
    TestFolder folder;
};

TEST_F(HTTPGet, DownloadsIntoAFile) {
    const std::string body = PeerBody();
    struct Case {
        const char* path;
        bool follow;
        LProcessResult result;
        std::optional<std::string> file;  // nullopt: no file afterwards
    } cases[] = {
        {"/length", true, LProcessResultSuccess, body},
        {"/unstated", false, LProcessResultSuccess, body},  // ends when the server closes
        {"/empty", true, LProcessResultSuccess, ""},
        {"/short", true, LProcessResultFailed, std::nullopt},
        {"/missing", true, LProcessResultFailed, std::nullopt},
        {"/a/b", true, LProcessResultSuccess, body},  // Location: /new
        {"/a/b", false, LProcessResultFailed, std::nullopt},
        {"/hop/5", true, LProcessResultSuccess, body},  // five redirects, each "../N"
        {"/hop/6", true, LProcessResultFailed, std::nullopt},
        {"/loop", true, LProcessResultFailed, std::nullopt},
        {"/no-location", true, LProcessResultFailed, std::nullopt},
        {"/length-cut", true, LProcessResultFailed, std::nullopt},
        {"/not-http", true, LProcessResultFailed, std::nullopt},
    };
    for (const Case& c : cases) {
        // The file is removed before each case, so its presence afterwards belongs to that case
        // alone. "/hop/5" passes and "/hop/6" fails, so five redirects are followed and a sixth is
        // refused. Every failing case must leave no file.
        const std::string file = folder / "download";
        ::unlink(file.c_str());
        TestProcess process;
        EXPECT_EQ(ProcessHTTPDownloadToFile(process, URL(c.path).c_str(), file.c_str(), c.follow),
                  c.result)
            << c.path;
        EXPECT_EQ(access(file.c_str(), F_OK) == 0, c.file.has_value()) << c.path;
        if (c.file) {
            EXPECT_EQ(ReadAll(file), *c.file) << c.path;
        }
    }
    // Every connection of a redirect chain was closed before the next one was made.
    EXPECT_EQ(MostOpen(), "1");
}

TEST_F(HTTPGet, AnEarlierFileIsEmptiedAndProgressFollowsTheStatedLength) {
    const std::string file = folder / "download";
    WriteAll(file, "what was there before");
    TestProcess process;
    EXPECT_EQ(ProcessHTTPDownloadToFile(process, URL("/empty").c_str(), file.c_str(), true),
              LProcessResultSuccess);
    EXPECT_EQ(ReadAll(file), "");
    EXPECT_TRUE(process.progress.empty());

    EXPECT_EQ(ProcessHTTPDownloadToFile(process, URL("/length").c_str(), file.c_str(), true),
              LProcessResultSuccess);
    // 5120 bytes in blocks of 1028: five steps of 1028 / 5120 each.
    ASSERT_EQ(process.progress.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // Each step adds 1028 bytes of 5120, so the third value is 3084 / 5120, about 0.602. The
        // empty body above gave no progress at all.
        EXPECT_DOUBLE_EQ(process.progress[i], (i + 1) * 1028.0 / 5120);
    }
}

TEST_F(HTTPGet, AStopDeletesThePartFile) {
    const std::string file = folder / "download";
    TestProcess process;
    // Stopped at the first question asked once the body has begun to arrive.
    process.stopWhen = [&] { return !process.progress.empty(); };
    EXPECT_EQ(ProcessHTTPDownloadToFile(process, URL("/length").c_str(), file.c_str(), true),
              LProcessResultStopped);
    EXPECT_NE(access(file.c_str(), F_OK), 0);
}

TEST_F(HTTPGet, OnTheCallersConnection) {
    const std::string file = folder / "download";
    TestProcess process;
    // With a socket of -1 the call reports success but makes no file.
    EXPECT_EQ(ProcessHTTPGetToFile(process, LIPSocketTCPRef(-1), URL("/length").c_str(),
                                   file.c_str(), true),
              LProcessResultSuccess);
    EXPECT_NE(access(file.c_str(), F_OK), 0);

    LIPSocketTCP socket;
    ASSERT_EQ(ProcessConnect(process, socket, LoopbackHost(peer.Port()).c_str(), 80, 20000),
              LProcessResultSuccess);
    // The redirect from /a/b is followed on the caller's connection as well, and the whole body
    // arrives.
    EXPECT_EQ(ProcessHTTPGetToFile(process, socket, URL("/a/b").c_str(), file.c_str(), true),
              LProcessResultSuccess);
    EXPECT_EQ(ReadAll(file), PeerBody());
    EXPECT_TRUE(socket.IsOpen());  // the caller's to close
}

TEST_F(HTTPGet, RawResponseIntoMemory) {
    TestProcess process;
    char buffer[4096];
    EXPECT_EQ(
        ProcessHTTPGetToBuffer(process, URL("/missing").c_str(), buffer, sizeof buffer, 20000),
        LProcessResultSuccess);
    const std::string response(buffer);
    EXPECT_EQ(response.rfind("HTTP/1.0 404 ", 0), 0u) << response;
    EXPECT_NE(response.find("\r\nContent-Length: 9\r\n"), std::string::npos) << response;
    // These thirteen characters are the four of the blank line and the nine of "not found",
    // matching Content-Length 9.
    EXPECT_EQ(response.substr(response.size() - 13), "\r\n\r\nnot found") << response;

    // The buffer keeps its size less one and its terminating zero.
    char small[13];
    // 13 bytes hold 12 characters and the zero, so the status line is cut to "HTTP/1.0 404".
    EXPECT_EQ(ProcessHTTPGetToBuffer(process, URL("/missing").c_str(), small, sizeof small, 20000),
              LProcessResultSuccess);
    EXPECT_EQ(std::string(small), "HTTP/1.0 404");

    // No connection: the buffer is emptied and the failure returned.
    LoopbackPort refused(false);
    const std::string nowhere = "http://" + LoopbackHost(refused.Port()) + "/";
    EXPECT_EQ(ProcessHTTPGetToBuffer(process, nowhere.c_str(), buffer, sizeof buffer, 20000),
              LProcessResultFailed);
    // After a failure the buffer starts with a zero, so text reads of it give an empty string.
    EXPECT_EQ(buffer[0], 0);

    buffer[0] = 'x';
    LIPSocketTCPRef none(-1);
    // With no socket the templated call succeeds but still overwrites the 'x' with a zero.
    EXPECT_EQ(ProcessHTTPGetTemplated(process, none, "h", "/", buffer, sizeof buffer, 20000),
              LProcessResultSuccess);
    EXPECT_EQ(buffer[0], 0);
}

}  // namespace
