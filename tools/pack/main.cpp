#include <CLI/CLI.hpp>
#include <iostream>

#include "pack/packer.hpp"

int main(int argc, char** argv) {
  std::string sourceFolder, packageFolder;
  CLI::App commandLine("Packs content sources into a package folder for Quillmoor.", "quillmoor-pack");
  commandLine.add_option("sources", sourceFolder, "The folder of sources")->required()->check(CLI::ExistingDirectory);
  commandLine.add_option("package", packageFolder, "The folder to write; without it the sources are only checked");
  CLI11_PARSE(commandLine, argc, argv);

  try {
    using namespace quillmoor::pack;
    const FileSet package = Pack(ReadFolder(sourceFolder));
    if (!packageFolder.empty()) WriteFolder(package, packageFolder);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
