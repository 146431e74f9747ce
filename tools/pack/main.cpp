/*
 * The command line of the packer: reads a folder of sources, packs it in memory and writes the
 * package, with a minimal package beside it on request. Files are written only after the packing
 * has succeeded. Any exception ends the run with its message on the error stream and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "pack/packer.hpp"
#include "pack/release.hpp"

int main(int argc, char** argv) {
  std::string sourceFolder, packageFolder, minimalFolder;
  std::optional<int> timestamp;
  bool expansionFile = false;
  CLI::App commandLine("Packs content sources into a package folder for Quillmoor.", "quillmoor-pack");
  commandLine.add_option("sources", sourceFolder, "The folder of sources")->required()->check(CLI::ExistingDirectory);
  commandLine.add_option("package", packageFolder, "The folder to write; without it the sources are only checked");
  commandLine.add_option("--timestamp", timestamp,
                         "The version record's time stamp; by default, the time of the change");
  commandLine.add_flag("--expansion-file", expansionFile, "Marks the package as one with an expansion file");
  commandLine
      .add_option("--minimal", minimalFolder, "Also writes a minimal package there, and its archive into the full one")
      ->type_name("DIR");
  CLI11_PARSE(commandLine, argc, argv);

  try {
    using namespace quillmoor::pack;
    using enum quillmoor::PackageSizeMode;
    // Output inside the sources would be read as a source by the next run. Folders that were not
    // given are empty and skipped.
    for (const std::string& output : {packageFolder, minimalFolder}) {
      if (output.empty() || !IsReadWith(output, sourceFolder)) continue;
      throw std::invalid_argument(output + " is among the sources; write the package to a folder outside them");
    }
    FileSet package = Pack(ReadFolder(sourceFolder));
    // Only a check was asked for, so `--minimal` has no effect without a package folder.
    if (packageFolder.empty()) return 0;

    const int stamp = timestamp.value_or(NextTimestamp(package, packageFolder));
    DescribeContent(package, stamp, expansionFile ? OBB : Full);
    if (!minimalFolder.empty()) {
      // The minimal package is made from the described package before the archive is added to that
      // one.
      WriteFolder(MakeMinimalPackage(package, stamp), minimalFolder);
      AddArchive(package);
    }
    WriteFolder(package, packageFolder);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
