/*
 * Turns a navigation recipe into a TextAsset of saved graphs. The import only reads the recipe;
 * building waits for the bake, which gets a function that finds the scenery's root objects.
 */
#include "engine/assets/data_reader.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "pack/importer.hpp"

namespace quillmoor::pack {

using namespace engine;

PACK_IMPORTER(NavigationGraphs, ".navigation.yaml") {
  const DataNode recipe = source.Yaml();
  recipe.AllowOnly({"scenery", "graphs"});

  // The recipe is captured by copy because the bake runs after this importer has returned.
  const auto bake = [recipe](const RootFinder& findRoots) {
    const auto roots = findRoots(recipe.Require("scenery"));
    const DataNode* list = recipe.Find("graphs");
    NavigationGraph::Set graphs;
    // Without a "graphs" list, one graph is built with default settings.
    for (const auto& settings :
         list ? DataReader().Read<std::vector<GraphSettings>>(*list) : std::vector{GraphSettings()}) {
      graphs.push_back(NavigationGraph::Build(settings, {}, Pathfinder::CollectGeometry(roots, settings.mask)));
      if (!graphs.back()) (list ? *list : recipe).Fail("no graph can be built from this scenery with these settings");
    }
    return NavigationGraph::Save(graphs);
  };
  source.Add({.type = "TextAsset", .bake = bake});
}

}  // namespace quillmoor::pack
