#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "pipeline/input_digests.h"
#include "pipeline/template_texts.h"
#include "settings/settings.h"

namespace missiongen {

// The settings file as parsed, with its digest.
struct LoadedSettings {
  Settings settings;
  std::uint64_t digest = 0;
};

// What the runs of one command (a batch, a dry run) read once and share: the settings
// file, the template files, and the joined templates of each location and period, which
// no run changes. Safe to use from several threads at once. Nothing that failed is kept:
// every run that asks for it meets the same fault.
class SharedInputs {
 public:
  // `named_by_option`: as Settings::load takes it.
  [[nodiscard]] std::shared_ptr<const LoadedSettings> settings(const std::filesystem::path& file,
                                                               bool named_by_option);
  // The texts of the four files, noting their digests in `inputs` (when set) as a run
  // reading them would.
  [[nodiscard]] std::shared_ptr<const TemplateTexts> template_texts(const TemplatePaths& paths, InputDigests* inputs);
  // The joined templates under `key`, made by `join` the first time.
  [[nodiscard]] std::shared_ptr<const JoinedTemplates> joined(const std::string& key,
                                                              const std::function<JoinedTemplates()>& join);

 private:
  std::mutex mutex_;
  std::map<std::filesystem::path, std::shared_ptr<const LoadedSettings>> settings_;
  std::map<std::string, std::shared_ptr<const TemplateTexts>> texts_;  // by the four paths
  std::map<std::string, std::shared_ptr<const JoinedTemplates>> joined_;
};

}  // namespace missiongen
