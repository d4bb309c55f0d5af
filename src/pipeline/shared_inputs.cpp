/*
 * Keeps what several runs read in maps of shared pointers, filled on first request. Each lookup
 * holds the one mutex throughout, loading included, so threads asking at once wait instead of
 * repeating the work. Callers share ownership of const data.
 */
#include "pipeline/shared_inputs.h"

namespace missiongen {
namespace {

// The zero byte ends each path, so "a", "bc" and "ab", "c" give different keys.
std::string paths_key(const TemplatePaths& paths) {
  std::string key;
  for (const auto* path : {&paths.location, &paths.location_labels, &paths.generic, &paths.generic_labels}) {
    key += path->string();
    key += '\0';
  }
  return key;
}

}  // namespace

std::shared_ptr<const LoadedSettings> SharedInputs::settings(const std::filesystem::path& file,
                                                             bool named_by_option) {
  const std::lock_guard lock(mutex_);
  // If the load throws, an empty pointer stays under the key and the next call tries again.
  auto& loaded = settings_[file];
  if (!loaded) {
    Settings settings = Settings::load(file, named_by_option);
    const std::uint64_t digest = settings_digest(settings);
    loaded = std::make_shared<const LoadedSettings>(LoadedSettings{std::move(settings), digest});
  }
  return loaded;
}

std::shared_ptr<const TemplateTexts> SharedInputs::template_texts(const TemplatePaths& paths, InputDigests* inputs) {
  const std::lock_guard lock(mutex_);
  const std::string key = paths_key(paths);
  const auto found = texts_.find(key);
  if (found != texts_.end()) {
    if (inputs != nullptr) note_template_digests(*found->second, *inputs);
    return found->second;
  }
  auto texts = std::make_shared<const TemplateTexts>(read_template_texts(paths, inputs));
  texts_[key] = texts;
  return texts;
}

std::shared_ptr<const JoinedTemplates> SharedInputs::joined(const std::string& key,
                                                            const std::function<JoinedTemplates()>& join) {
  const std::lock_guard lock(mutex_);
  auto& joined = joined_[key];
  // join runs under the lock, so it must not call back into this object: the mutex is not
  // recursive.
  if (!joined) joined = std::make_shared<const JoinedTemplates>(join());
  return joined;
}

}  // namespace missiongen
