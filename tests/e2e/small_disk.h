#pragma once
// Running the real binary with one directory of its working directory on a small file
// system of its own (a tmpfs mounted in a private mount namespace), for the tests of a
// full disk. The directory's files are copied onto the small file system before the run
// and back afterwards, so that the test reads what the run left there.
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace e2e {

// Why a small file system cannot be had here, or empty when it can.
inline std::string SmallDiskUnavailable() {
  const int status = std::system(
      "unshare -rm sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=8k tmpfs \"$d\" && "
      "umount \"$d\" && rmdir \"$d\"' >/dev/null 2>&1");
  return status == 0 ? "" : "cannot mount a tmpfs in a private mount namespace (unshare -rm)";
}

// Runs the binary in `work` (or in its folder `runIn`) with work/disk on a tmpfs of
// `kilobytes`, filled with what work/disk held; afterwards work/disk holds the tmpfs's
// files. Returns the exit status.
inline int RunOnSmallDisk(const std::vector<std::string>& arguments, const fs::path& work,
                          int kilobytes, std::string& errors, const std::string& runIn = ".") {
  const std::string disk = Quoted((work / "disk").string());
  const std::string stash = Quoted((work / "disk-stash").string());
  std::string run = "(cd " + Quoted((work / runIn).string()) + " && " + Quoted(QUILLET_BINARY);
  for (const std::string& argument : arguments) run += " " + Quoted(argument);
  run += " 2>" + Quoted((work / "stderr.txt").string()) + " >/dev/null </dev/null)";
  const std::string script =
      "mkdir -p " + stash + " && cp -a " + disk + "/. " + stash + " && mount -t tmpfs -o size=" +
      std::to_string(kilobytes) + "k tmpfs " + disk + " && cp -a " + stash + "/. " + disk +
      " || exit 90\n" + run + "\nstatus=$?\nrm -rf " + stash + " && mkdir " + stash + " && cp -a " +
      disk + "/. " + stash + " && umount " + disk + " && rm -rf " + disk + " && mv " + stash +
      " " + disk + " || exit 91\nexit $status\n";
  const int status = std::system(("unshare -rm sh -c " + Quoted(script)).c_str());
  errors = ReadFile(work / "stderr.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e
