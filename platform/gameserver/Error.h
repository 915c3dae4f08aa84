#pragma once
// The failure of a game-server call: why it failed and, when the server answered, what it said.

#include <stdexcept>
#include <string>

namespace platform::gameserver {

enum class ErrorKind {
  /// No host is configured: nothing was sent.
  Offline,
  /// No connection, or the connection broke before a whole answer arrived.
  Network,
  /// No answer within the request timeout.
  Timeout,
  /// A 2xx answer whose body is not the JSON the call expects.
  BadAnswer,
  /// A non-2xx answer; status, code and message hold what the server said.
  Server,
};

const char* ToString(ErrorKind kind);

/// The exception a failed call's task carries.
class ServerError : public std::runtime_error {
 public:
  ServerError(ErrorKind kind, std::string message, int status = 0, int code = 0);

  ErrorKind Kind() const { return kind_; }
  /// The HTTP status; 0 when no answer arrived.
  int Status() const { return status_; }
  /// The gRPC code of the server's error body; 0 when absent.
  int Code() const { return code_; }
  const std::string& Message() const { return message_; }

 private:
  ErrorKind kind_;
  int status_;
  int code_;
  std::string message_;
};

}  // namespace platform::gameserver
