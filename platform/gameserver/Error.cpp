/*
 * Turns a failed call's details into the exception's text, such as "server 404: not found", and
 * keeps the parts for the getters.
 */
#include "platform/gameserver/Error.h"

#include <utility>

namespace platform::gameserver {

const char* ToString(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Offline: return "offline";
    case ErrorKind::Network: return "network";
    case ErrorKind::Timeout: return "timeout";
    case ErrorKind::BadAnswer: return "bad answer";
    case ErrorKind::Server: return "server";
  }
  return "unknown";
}

// A status of 0 is left out, giving "timeout: ...". The base text copies message before message_
// takes it by move.
ServerError::ServerError(ErrorKind kind, std::string message, int status, int code)
    : std::runtime_error(std::string(ToString(kind)) + (status ? " " + std::to_string(status) : std::string()) + ": " +
                         message),
      kind_(kind),
      status_(status),
      code_(code),
      message_(std::move(message)) {}

}  // namespace platform::gameserver
