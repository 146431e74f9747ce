/*
 * Opens bundles and makes their assets on demand. Opening decodes the bytes into a BundleFile and
 * wraps it in a Bundle, which enters itself in the list of open ones. Load finds the packed asset
 * and returns the object in its slot, or has Build make it. Build runs an AssetBuilder whose
 * linker leads references back into Load, on this bundle or another, so builds nest. Close takes
 * the bundle off the list and empties it.
 */
#include "engine/assets/bundle.hpp"

#include <algorithm>
#include <future>

#include "engine/assets/asset_builder.hpp"
#include "engine/assets/built_in_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/io/file.hpp"

namespace engine {
namespace {

std::vector<Bundle*>& OpenBundles() {
  // Allocated and not freed, because a bundle held by a static object may close during program
  // exit and still needs the list.
  static auto& bundles = *new std::vector<Bundle*>;
  return bundles;
}

std::optional<BundleFile> TryDecode(std::optional<std::string> bytes, std::string_view source) {
  // Missing bytes pass without a message; only a failed decode is logged.
  if (!bytes) return std::nullopt;
  try {
    return BundleFile::Decode(std::move(*bytes));
  } catch (const std::runtime_error& error) {
    Log::Warning("Cannot open the bundle {0}: {1}", source, error.what());
    return std::nullopt;
  }
}

std::optional<BundleFile> TryRead(const std::string& path) { return TryDecode(TryReadFile(path), path); }

}  // namespace

// Follows references through the packed asset's own table, and collects what the build makes so
// that Build can destroy it on failure or keep track of it on success.
class Bundle::Linker final : public AssetLinker {
 public:
  Linker(Bundle& bundle, const PackedAsset& packed) : bundle_(bundle), packed_(packed) {}

  std::optional<AssetRef<Object>> Link(const DataNode& reference, const TypeInfo& wanted) override {
    const auto listed = packed_.references.find(ReferenceKey(wanted.name, reference.AsText()));
    if (listed == packed_.references.end()) return std::nullopt;

    const AssetAddress& address = listed->second;
    // The pointer keeps the other bundle alive for the length of the load.
    const BundlePtr home = address.bundle.empty() ? bundle_.shared_from_this() : FindOpen(address.bundle);
    return home ? home->Load(address.path, wanted) : nullptr;
  }

  void Made(Object& object) override { made.emplace_back(object); }

  std::vector<Ref<Object>> made;

 private:
  Bundle& bundle_;
  const PackedAsset& packed_;
};

// The order of the members matters: the name is copied before the file is moved from, and the
// slots are counted from the file in its final place.
Bundle::Bundle(BundleFile file)
    : name_(file.name), file_(std::make_unique<BundleFile>(std::move(file))), loaded_(file_->assets.size()) {
  OpenBundles().push_back(this);
}

Bundle::~Bundle() { Close(false); }

BundlePtr Bundle::Adopt(std::optional<BundleFile> file) {
  return BundlePtr(file ? new Bundle(std::move(*file)) : nullptr);
}

BundlePtr Bundle::Open(const std::string& path) { return Adopt(TryRead(path)); }

BundlePtr Bundle::OpenBytes(std::string bytes) { return Adopt(TryDecode(std::move(bytes), "in memory")); }

LoadRequestPtr<BundlePtr> Bundle::OpenAsync(std::string path) {
  const auto request = std::make_shared<LoadRequest<BundlePtr>>();
  const auto reading = std::make_shared<std::future<std::optional<BundleFile>>>(
      std::async(std::launch::async, &TryRead, std::move(path)));
  Loading::Enqueue(request, [request, reading] {
    // Normally this polls without blocking. In lockstep the poll is skipped and get() waits for
    // the reader, so completion does not depend on the thread's timing.
    if (!Loading::IsLockstep() && reading->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    request->result = Adopt(reading->get());
    return true;
  });
  return request;
}

std::vector<BundlePtr> Bundle::AllOpen() {
  std::vector<BundlePtr> bundles;
  for (Bundle* bundle : OpenBundles()) bundles.push_back(bundle->shared_from_this());
  return bundles;
}

BundlePtr Bundle::FindOpen(std::string_view name) {
  if (name == BundleFile::kBuiltIn) return BuiltInResources::GetBundle();
  // When several open bundles share a name, the one opened first is found.
  const auto found = std::ranges::find(OpenBundles(), name, &Bundle::name_);
  return found == OpenBundles().end() ? nullptr : (*found)->shared_from_this();
}

std::span<const PackedAsset> Bundle::Packed() const {
  return file_ ? std::span(file_->assets) : std::span<const PackedAsset>();
}

std::vector<std::string> Bundle::AssetNames() const {
  std::vector<std::string> names;
  for (const PackedAsset& packed : Packed()) {
    if (!packed.IsScene()) names.push_back(packed.path);
  }
  return names;
}

std::vector<std::string> Bundle::ScenePaths() const {
  std::vector<std::string> paths;
  for (const PackedAsset& packed : Packed()) {
    if (packed.IsScene()) paths.push_back(packed.path);
  }
  return paths;
}

bool Bundle::IsSceneBundle() const { return !Packed().empty() && Packed().front().IsScene(); }

AssetRef<Object> Bundle::Load(std::string_view name, const TypeInfo& type) {
  for (const PackedAsset& packed : Packed()) {
    if ((packed.path == name || packed.ShortName() == name) && packed.IsA(type)) return Load(packed);
  }
  return nullptr;
}

LoadRequestPtr<AssetRef<Object>> Bundle::LoadAsync(std::string name) {
  const auto request = std::make_shared<LoadRequest<AssetRef<Object>>>();
  // The request holds the bundle, so dropping the last outside pointer does not close it before
  // the load has run.
  Loading::Enqueue(request, [request, bundle = shared_from_this(), name = std::move(name)] {
    request->result = bundle->Load(name);
    return true;
  });
  return request;
}

AssetRef<Object> Bundle::Load(const PackedAsset& packed) {
  // The slot index is the distance from the first packed asset, so `packed` must be an element of
  // Packed() itself, not a copy.
  const Ref<Object>& loaded = loaded_[&packed - Packed().data()];
  // `loaded` refers to the slot, so after a successful Build it shows the new object.
  return loaded || Build(packed, nullptr) ? loaded : nullptr;
}

bool Bundle::Build(const PackedAsset& packed, Scene* scene) {
  Linker linker(*this, packed);
  try {
    AssetBuilder builder(packed, linker, scene);
    // The slot must be set before Fill. If A refers to B and B back to A, the inner load then
    // finds the half-filled A instead of building it again without end.
    loaded_[&packed - Packed().data()] = builder.Result();
    builder.Fill();
  } catch (const std::exception& error) {
    Log::Error("Cannot load {0} from the bundle {1}: {2}", packed.path, name_, error.what());
    // Covers nested objects too, not just the one in the slot.
    for (const Ref<Object>& object : linker.made) DestroyImmediate(object);
    return false;
  }
  // Drops entries whose objects are gone, so that the list does not grow with each reload.
  std::erase(made_, nullptr);
  made_.insert(made_.end(), linker.made.begin(), linker.made.end());
  return true;
}

void Bundle::Close(bool destroyLoaded) {
  if (!IsOpen()) return;
  std::erase(OpenBundles(), this);
  file_.reset();
  loaded_.clear();
  // The list is moved out first, so it is already empty while objects are being destroyed.
  for (const Ref<Object>& object : std::exchange(made_, {})) {
    if (destroyLoaded) DestroyImmediate(object);
  }
}

}  // namespace engine
