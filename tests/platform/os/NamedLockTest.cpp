/*
 * Tests named locks, which live as files in the endpoint directory: at most one holder per name,
 * release when the holding process dies, how names map to file names, and refusal of anything but
 * a regular file under a lock's name. TryAcquire returns an object that is empty when the name is
 * taken; IsHeld checks without taking it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/Endpoint.h"
#include "platform/os/NamedLock.h"
#include "platform/os/OSError.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace {
namespace {

class NamedLockTest : public ::testing::Test {
protected:
  test::TScratchEnvironment Env;
};

TEST_F(NamedLockTest, OneHolderAtATime) {
  EXPECT_FALSE(TNamedLock::IsHeld("TX_sumtrace"));
  auto First = TNamedLock::TryAcquire("TX_sumtrace");
  ASSERT_TRUE(First);
  EXPECT_NE(First->Handle(), 0u);
  EXPECT_TRUE(TNamedLock::IsHeld("TX_sumtrace"));
  // A second acquire in the same process is refused too.
  EXPECT_FALSE(TNamedLock::TryAcquire("TX_sumtrace"));
  EXPECT_TRUE(TNamedLock::TryAcquire("TX_other"));
  // Destroying the holder releases the lock.
  First.reset();
  EXPECT_FALSE(TNamedLock::IsHeld("TX_sumtrace"));
  EXPECT_TRUE(TNamedLock::TryAcquire("TX_sumtrace"));
}

TEST_F(NamedLockTest, ALockDiesWithItsHolder) {
  int Ready[2];
  ASSERT_EQ(::pipe(Ready), 0);
  pid_t Child = ::fork();
  // The child takes the lock, reports through the pipe, then waits until killed.
  if (Child == 0) {
    auto Lock = TNamedLock::TryAcquire("TX_crashing");
    char C = Lock ? '1' : '0';
    (void)!::write(Ready[1], &C, 1);
    ::pause();
    ::_exit(0);
  }
  char C = 0;
  ASSERT_EQ(::read(Ready[0], &C, 1), 1);
  EXPECT_EQ(C, '1');
  EXPECT_TRUE(TNamedLock::IsHeld("TX_crashing"));
  EXPECT_FALSE(TNamedLock::TryAcquire("TX_crashing"));
  ::kill(Child, SIGKILL);
  ::waitpid(Child, nullptr, 0);
  // SIGKILL runs no destructor, yet the name is free again, so release does not depend on the
  // holder's clean-up code.
  EXPECT_TRUE(TNamedLock::TryAcquire("TX_crashing"));
  ::close(Ready[0]);
  ::close(Ready[1]);
}

TEST_F(NamedLockTest, NamesBecomeSafeFileNames) {
  std::string Dir = EndpointDirectory() + "/";
  EXPECT_EQ(NamedLockFileName("TX_sumtrace"), Dir + "TX_sumtrace.lock");
  // "/" and space are written as %2F and %20, so a name cannot reach outside the directory.
  EXPECT_EQ(NamedLockFileName("TX_a/b c"), Dir + "TX_a%2Fb%20c.lock");
  // A leading dot is encoded, so ".." cannot name the parent directory.
  EXPECT_EQ(NamedLockFileName(".."), Dir + "%2E..lock");
  std::string Long(300, 'x');
  std::string File = NamedLockFileName(Long);
  // A 300-byte name still gives a file name under 255 bytes, and names that differ only past that
  // point stay distinct.
  EXPECT_LT(File.size() - Dir.size(), 255u);
  EXPECT_NE(File, NamedLockFileName(Long + "y"));
  auto A = TNamedLock::TryAcquire(Long);
  EXPECT_TRUE(A);
  EXPECT_TRUE(TNamedLock::TryAcquire(Long + "y"));
}

TEST_F(NamedLockTest, WhatElseLiesUnderALockNameIsRefusedWithoutWaiting) {
  // A FIFO would block a plain open, a link would lead anywhere.
  ASSERT_EQ(::mkfifo(NamedLockFileName("TX_fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", NamedLockFileName("TX_link").c_str()), 0);
  for (const char* Name : {"TX_fifo", "TX_link"}) {
    // Both calls throw rather than block on the FIFO or follow the link.
    EXPECT_THROW(TNamedLock::TryAcquire(Name), EOSError) << Name;
    EXPECT_THROW(TNamedLock::IsHeld(Name), EOSError) << Name;
  }
}

} // namespace
} // namespace sumtrace
