/*
 * Runs LInstanceServer against real Unix sockets to check the hand-off between a first start,
 * which listens, and later starts or other local programs, which connect and send a framed
 * message. The fixture gives each test a private runtime folder with a place in it, a second
 * folder for documents, and a RecordedAppEvents that counts reopens and collects the opened
 * document lists. Client calls run through WhilePumping so the event loop keeps serving the server
 * while the client waits, and PumpUntil then waits for the delivered event. The tests cover
 * listening and replacing a stale socket, the acknowledgement, refusal of unacceptable requests,
 * peers of another user, and LInstanceAcceptDocuments.
 */
#include "AppEventLoop.h"
#include "LInstanceConnect.h"
#include "LInstanceDocuments.h"
#include "LInstanceHandOff.h"
#include "LInstanceMessage.h"
#include "LInstanceServer.h"

#include "TestFolder.h"

#include <QSocketNotifier>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A private runtime folder with a place in it, as LInstancePlaceFind would give.
class InstanceServerTest : public ::testing::Test {
protected:
    // The TestFolder's mode is set to 0700 so that it passes the private-folder check; the file
    // names follow what LInstancePlaceFind gives for display ":0".
    void SetUp() override {
        ASSERT_EQ(chmod(runtime.Path().c_str(), 0700), 0);
        place = {runtime / "zel-_0.socket", runtime / "zel-_0.lock"};
    }

    // Writes a small regular file into files so that the receiver, which keeps only existing
    // regular files, will accept its path.
    std::string Document(const std::string& name) {
        const std::string path = files / name;
        std::ofstream(path) << "box";
        return path;
    }

    // Hands documents over as a second start does.
    bool HandOff(const std::vector<std::string>& documents) {
        return WhilePumping<bool>([&] { return LInstanceHandOffTo(place.socketPath, documents); });
    }

    // Sends bytes as any local program could, and returns the answer: the acknowledgement, ""
    // for a close, or "timeout" when the server neither answered nor closed in time.
    std::string SendRaw(const std::string& bytes, bool endWriting) {
        return WhilePumping<std::string>([&]() -> std::string {
            LFileDescriptor connection;
            if (LInstanceConnect(place.socketPath, 5000, connection) !=
                LInstanceConnectResult::Connected) {
                return "no connection";
            }
            // MSG_NOSIGNAL makes a send on a connection the server has already closed fail with an
            // error instead of raising SIGPIPE.
            if (send(connection.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(bytes.size())) {
                return "not sent";
            }
            if (endWriting) {
                // Closing the write side lets the server see the end of input, so a frame cut
                // short is judged as such rather than waited on.
                shutdown(connection.Get(), SHUT_WR);
            }
            char answer = 0;
            const ssize_t count = recv(connection.Get(), &answer, 1, 0);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return "timeout";
            }
            // One byte read is the acknowledgement; zero bytes, or an error other than a timeout,
            // is reported as a close, the empty string.
            return count == 1 ? std::string(1, answer) : std::string();
        });
    }

    static std::string Framed(const LInstanceMessage& message) {
        std::string framed;
        EXPECT_TRUE(LInstanceMessageEncode(message, framed));
        return framed;
    }

    TestFolder runtime;
    TestFolder files;
    LInstancePlace place;
    RecordedAppEvents events;
};

// The single byte the server writes back once it has taken a request.
const std::string kAck(1, kInstanceAcknowledged);

}  // namespace

// The socket must be a socket file with mode 0600; an empty hand-off becomes one reopen, and a
// hand-off of one absolute and one relative path delivers both as absolute paths.
TEST_F(InstanceServerTest, ASecondStartHandsOverReopenAndOpenDocumentsMadeAbsolute) {
    LInstanceServer server;
    ASSERT_EQ(server.ListenAt(place, events), LInstanceListen::Listening);
    struct stat status {};
    ASSERT_EQ(lstat(place.socketPath.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    EXPECT_TRUE(HandOff({}));
    ASSERT_TRUE(PumpUntil([&] { return events.reopens == 1; }));

    const std::string first = Document("first.zel");
    const std::string second = Document("second.cry");
    // The folder is changed only around the hand-off, so "second.cry" can only have been made
    // absolute by the sender, not by the server after the return to /.
    ASSERT_EQ(chdir(files.Path().c_str()), 0);
    EXPECT_TRUE(HandOff({first, "second.cry"}));
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_TRUE(PumpUntil([&] { return events.opened.size() == 1; }));
    EXPECT_EQ(events.opened[0], (std::vector<std::string>{first, second}));
    // Two events in all: the reopen and the one open.
    EXPECT_EQ(events.Count(), 2);

    server.Close();
    EXPECT_NE(access(place.socketPath.c_str(), F_OK), 0);  // the socket goes with the server
    EXPECT_FALSE(HandOff({}));                             // and a start then runs on its own
}

// With nothing listening at the place, or with no place at all, the hand-off returns false so that
// the start goes on by itself.
TEST_F(InstanceServerTest, NoServerMeansNoHandOff) {
    EXPECT_FALSE(HandOff({}));
    EXPECT_FALSE(LInstanceHandOffTo("", {}));
    EXPECT_EQ(events.Count(), 0);
}

// The second ListenAt finds the first serving the same place and answers OtherListens instead of
// taking over the socket; hand-offs then reach only the first.
TEST_F(InstanceServerTest, OnlyOneOfTwoServersListensAndTheOtherHandsOff) {
    LInstanceServer first;
    LInstanceServer second;
    RecordedAppEvents secondEvents;
    ASSERT_EQ(first.ListenAt(place, events), LInstanceListen::Listening);
    EXPECT_EQ(second.ListenAt(place, secondEvents), LInstanceListen::OtherListens);
    EXPECT_TRUE(HandOff({}));
    ASSERT_TRUE(PumpUntil([&] { return events.reopens == 1; }));
    EXPECT_EQ(secondEvents.Count(), 0);
}

// A bound socket with no listener is treated as left over and replaced. A regular file at that
// path makes listening Unavailable and is not removed, its text unchanged, and an empty place is
// Unavailable too.
TEST_F(InstanceServerTest, ASocketNobodyListensOnIsReplacedAndAnythingElseIsLeftAlone) {
    {
        // What a program killed outright leaves: the socket file, with nobody behind it.
        LFileDescriptor bound(socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, place.socketPath.c_str());
        // bind creates the socket file; bound is closed at the end of the block while the file
        // stays.
        ASSERT_EQ(bind(bound.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    LInstanceServer server;
    ASSERT_EQ(server.ListenAt(place, events), LInstanceListen::Listening);
    EXPECT_TRUE(HandOff({}));
    ASSERT_TRUE(PumpUntil([&] { return events.reopens == 1; }));
    server.Close();

    std::ofstream(place.socketPath) << "not a socket";
    EXPECT_EQ(server.ListenAt(place, events), LInstanceListen::Unavailable);
    std::ifstream kept(place.socketPath);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a socket");
    EXPECT_EQ(server.ListenAt({}, events), LInstanceListen::Unavailable);
}

// Each refused request is answered by closing without the acknowledgement byte: a command word, a
// missing file, a relative path, a folder, an unknown kind, an oversized length and a frame cut
// short.
TEST_F(InstanceServerTest, TheReceiverOpensOnlyExistingFilesAndDropsWhatIsMalformed) {
    LInstanceServer server;
    ASSERT_EQ(server.ListenAt(place, events), LInstanceListen::Listening);
    const std::string box = Document("box.zel");
    const struct {
        const char* what;
        std::string bytes;
        bool endWriting;
        std::string answer;
    } refused[] = {
        {"a command word", Framed({LInstanceRequest::OpenDocuments, {"-version"}}), false, ""},
        {"a missing file", Framed({LInstanceRequest::OpenDocuments, {files / "gone.zel"}}), false,
         ""},
        {"a relative path", Framed({LInstanceRequest::OpenDocuments, {"box.zel"}}), false, ""},
        {"a folder", Framed({LInstanceRequest::OpenDocuments, {files.Path()}}), false, ""},
        {"an unknown kind", std::string("\0\0\0\1\7", 5), false, ""},
        // Refused on its length, not waited on until the bound for an unfinished request.
        {"oversized", std::string("\0\x10\0\0", 4), false, ""},
        {"cut short", Framed({LInstanceRequest::OpenDocuments, {box}}).substr(0, 6), true, ""},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(SendRaw(c.bytes, c.endWriting), c.answer) << c.what;
    }
    // The acceptable part of a request is taken; only that is delivered.
    EXPECT_EQ(
        SendRaw(Framed({LInstanceRequest::OpenDocuments, {"-version", box, "/dev/null"}}), false),
        kAck);
    // "-version" and /dev/null, which is not a regular file, are dropped from the mixed request;
    // the request is still acknowledged and only box is delivered.
    ASSERT_TRUE(PumpUntil([&] { return events.opened.size() == 1; }));
    EXPECT_EQ(events.opened[0], std::vector<std::string>{box});
    EXPECT_EQ(events.Count(), 1);
}

TEST_F(InstanceServerTest, APeerOfAnotherUserIsNotHeard) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "becoming another user needs root";
    }
    // Only the runtime folder keeps others out in use; opened here, the receiver's own check
    // is all that is left.
    ASSERT_EQ(chmod(runtime.Path().c_str(), 0777), 0);
    // As root, the runtime folder and the socket are opened to everyone so that a child running as
    // another user can connect; the server must close without answering and deliver nothing.
    LInstanceServer server;
    ASSERT_EQ(server.ListenAt(place, events), LInstanceListen::Listening);
    ASSERT_EQ(chmod(place.socketPath.c_str(), 0666), 0);
    const std::string framed = Framed({LInstanceRequest::Reopen, {}});
    const pid_t child = fork();
    if (child == 0) {
        // Nothing that allocates from here: the child of a threaded program.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(2);
        }
        LFileDescriptor connection;
        if (LInstanceConnect(place.socketPath, 5000, connection) !=
                LInstanceConnectResult::Connected ||
            send(connection.Get(), framed.data(), framed.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(framed.size())) {
            _exit(3);
        }
        // Exit codes tell the parent what happened: 0 closed without an answer, 1 answered, 2
        // could not change user, 3 could not connect or send, 4 timed out.
        char answer = 0;
        const ssize_t count = recv(connection.Get(), &answer, 1, 0);
        if (count < 0 && errno == EAGAIN) {
            _exit(4);  // neither answered nor closed in time
        }
        _exit(count == 1 ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    // The child's end is an event of the loop: its process descriptor becomes readable.
    LFileDescriptor ended(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
    // The notifier wakes the event loop when the child ends, so PumpUntil runs its check again and
    // waitpid can collect the child.
    QSocketNotifier notifier(ended.Get(), QSocketNotifier::Read);
    int status = -1;
    bool reaped = false;
    ASSERT_TRUE(PumpUntil([&] {
        // WNOHANG keeps each check from blocking the loop, and reaped stays true once the child is
        // collected so that waitpid is not called for it again.
        reaped = reaped || waitpid(child, &status, WNOHANG) == child;
        return reaped;
    }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;  // closed, unanswered
    EXPECT_EQ(events.Count(), 0);
}

// Kept, in order and with duplicates: the absolute file, the link to it under the link's own path,
// and the file again. Dropped: a command word, a relative name even though it exists in the
// current folder, an empty path, the folder, a dangling link, a fifo, /dev/null and a missing
// file.
TEST(InstanceDocuments, OnlyAbsolutePathsOfExistingRegularFilesAreKept) {
    TestFolder folder;
    const std::string file = folder / "box.zel";
    std::ofstream(file) << "box";
    const std::string link = folder / "link.zel";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    const std::string dangling = folder / "dangling.zel";
    ASSERT_EQ(symlink((folder / "gone").c_str(), dangling.c_str()), 0);
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    EXPECT_EQ(LInstanceAcceptDocuments({"-version", "box.zel", "", file, folder.Path(), link,
                                        dangling, fifo, "/dev/null", folder / "missing", file}),
              (std::vector<std::string>{file, link, file}));
    ASSERT_EQ(chdir("/"), 0);
}
