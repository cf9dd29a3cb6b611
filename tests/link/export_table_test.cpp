// The library exports exactly the names of link/exports.txt (the list the
// version script is made from), each by its plain name.
#include <elf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/standin_fixture.h"

namespace {

std::set<std::string> ListedExports() {
  std::ifstream f(std::string(VT_SOURCE_DIR) + "/link/exports.txt");
  std::set<std::string> names;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string name;
    if ((in >> name) && name[0] != '#') names.insert(name);
  }
  return names;
}

// Defined global symbols of an ELF64 shared library's dynamic symbol table.
std::set<std::string> DynamicExports(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  auto* eh = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  auto* sh = reinterpret_cast<const Elf64_Shdr*>(file.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sh[i].sh_type != SHT_DYNSYM) continue;
    const char* strtab = file.data() + sh[sh[i].sh_link].sh_offset;
    auto* sym = reinterpret_cast<const Elf64_Sym*>(file.data() + sh[i].sh_offset);
    size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 1; k < count; ++k) {
      int bind = ELF64_ST_BIND(sym[k].st_info);
      if (sym[k].st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK))
        names.insert(strtab + sym[k].st_name);
    }
  }
  return names;
}

TEST(ExportTable, EveryListedNameResolvesAndNothingElseIsExported) {
  vt_test::LinkLibrary zq;
  ASSERT_TRUE(zq.ok()) << zq.error();
  auto listed = ListedExports();
  ASSERT_FALSE(listed.empty());
  for (const std::string& name : listed) {
    EXPECT_NE(zq.fn<void()>(name.c_str()), nullptr) << name;
    // Decorated forms (argument-size suffix, leading underscore) do not resolve.
    EXPECT_EQ(zq.fn<void()>((name + "@4").c_str()), nullptr) << name;
    EXPECT_EQ(zq.fn<void()>(("_" + name + "@4").c_str()), nullptr) << name;
  }
  std::set<std::string> exported = DynamicExports(zq.path());
  EXPECT_EQ(exported, listed);
}

}  // namespace
