#pragma once
// Reading and writing one save record's file. Nothing of a record is cached: every call goes to the file,
// except to one this run could not read.

#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "game/content/save/RecordMembers.h"
#include "platform/nrbf/Graph.h"

namespace Main::CoreModule {

namespace detail {
/// The decoded file at path, when it exists, can be read and holds a className record; nullopt
/// otherwise, as for no file. A file whose bytes are damage (they do not decode, hold another class
/// or are larger than any record) is logged and set aside; one that cannot be read at all is held back.
std::optional<platform::nrbf::Graph> ReadRecordGraph(const std::string& path, std::string_view className);
/// Moves a damaged record file to "<path>.corrupt" (or the first free "<path>.corrupt.N"), logged;
/// held back instead when it cannot be moved.
void SetAside(const std::string& path, const std::string& reason);
/// Logs once that the record at path cannot be read, and why, and leaves the file alone for the rest
/// of the run: it reads as the defaults without being tried again and every write to it is refused,
/// so the player's real save outlives a run that could not read it.
void HoldBack(const std::string& path, const std::string& reason);
/// Replaces the file at path with the encoded graph: written to "<path>.tmp", flushed to disk and
/// renamed over it, so a write cut short leaves the old file whole. False when it could not (logged)
/// and for a file held back.
bool WriteRecordGraph(const std::string& path, const platform::nrbf::Graph& graph);
}  // namespace detail

/// Record must give ClassName, FileName and Members(self, visit). Read gives the defaults for a missing file,
/// and for a bad one, which is set aside first so the next Write starts a clean file; a file that cannot
/// be read, or not with the memory at hand, is held back instead (see detail::HoldBack).
template <class Record>
class BinarySerializer {
 public:
  static Record Read(const std::string& path) {
    try {
      std::optional<platform::nrbf::Graph> graph = detail::ReadRecordGraph(path, Record::ClassName);
      if (!graph) return Record{};
      Record record;
      detail::MemberReader reader(*graph);
      Record::Members(record, reader);
      if (reader.failed()) {
        detail::SetAside(path, reader.error());
        return Record{};
      }
      return record;
    } catch (const std::bad_alloc&) {
      // Running out of memory says nothing about the file, so it is neither set aside nor replaced.
      detail::HoldBack(path, "out of memory while decoding it");
      return Record{};
    }
  }

  static bool Write(const std::string& path, const Record& record) {
    detail::MemberWriter writer(Record::ClassName);
    Record::Members(record, writer);
    return detail::WriteRecordGraph(path, writer.Finish());
  }

  /// The record's own file: the data directory followed by Record::FileName.
  static std::string FilePath() { return engine::Application::persistentDataPath() + std::string(Record::FileName); }
  static Record Read() { return Read(FilePath()); }

  /// Read, set the one member, Write: the file is created on first use with every other member at
  /// its default.
  template <class T>
  static bool WriteMember(T Record::*member, T value) {
    const std::string path = FilePath();
    Record record = Read(path);
    record.*member = std::move(value);
    return Write(path, record);
  }
};

}  // namespace Main::CoreModule
