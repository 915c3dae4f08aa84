// Checks that every source file includes only files of its own folder and of the folders before it in
// the folder order (tools/folder-order.txt), so no include cycle between folders can come back.
//
// usage: check_include_order ROOT ORDER_FILE
// Prints one line per wrong include and exits 1 if there is any; exits 2 on a bad root or order file.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Order {
  std::vector<std::string> folders;  // in order, earliest first

  /// Place of the nearest listed folder that holds path (a path relative to the root), if any.
  std::optional<size_t> RankOf(const std::string& path) const {
    std::optional<size_t> best;
    size_t bestLength = 0;
    for (size_t i = 0; i < folders.size(); ++i) {
      const std::string& f = folders[i];
      if (path.size() > f.size() && path.compare(0, f.size(), f) == 0 && path[f.size()] == '/' &&
          f.size() >= bestLength) {
        best = i;
        bestLength = f.size();
      }
    }
    return best;
  }
};

std::optional<Order> ReadOrder(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  Order order;
  std::string line;
  while (std::getline(in, line)) {
    line.erase(std::find_if(line.rbegin(), line.rend(), [](unsigned char c) { return !std::isspace(c); }).base(),
               line.end());
    if (line.empty() || line[0] == '#') continue;
    while (!line.empty() && line.back() == '/') line.pop_back();
    order.folders.push_back(line);
  }
  return order;
}

/// The path of a quoted include on this line (`#include "x"`, spaces allowed around the '#'), if any.
std::optional<std::string> QuotedInclude(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  const std::string keyword = "include";
  if (i == std::string::npos || line.compare(i, keyword.size(), keyword) != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + keyword.size());
  if (i == std::string::npos || line[i] != '"') return std::nullopt;
  const size_t end = line.find('"', i + 1);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(i + 1, end - i - 1);
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: check_include_order ROOT ORDER_FILE\n";
    return 2;
  }
  const fs::path root = argv[1];
  const std::optional<Order> order = ReadOrder(argv[2]);
  if (!order || order->folders.empty()) {
    std::cerr << "check_include_order: cannot read a folder order from " << argv[2] << "\n";
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::cerr << "check_include_order: " << root << " is not a folder\n";
    return 2;
  }

  int wrong = 0;
  std::vector<std::string> tops;  // every listed folder's first component, the places to walk
  for (const std::string& f : order->folders) {
    std::string top = f.substr(0, f.find('/'));
    if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
  }
  for (const std::string& top : tops) {
    if (!fs::is_directory(root / top, ec)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / top))
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string self = fs::relative(file, root).generic_string();
      const std::optional<size_t> selfRank = order->RankOf(self);
      if (!selfRank) {
        std::cout << self << ": its folder is not in the folder order\n";
        ++wrong;
        continue;
      }
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const std::optional<std::string> included = QuotedInclude(line);
        if (!included) continue;
        const std::string& target = *included;
        const std::optional<size_t> targetRank = order->RankOf(target);
        if (!targetRank || *targetRank <= *selfRank) continue;  // own folder, an earlier one, or not ours
        std::cout << self << ":" << number << ": includes " << target << ", but " << order->folders[*targetRank]
                  << " comes after " << order->folders[*selfRank] << " in the folder order\n";
        ++wrong;
      }
    }
  }
  if (wrong) std::cout << wrong << " include(s) against the folder order\n";
  return wrong ? 1 : 0;
}
