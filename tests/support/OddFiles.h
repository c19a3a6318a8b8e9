// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>

// Things that stand where the program expects a file: what a careless or hostile hand, or bad
// luck, may leave on a card or in a shared folder.
enum class OddFile { Fifo, Socket, Device, LinkOffTheDrive, Folder, OverSize };

const char* NameOf(OddFile kind);

// Makes `kind` at `path`; false when this machine does not allow it (a device needs root).
// `outside` is a folder off the drive that a link may lead to.
bool MakeOddFile(OddFile kind, const std::filesystem::path& path,
                 const std::filesystem::path& outside);

// Every entry under `folder` with its kind and, for regular files, its bytes: two snapshots are
// equal only when nothing was added, removed or changed.
std::map<std::string, std::string> SnapshotOf(const std::filesystem::path& folder);
