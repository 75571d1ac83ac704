#include "Kernel/KernelCallbacks.h"

#include <gtest/gtest.h>

#include <vector>

#include "Util/Failure.h"

TEST(KernelCallbacks, MessagesReachTheRegisteredQueue) {
  struct Msg {
    int id;
    std::string text;
    std::vector<std::string> tokens;
  };
  std::vector<Msg> queue;
  KernelCallbacks::registerCallback(
      "ErrorExt.addMessage",
      KernelCallbacks::AddMessage([&](int id, int, int, const std::string& m, const List<std::string>& t) {
        queue.push_back({id, m, t.toVector()});
      }));
  KernelCallbacks::registerCallback("ErrorExt.getMessagePresent", KernelCallbacks::GetMessagePresent([&](int id) {
                                      for (const Msg& m : queue)
                                        if (m.id == id) return true;
                                      return false;
                                    }));
  KernelCallbacks::registerCallback("ErrorExt.getNumErrorMessages",
                                    KernelCallbacks::GetNumErrorMessages([&] { return queue.empty() ? -5 : 1; }));
  EXPECT_EQ(num_error_messages(), -1);  // negative counts come back as -1
  const char* tokens[] = {"a", "b"};
  c_add_message(7, 11, 1, "no tokens", tokens, 0);
  c_add_message(8, 11, 1, "%s %s", tokens, 2);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_TRUE(queue[0].tokens.empty());
  EXPECT_EQ(queue[1].tokens, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(error_message_id_present(8), 1);
  EXPECT_EQ(error_message_id_present(9), 0);
  queue.clear();
  EXPECT_EQ(error_message_id_present(8), 0);
  EXPECT_THROW(KernelCallbacks::lookup("No.suchCallback"), InternalFailure);
}
