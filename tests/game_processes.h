// The real executable as peers of a network game, for the tests that play
// one between processes on this machine: each peer in its own folder with
// its output in a file, read while it runs and once it has ended.
#pragma once
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support.h"
#include "unit_dump_reader.h"

struct Peer {
  std::filesystem::path folder, output;
  std::unique_ptr<RunningGame> game;
  std::string text() const { return fReadText(output); }
};

// Starts the game with these arguments in root/name, its output in root/name.txt.
Peer fStartPeer(const std::filesystem::path& root, const std::string& name, const std::vector<std::string>& args);
// Waits (up to the deadline) for a line starting with `prefix` in a running
// game's output; returns the rest of the line, or "" when none came.
std::string fWaitForLine(const std::filesystem::path& output, const std::string& prefix,
                         std::chrono::milliseconds deadline);
// Exit status, or -1 when the peer did not end normally in time.
int fFinish(Peer& p, std::chrono::milliseconds deadline);
// Every peer ends with status 0, the first within five minutes and each
// other within a minute after it; otherwise every output is shown.
bool fAllEnd(std::initializer_list<Peer*> peers);

// A host on any port with `clients` places, the computer sides given, map
// 64 and seed 3, playing `cycles` as fast as it can and dumping its units.
std::vector<std::string> fHostArgs(int cycles, int clients = 2, const std::string& computerSides = "1");
// A client of that host playing `house`, leaving at the host's cycle `cycles`.
std::vector<std::string> fJoinArgs(int port, int house, int cycles);

// A client's world is its host's: the same ground, and every unit of the
// host's with the same owner, class, cell, order, build timer and strength.
void fExpectSameWorld(const UnitDump& host, const UnitDump& client, const std::string& who);
