#pragma once
// Reading and writing one save record's file. Nothing is cached: every call goes to the file.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "game/content/save/RecordMembers.h"
#include "platform/nrbf/Graph.h"

namespace Main::CoreModule {

namespace detail {
/// The decoded file at path, when it exists and holds a className record. A file that exists but
/// cannot be read, does not decode or holds another class is logged and set aside; nullopt then,
/// as for no file.
std::optional<platform::nrbf::Graph> ReadRecordGraph(const std::string& path, std::string_view className);
/// Moves a bad record file to "<path>.corrupt" (or the first free "<path>.corrupt.N"), logged.
void SetAside(const std::string& path, const std::string& reason);
/// Replaces the file at path with the encoded graph: written to "<path>.tmp", flushed to disk and
/// renamed over it, so a write cut short leaves the old file whole. False (logged) when it could not.
bool WriteRecordGraph(const std::string& path, const platform::nrbf::Graph& graph);
}  // namespace detail

/// Record must give ClassName, FileName and Members(self, visit). Read gives the defaults for a missing file,
/// and for a bad one, which is set aside first so the next Write starts a clean file.
template <class Record>
class BinarySerializer {
 public:
  static Record Read(const std::string& path) {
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
