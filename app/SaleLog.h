#pragma once
// What each treat sold at the finish line carried, in the order sold, for the headless JSON line.

#include <string>
#include <unordered_map>

#include "engine/core/Json.h"

namespace Main::CoreModule {
class Glacette;
}

namespace app {

class SaleLog {
 public:
  /// Starts listening to sales (and to the stamps the treats take, which the treat keeps as a texture).
  SaleLog();
  ~SaleLog();
  SaleLog(const SaleLog&) = delete;
  SaleLog& operator=(const SaleLog&) = delete;

  /// Moves the sales into the headless JSON line under "sales"; the log is empty afterwards.
  void MoveInto(nlohmann::json& line);

 private:
  void OnSold(Main::CoreModule::Glacette* glacette, int multiplier);

  // One object per sale: value, multiplier and the treat's state then.
  nlohmann::json sales_ = nlohmann::json::array();
  std::unordered_map<const Main::CoreModule::Glacette*, std::string> stamps_;
};

}  // namespace app
