#include "Kernel/KernelCallbacks.h"

#include <gtest/gtest.h>

#include <vector>

#include "Util/Failure.h"

namespace {
std::vector<bool> modelOf(const SatResult& r) {
  std::vector<bool> out;
  for (bool b : r.as<SatResultDetail::Satisfiable>().model) out.push_back(b);
  return out;
}
}  // namespace

TEST(CaDiCaL, SolvesSatisfiableAndUnsatisfiableFormulas) {
  SatResult r = CaDiCaL_solve(3, {{1, 2}, {-1}, {-2, 3}});
  ASSERT_TRUE(r.is<SatResultDetail::Satisfiable>());
  EXPECT_EQ(modelOf(r), (std::vector<bool>{false, true, true}));

  EXPECT_TRUE(CaDiCaL_solve(2, {{1}, {-1}}).is<SatResultDetail::Unsatisfiable>());
  EXPECT_TRUE(CaDiCaL_solve(2, {{1, 2}, {}}).is<SatResultDetail::Unsatisfiable>());  // the empty clause

  EXPECT_THROW(CaDiCaL_solve(2, {{1, 3}}), InvalidArgument);
  EXPECT_THROW(CaDiCaL_solve(2, {{0}}), InvalidArgument);

  SatResult none = CaDiCaL_solve(0, {});
  ASSERT_TRUE(none.is<SatResultDetail::Satisfiable>());
  EXPECT_TRUE(modelOf(none).empty());
}

TEST(KernelCallbacks, MessagesReachTheRegisteredQueue) {
  struct Msg {
    int id;
    std::string text;
    std::vector<std::string> tokens;
  };
  std::vector<Msg> queue;
  KernelCallbacks::registerCallback(
      "ErrorExt.addMessage", KernelCallbacks::AddMessage([&](int id, int, int, const std::string& m,
                                                             const List<std::string>& t) {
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

TEST(KernelCallbacks, Conversions) {
  std::string withNul("ab\0cd", 5);
  EXPECT_EQ(kernelStringToQString(withNul), "ab");
  EXPECT_EQ(QStringToKernelString(QString::fromUtf8("\xC3\xA9")), "\xC3\xA9");
  EXPECT_EQ(kernelStringListToQStringList({"x", "y"}), (QStringList{"x", "y"}));
  EXPECT_TRUE(charpp_to_kernel_string_list(nullptr, -1).empty());
  auto pairs = kernelPairListToQListQPair({{"k", "v"}});
  ASSERT_EQ(pairs.size(), 1);
  EXPECT_EQ(pairs[0].second, "v");
}
