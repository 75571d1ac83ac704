#include "Kernel/KernelConversions.h"

#include <gtest/gtest.h>

TEST(KernelConversions, StringsAndLists) {
  std::string withNul("ab\0cd", 5);
  EXPECT_EQ(kernelStringToQString(withNul), "ab");
  EXPECT_EQ(QStringToKernelString(QString::fromUtf8("\xC3\xA9")), "\xC3\xA9");
  EXPECT_EQ(kernelStringListToQStringList({"x", "y"}), (QStringList{"x", "y"}));
  EXPECT_TRUE(charpp_to_kernel_string_list(nullptr, -1).empty());
  auto pairs = kernelPairListToQListQPair({{"k", "v"}});
  ASSERT_EQ(pairs.size(), 1);
  EXPECT_EQ(pairs[0].second, "v");
}
