// The application manifest compiled into the built Lyrafen.exe, read back from its resource
// as the system's loader reads it. Wine treats every process as per-monitor aware whatever
// the manifest says, so what the exe declares is checked here, not at run time.
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/test_paths.h"
#include "text/utf8.h"

namespace {

using testsupport::BuiltAppDir;

// The RT_MANIFEST resource the loader takes for a process (id 1), or nothing.
std::string ExeManifest(const std::string& exePath) {
  HMODULE exe = LoadLibraryExW(text::Wide(exePath).c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!exe) return {};
  std::string bytes;
  if (HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    if (HGLOBAL loaded = LoadResource(exe, found)) {
      const char* data = static_cast<const char*>(LockResource(loaded));
      if (data) bytes.assign(data, SizeofResource(exe, found));
    }
  }
  FreeLibrary(exe);
  return bytes;
}

// The text of the first element named `name` (whatever its namespace prefix), or nothing.
std::string ElementText(const std::string& xml, const std::string& name) {
  const std::regex element("<(?:\\w+:)?" + name + "\\b[^>]*>([^<]*)</");
  std::smatch m;
  return std::regex_search(xml, m, element) ? m[1].str() : std::string();
}

class ManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manifest = ExeManifest(BuiltAppDir() + "\\Lyrafen.exe");
    ASSERT_FALSE(manifest.empty()) << "Lyrafen.exe carries no manifest resource";
  }
  std::string manifest;
};

TEST_F(ManifestTest, IsWellFormedUtf8Xml) {
  EXPECT_EQ(manifest.rfind("<?xml", 0), 0u);
  EXPECT_NE(manifest.find("encoding=\"UTF-8\""), std::string::npos);
  EXPECT_NE(manifest.find("urn:schemas-microsoft-com:asm.v1"), std::string::npos);
  EXPECT_NE(manifest.find("</assembly>"), std::string::npos);
}

TEST_F(ManifestTest, DeclaresPerMonitorAwarenessWithFallbacks) {
  // Windows 10 1703 on: per-monitor v2, else (1607) per-monitor; the first value it knows.
  EXPECT_EQ(ElementText(manifest, "dpiAwareness"), "PerMonitorV2, PerMonitor");
  // Windows 8.1 reads "/pm" as per-monitor, Windows 7 and 8 "true" as system aware.
  EXPECT_EQ(ElementText(manifest, "dpiAware"), "true/pm");
  EXPECT_NE(manifest.find("http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2"),
            std::string::npos);
  EXPECT_NE(manifest.find("http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm"),
            std::string::npos);
}

TEST_F(ManifestTest, AsksForCommonControlsSix) {
  const std::regex dependency(
      "<dependentAssembly>\\s*<assemblyIdentity[^>]*name=\"Microsoft\\.Windows\\.Common-"
      "Controls\"[^>]*version=\"6\\.0\\.0\\.0\"[^>]*publicKeyToken=\"6595b64144ccf1df\"");
  EXPECT_TRUE(std::regex_search(manifest, dependency));
}

TEST_F(ManifestTest, NamesEverySupportedSystem) {
  struct System {
    const char* name;
    const char* id;
  };
  const System systems[] = {
      {"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
      {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
      {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
      {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
  };
  for (const System& s : systems)
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + s.id + "\"/>"), std::string::npos)
        << s.name;
}

TEST_F(ManifestTest, TakesLongPathsAndKeepsTheSystemCodePage) {
  EXPECT_EQ(ElementText(manifest, "longPathAware"), "true");
  // The settings and playlist files are in the system's code page: no UTF-8 code page.
  EXPECT_EQ(manifest.find("<activeCodePage"), std::string::npos);
}

}  // namespace
