#include "Kernel/ServiceBindings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "KernelTestMain.h"

using namespace ServiceBindings;

TEST(ServiceBindings, BuildInformationAndConstants) {
  EXPECT_EQ(getVersionNr_ext(), "13.1.0.4");
  EXPECT_EQ(getMajorVersion_ext(), 13);
  EXPECT_EQ(getMinorVersion_ext(), 1);
  std::string date = getCreationDate_ext();
  EXPECT_EQ(date.size(), 26u);
  EXPECT_EQ(date[10], 'T');
  EXPECT_EQ(getSimFileVersion_ext(), "1.0");
  EXPECT_EQ(getQorServicesRealEPSStr_ext(), "2.2204460492503131e-16");
  EXPECT_EQ(getQorServicesRealMINStr_ext(), "2.2250738585072014e-308");
  EXPECT_EQ(getQorServicesRealMAXStr_ext(), "1.7976931348623157e+308");
  EXPECT_EQ(getModelicaServicesEpsStr_ext(), "1.1102230246251565e-16");
  EXPECT_EQ(getModelicaServicesInfStr_ext(), "1.7976931348623157e+308");
  EXPECT_EQ(getQorServicesIntegerMIN_ext(), -9007199254740992LL);
  EXPECT_EQ(getModelicaServicesIntegerInf_ext(), 1073741823);
}

TEST(ServiceBindings, BuildRevisionsNameTheSourceTreesCommit) {
  const QString revisions = QString::fromStdString(getBuildRevisions_ext());
  const QRegularExpression form("^J:([0-9a-f]{9}), L:\\1, S:\\1$");
  const QRegularExpressionMatch m = form.match(revisions);
  ASSERT_TRUE(m.hasMatch()) << revisions.toStdString();
  // When the tests are built from a git checkout, the stamp is a commit of it
  // (the tree may have moved on since the build).
  ensureQtApp();
  const QString tree = QFileInfo(QStringLiteral(QOR_TEST_DATA_DIR "/../..")).canonicalFilePath();
  QProcess git;
  git.start("git", {"-C", tree, "rev-parse", "--show-toplevel"});
  if (!git.waitForFinished() || git.exitCode() != 0 ||
      QFileInfo(QString::fromUtf8(git.readAllStandardOutput().trimmed())).canonicalFilePath() != tree)
    GTEST_SKIP() << "not built from a git checkout";
  EXPECT_NE(m.captured(1), "000000000");
  git.start("git", {"-C", tree, "cat-file", "-e", m.captured(1) + "^{commit}"});
  ASSERT_TRUE(git.waitForFinished());
  EXPECT_EQ(git.exitCode(), 0) << revisions.toStdString();
}

TEST(ServiceBindings, Checksums) {
  EXPECT_EQ(crc_ext("123456789"), "3421780262");
  EXPECT_EQ(crc_ext(""), "0");
  EXPECT_EQ(crc_ext(std::string("123456789\0xyz", 13)), "3421780262");
  EXPECT_EQ(stringChecksum("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(stringChecksum(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  EXPECT_NE(stringChecksum(std::string("a\0b", 3)), stringChecksum(std::string("a\0c", 3)));
  // Two-block message of FIPS 180-4's examples.
  EXPECT_EQ(stringChecksum("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1");
  CSHA sha;
  char digest[32];
  EXPECT_THROW(sha.FinalDigest(digest), std::runtime_error);
  EXPECT_THROW(sha.AddData("x", 0), std::runtime_error);
}

TEST(ServiceBindings, CompressedTextDecodesBack) {
  std::string text(std::string("model M\n  Real x;\nend M;\n") + std::string(200, 'y'));
  std::string packed = compressString_ext(text + std::string("\0tail", 5));
  EXPECT_EQ(packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  QByteArray back = qUncompress(QByteArray::fromBase64(QByteArray::fromStdString(packed)));
  EXPECT_EQ(back.toStdString(), text);
}

TEST(ServiceBindings, UuidsAreFreshAndBraced) {
  std::string a = getUUID_ext(), b = getUUID_ext();
  EXPECT_EQ(a.size(), 38u);
  EXPECT_EQ(a.front(), '{');
  EXPECT_EQ(a.back(), '}');
  EXPECT_NE(a, b);
}

TEST(ServiceBindings, ZipArchiveIsReadableByUnzip) {
  QTemporaryDir tmp;
  std::string dir = tmp.path().toStdString();
  std::ofstream(dir + "/a.txt") << std::string(40000, 'a');  // more than one copy block
  std::ofstream(dir + "/b.xml") << "<b/>";
  EXPECT_TRUE(zipClose_ext());                                  // none open
  EXPECT_FALSE(zipSaveFileInZip_ext(dir + "/a.txt", "a.txt"));  // no current archive
  ASSERT_TRUE(zipOpen_ext(dir + "/out.fmu", 0));
  EXPECT_TRUE(zipSaveFileInZip_ext(dir + "/a.txt", "a.txt"));
  EXPECT_TRUE(zipSaveFileInZip_ext(dir + "/b.xml", "resources/b.xml"));
  EXPECT_FALSE(zipSaveFileInZip_ext(dir + "/missing", "missing"));
  EXPECT_TRUE(zipClose_ext());
  EXPECT_TRUE(zipClose_ext());
  std::string listing;
  if (std::FILE* p = popen(("unzip -l '" + dir + "/out.fmu' 2>&1").c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) listing += buf;
    EXPECT_EQ(pclose(p), 0) << listing;
  }
  EXPECT_NE(listing.find("40000"), std::string::npos) << listing;
  EXPECT_NE(listing.find("resources/b.xml"), std::string::npos) << listing;
  EXPECT_NE(listing.find("missing"), std::string::npos) << listing;  // the entry opened before the failure
}
